#include "platform/views/AlertView.h"

#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/ScreenLog.h"
#include "platform/views/TextLayout.h"
#include "platform/navigation/Screen.h"

#include <QPointer>

namespace ui {

namespace {
constexpr float kBoxWidth = 270;
constexpr float kButtonHeight = 44;

QStringList buttonList(const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
{
    QStringList buttons;
    if (!cancelButtonTitle.isNull())
        buttons << cancelButtonTitle;
    return buttons << otherButtonTitles;
}
}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : ModalAlert(TextLayout::shownText(title), TextLayout::shownText(message),
                 buttonList(cancelButtonTitle, otherButtonTitles), QColor(0, 0, 0, 90)),
      hasCancel_(!cancelButtonTitle.isNull()), delegate_(delegate)
{
}

View* AlertView::buildBox()
{
    const float margin = 16;
    const float textWidth = kBoxWidth - 2 * margin;
    auto* box = new View();
    box->setBackgroundColor(QColor(248, 248, 248));
    box->setCornerRadius(8);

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
        box->addSubview(label);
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
        box->addSubview(label);
        y += f.height;
    }
    y += 18;
    const bool sideBySide = buttons_.size() == 2;
    auto* rule = new View(Rect{0, y, kBoxWidth, 0.5f});
    rule->setBackgroundColor(QColor(200, 200, 200));
    box->addSubview(rule);
    for (int i = 0; i < buttons_.size(); ++i) {
        Rect f = sideBySide ? Rect{i * kBoxWidth / 2, y, kBoxWidth / 2, kButtonHeight}
                            : Rect{0, y + i * kButtonHeight, kBoxWidth, kButtonHeight};
        auto* button = new Button(f);
        button->setTitle(buttons_[i]);
        button->setTitleColor(QColor(0, 122, 255));
        button->setTitleFont(systemFont(17, hasCancel_ && i == 0 && buttons_.size() > 1));
        button->setTag(i);
        button->addTarget(this, [this, i](Control*) { closeWithButton(i); }, ControlEvent::TouchUpInside);
        box->addSubview(button);
        if (sideBySide && i == 1) {
            auto* divider = new View(Rect{kBoxWidth / 2, y, 0.5f, kButtonHeight});
            divider->setBackgroundColor(QColor(200, 200, 200));
            box->addSubview(divider);
        }
    }
    // The rules lie over the buttons, which would hide them where they meet.
    rule->raise();
    const float height = y + (sideBySide ? kButtonHeight : kButtonHeight * buttons_.size());
    const Rect screen = Screen::main().bounds();
    box->setFrame({(screen.width - kBoxWidth) / 2, (screen.height - height) / 2, kBoxWidth, height});
    return box;
}

void AlertView::willPresent()
{
    ScreenLog::note(QStringLiteral("alert"), title_ + QStringLiteral(" | ") + message_);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    closeWithButton(index);
}

void AlertView::notifyButton(int index)
{
    QPointer<AlertView> self(this);
    if (AlertViewDelegate* d = delegate())
        d->clickedButtonAtIndex(this, index);
    if (self && handler_)
        handler_(index);
}

}  // namespace ui
