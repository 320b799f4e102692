#include "platform/lists/TableViewCell.h"

#include "platform/views/Color.h"
#include "platform/views/Font.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ViewPrivate.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

const QColor kSelectionGray = QColor(217, 217, 217);
const QColor kAccessoryGray = QColor(199, 199, 204);
const QColor kDetailGray = QColor(142, 142, 147);
const QColor kTint = QColor(0, 122, 255);
constexpr float kMargin = 15;

// The standard accessories, drawn: a chevron, a check mark, or an info ring and chevron.
class AccessoryMark : public View {
public:
    AccessoryMark(TableViewCellAccessoryType type) : type_(type) { setUserInteractionEnabled(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const QPointF c = r.center();
        switch (type_) {
        case TableViewCellAccessoryType::DisclosureIndicator:
            p.setPen(QPen(kAccessoryGray, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolyline(QPolygonF({QPointF(c.x() - 3, c.y() - 6), QPointF(c.x() + 3, c.y()), QPointF(c.x() - 3, c.y() + 6)}));
            break;
        case TableViewCellAccessoryType::Checkmark:
            p.setPen(QPen(kTint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(c.x() - 6, c.y()), QPointF(c.x() - 2, c.y() + 4), QPointF(c.x() + 6, c.y() - 5)}));
            break;
        case TableViewCellAccessoryType::DetailDisclosureButton:
            p.setPen(QPen(kTint, 1.5));
            p.drawEllipse(QPointF(c.x() - 6, c.y()), 9, 9);
            p.drawLine(QPointF(c.x() - 6, c.y() - 1), QPointF(c.x() - 6, c.y() + 5));
            p.drawPoint(QPointF(c.x() - 6, c.y() - 4));
            p.setPen(QPen(kAccessoryGray, 2));
            p.drawPolyline(QPolygonF({QPointF(c.x() + 9, c.y() - 6), QPointF(c.x() + 15, c.y()), QPointF(c.x() + 9, c.y() + 6)}));
            break;
        case TableViewCellAccessoryType::None:
            break;
        }
    }

private:
    TableViewCellAccessoryType type_;
};

}  // namespace

TableViewCell::TableViewCell(QWidget* parent) : View(parent)
{
    init();
}

TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), style_(style), reuseIdentifier_(reuseIdentifier)
{
    init();
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::init()
{
    ViewPrivate::releaseDetachedViews(this);
    setBackgroundColor(Qt::white);
    selectedBackground_ = new View();
    selectedBackground_->setBackgroundColor(kSelectionGray);
    selectedBackground_->setUserInteractionEnabled(false);
    addSubview(selectedBackground_);
    selectedBackground_->setHidden(true);
    contentView_ = new View();
    addSubview(contentView_);
    separator_ = new View();
    separator_->setUserInteractionEnabled(false);
    addSubview(separator_);
    separator_->setHidden(true);
    if (frame().width <= 0)
        setFrame({0, 0, 320, 44});
    layoutSubviews();
}

Label* TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = new Label();
        textLabel_->setFont(systemFont(style_ == TableViewCellStyle::Value2 ? 12 : 18, style_ == TableViewCellStyle::Value2));
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setTextColor(kTint);
            textLabel_->setTextAlignment(TextAlignment::Right);
        }
        contentView_->addSubview(textLabel_);
        layoutSubviews();
    }
    return textLabel_;
}

Label* TableViewCell::detailTextLabel()
{
    if (style_ == TableViewCellStyle::Default)
        return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = new Label();
        switch (style_) {
        case TableViewCellStyle::Value1:
            detailTextLabel_->setFont(systemFont(17));
            detailTextLabel_->setTextColor(kDetailGray);
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            detailTextLabel_->setFont(systemFont(12, true));
            break;
        default:
            detailTextLabel_->setFont(systemFont(12));
            break;
        }
        contentView_->addSubview(detailTextLabel_);
        layoutSubviews();
    }
    return detailTextLabel_;
}

