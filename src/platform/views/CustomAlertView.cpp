#include "platform/views/CustomAlertView.h"

#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/ScrollView.h"
#include "platform/navigation/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
QList<QPointer<CustomAlertView>>& visible()
{
    static QList<QPointer<CustomAlertView>> list;
    return list;
}

constexpr float kTitleHeight = 50;
constexpr float kTextMargin = 16;
constexpr float kTextPadding = 12;
constexpr float kParagraphSpacing = 6;
const QColor kRuleColor(214, 218, 224);
}  // namespace

CustomAlertView::CustomAlertView(const QString& title, const QString& message, const QStringList& buttonTitles)
    : View(Screen::main().bounds()), title_(title), message_(message), buttons_(buttonTitles)
{
    setBackgroundColor(QColor(0, 0, 0, 110));
}

CustomAlertView::~CustomAlertView()
{
    visible().removeAll(this);
}

Button* CustomAlertView::buttonAtIndex(int index) const
{
    return buttonViews_.value(index, nullptr);
}

void CustomAlertView::build()
{
    const Rect screen = Screen::main().bounds();
    const float width = std::min(kDialogWidth, screen.width - 20);
    const float textWidth = width - 2 * kTextMargin;

    box_ = new View();
    box_->setBackgroundColor(Qt::white);
    box_->setCornerRadius(10);
    box_->setClipsToBounds(true);

    auto* titleLabel = new Label(Rect{kTextMargin, 0, textWidth, kTitleHeight});
    titleLabel->setFont(boldSystemFont(17));
    titleLabel->setTextColor(QColor(34, 34, 34));
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setText(title_);
    box_->addSubview(titleLabel);

    auto* titleRule = new View(Rect{0, kTitleHeight - 0.5f, width, 0.5f});
    titleRule->setBackgroundColor(kRuleColor);
    box_->addSubview(titleRule);

    // The message takes the height it needs, up to what the screen leaves; beyond that it scrolls.
    float contentHeight = kTextPadding;
    const QStringList paragraphs = message_.split(QLatin1Char('\n'));
    for (int i = 0; i < paragraphs.size(); ++i) {
        auto* label = new Label(Rect{kTextMargin, contentHeight, textWidth, 0});
        label->setFont(systemFont(13));
        label->setTextColor(QColor(68, 68, 68));
        label->setNumberOfLines(0);
        label->setText(paragraphs[i]);
        const float height = std::ceil(label->textHeight(textWidth));
        label->setFrame({kTextMargin, contentHeight, textWidth, height});
        messageLabels_ << label;
        contentHeight += height + (i + 1 < paragraphs.size() ? kParagraphSpacing : 0);
    }
    contentHeight += kTextPadding;
    const float buttonsHeight = buttons_.isEmpty() ? 0 : kButtonHeight;
    const float room = screen.height - 2 * kScreenMargin - kTitleHeight - buttonsHeight;
    const float messageHeight = std::max(0.0f, std::min(contentHeight, room));

    scroll_ = new ScrollView(Rect{0, kTitleHeight, width, messageHeight});
    scroll_->setContentSize({width, contentHeight});
    scroll_->setShowsHorizontalScrollIndicator(false);
    for (Label* label : messageLabels_)
        scroll_->addSubview(label);
    box_->addSubview(scroll_);

    float y = kTitleHeight + messageHeight;
    if (!buttons_.isEmpty()) {
        auto* rule = new View(Rect{0, y, width, 0.5f});
        rule->setBackgroundColor(kRuleColor);
        box_->addSubview(rule);
        const float buttonWidth = width / float(buttons_.size());
        for (int i = 0; i < buttons_.size(); ++i) {
            auto* button = new Button(Rect{i * buttonWidth, y + 0.5f, buttonWidth, kButtonHeight - 0.5f});
            button->setTitle(buttons_[i]);
            button->setTitleColor(QColor(0, 122, 255));
            button->setTitleFont(systemFont(17));
            button->setStateBackgroundColor(QColor(236, 238, 241), ControlState::Highlighted);
            button->setTag(i);
            button->addTarget(this, [this, i](Control*) { buttonPressed(i); }, ControlEvent::TouchUpInside);
            box_->addSubview(button);
            buttonViews_ << button;
            if (i > 0) {
                auto* divider = new View(Rect{i * buttonWidth, y, 0.5f, kButtonHeight});
                divider->setBackgroundColor(kRuleColor);
                box_->addSubview(divider);
            }
        }
        y += kButtonHeight;
    }
    box_->setFrame({(screen.width - width) / 2, (screen.height - y) / 2, width, y});
    addSubview(box_);
}

void CustomAlertView::show()
{
    if (closing_)
        return;
    if (!box_)
        build();
    setFrame(Screen::main().bounds());
    if (!visible().contains(this))
        visible().append(this);
    if (Window* window = Window::keyWindow())
        window->addOverlay(this);
}

void CustomAlertView::close()
{
    if (closing_)
        return;
    closing_ = true;
    visible().removeAll(this);
    hide();
    setParent(nullptr);
    deleteLater();
}

void CustomAlertView::buttonPressed(int index)
{
    if (closing_)
        return;
    closing_ = true;
    visible().removeAll(this);
    hide();
    QPointer<CustomAlertView> self(this);
    if (CustomAlertViewDelegate* d = delegate())
        d->buttonPressedAtIndex(this, index);
    if (self && handler_)
        handler_(this, index);
    if (self) {
        setParent(nullptr);
        deleteLater();
    }
}

QList<CustomAlertView*> CustomAlertView::visibleAlerts()
{
    QList<CustomAlertView*> result;
    for (const auto& a : visible())
        if (a)
            result << a.data();
    return result;
}

bool CustomAlertView::pressButtonWithTitle(const QString& title)
{
    const int index = int(buttons_.indexOf(title));
    if (index < 0 || closing_)
        return false;
    buttonPressed(index);
    return true;
}

}  // namespace ui
