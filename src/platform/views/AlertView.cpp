#include "platform/views/AlertView.h"

#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/ScreenLog.h"
#include "platform/views/TextLayout.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"

#include <QPointer>

namespace ui {

namespace {
QList<QPointer<AlertView>>& visible()
{
    static QList<QPointer<AlertView>> list;
    return list;
}

constexpr float kBoxWidth = 270;
constexpr float kButtonHeight = 44;
}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : View(Screen::main().bounds())
    , title_(TextLayout::shownText(title))
    , message_(TextLayout::shownText(message))
    , delegate_(delegate)
{
    if (!cancelButtonTitle.isNull()) {
        hasCancel_ = true;
        buttons_ << cancelButtonTitle;
    }
    buttons_ << otherButtonTitles;
    setBackgroundColor(QColor(0, 0, 0, 90));
}

AlertView::~AlertView()
{
    visible().removeAll(this);
}

void AlertView::build()
{
    const float margin = 16;
    const float textWidth = kBoxWidth - 2 * margin;
    box_ = new View();
    box_->setBackgroundColor(QColor(248, 248, 248));
    box_->setCornerRadius(8);

    float y = 20;
    if (!title_.isEmpty()) {
        auto* label = new Label(Rect{margin, y, textWidth, 0});
        label->setFont(boldSystemFont(17));
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setText(title_);
        Rect f = label->frame();
        f.height = label->textHeight(textWidth);
        label->setFrame(f);
        box_->addSubview(label);
        y += f.height + 6;
    }
    if (!message_.isEmpty()) {
        auto* label = new Label(Rect{margin, y, textWidth, 0});
        label->setFont(systemFont(13));
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setText(message_);
        const float maxHeight = Screen::main().bounds().height * 0.6f;
        Rect f = label->frame();
        f.height = std::min(label->textHeight(textWidth), maxHeight);
        label->setFrame(f);
        box_->addSubview(label);
        y += f.height;
    }
    y += 18;
    const bool sideBySide = buttons_.size() == 2;
    auto* rule = new View(Rect{0, y, kBoxWidth, 0.5f});
    rule->setBackgroundColor(QColor(200, 200, 200));
    box_->addSubview(rule);
    for (int i = 0; i < buttons_.size(); ++i) {
        Rect f = sideBySide ? Rect{i * kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight}
                            : Rect{0, y + i * kButtonHeight, kBoxWidth, kButtonHeight};
        auto* button = new Button(f);
        button->setTitle(buttons_[i]);
        button->setTitleColor(QColor(0, 122, 255));
        button->setTitleFont(systemFont(17, hasCancel_ && i == 0 && buttons_.size() > 1));
        button->setTag(i);
        button->addTarget(this, [this, i](Control*) { buttonPressed(i); }, ControlEvent::TouchUpInside);
        box_->addSubview(button);
        if (sideBySide && i == 1) {
            auto* divider = new View(Rect{kBoxWidth / 2, y, 0.5f, kButtonHeight});
            divider->setBackgroundColor(QColor(200, 200, 200));
            box_->addSubview(divider);
        }
    }
    const float height = y + (sideBySide ? kButtonHeight : kButtonHeight * buttons_.size());
    const Rect screen = Screen::main().bounds();
    box_->setFrame({(screen.width - kBoxWidth) / 2, (screen.height - height) / 2, kBoxWidth, height});
    addSubview(box_);
}

void AlertView::show()
{
    ScreenLog::note(QStringLiteral("alert"), title_ + QStringLiteral(" | ") + message_);
    if (!box_)
        build();
    setFrame(Screen::main().bounds());
    visible().append(this);
    if (Window* window = Window::keyWindow())
        window->addOverlay(this);
}

void AlertView::buttonPressed(int index)
{
    if (closing_)
        return;
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    if (closing_)
        return;
    closing_ = true;
    visible().removeAll(this);
    hide();
    QPointer<AlertView> self(this);
    if (AlertViewDelegate* d = delegate())
        d->clickedButtonAtIndex(this, index);
    if (self && handler_)
        handler_(index);
    if (self) {
        setParent(nullptr);
        deleteLater();
    }
}

QList<AlertView*> AlertView::visibleAlerts()
{
    QList<AlertView*> result;
    for (const auto& a : visible())
        if (a)
            result << a.data();
    return result;
}

bool AlertView::pressButtonWithTitle(const QString& title)
{
    const int index = int(buttons_.indexOf(title));
    if (index < 0)
        return false;
    buttonPressed(index);
    return true;
}

}  // namespace ui