ImageView* TableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = new ImageView();
        imageView_->setContentMode(ContentMode::Center);
        contentView_->addSubview(imageView_);
        contentView_->sendSubviewToBack(imageView_);
        layoutSubviews();
    }
    return imageView_;
}

void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    updateSelectionAppearance();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    updateSelectionAppearance();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    selectionStyle_ = style;
    updateSelectionAppearance();
}

void TableViewCell::updateSelectionAppearance()
{
    const bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectedBackground_->setHidden(!lit);
    if (imageView_)
        imageView_->setHighlighted(lit);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    if (type == accessoryType_)
        return;
    accessoryType_ = type;
    if (accessory_) {
        accessory_->removeFromSuperview();
        accessory_ = nullptr;
    }
    if (type != TableViewCellAccessoryType::None) {
        accessory_ = new AccessoryMark(type);
        addSubview(accessory_);
    }
    layoutSubviews();
}

void TableViewCell::setAccessoryView(View* view)
{
    if (view == accessoryView_)
        return;
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view)
        addSubview(view);
    layoutSubviews();
}

void TableViewCell::setSeparator(bool shown, const QColor& color, float leftInset)
{
    showsSeparator_ = shown;
    separatorInset_ = leftInset;
    separator_->setBackgroundColor(color);
    separator_->setHidden(!shown);
    separator_->raise();
    layoutSubviews();
}

void TableViewCell::prepareForReuse()
{
    setHighlighted(false);
    setSelected(false);
}

float TableViewCell::accessoryWidth() const
{
    if (accessoryView_)
        return accessoryView_->frame().width + kMargin + 5;
    switch (accessoryType_) {
    case TableViewCellAccessoryType::None:
        return 0;
    case TableViewCellAccessoryType::DetailDisclosureButton:
        return 67;
    default:
        return 33;
    }
}

void TableViewCell::layoutSubviews()
{
    if (!contentView_)
        return;
    const Rect b = bounds();
    const float accessory = accessoryWidth();
    contentView_->setFrame({0, 0, std::max(0.0f, b.width - accessory), b.height});
    selectedBackground_->setFrame(b);
    separator_->setFrame({separatorInset_, b.height - 1, std::max(0.0f, b.width - separatorInset_), 1});
    if (accessoryView_) {
        const Rect a = accessoryView_->frame();
        accessoryView_->setFrame({b.width - kMargin - a.width, (b.height - a.height) / 2, a.width, a.height});
    } else if (accessory_) {
        accessory_->setFrame({b.width - accessory, 0, accessory - 5, b.height});
    }

    const Rect c = contentView_->bounds();
    float x = kMargin;
    if (imageView_ && !imageView_->image().isNull()) {
        const Size s = imageView_->image().size();
        const float w = std::min(s.width, c.height);
        imageView_->setFrame({kMargin, (c.height - std::min(s.height, c.height)) / 2, w, std::min(s.height, c.height)});
        x = kMargin + w + kMargin;
    } else if (imageView_) {
        imageView_->setFrame({0, 0, 0, 0});
    }
    const float right = c.width - kMargin;
    const float width = std::max(0.0f, right - x);
    switch (style_) {
    case TableViewCellStyle::Default:
    case TableViewCellStyle::Value1:
        if (textLabel_)
            textLabel_->setFrame({x, 0, width, c.height});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({x, 0, width, c.height});
        break;
    case TableViewCellStyle::Value2:
        if (textLabel_)
            textLabel_->setFrame({kMargin, 0, 67, c.height});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({kMargin + 67 + 6, 0, std::max(0.0f, right - kMargin - 73), c.height});
        break;
    case TableViewCellStyle::Subtitle:
        if (textLabel_)
            textLabel_->setFrame({x, 0, width, detailTextLabel_ ? c.height * 0.6f : c.height});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({x, c.height * 0.55f, width, c.height * 0.4f});
        break;
    }
}

}  // namespace ui
