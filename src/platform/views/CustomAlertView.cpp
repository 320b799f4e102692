#include "platform/views/CustomAlertView.h"

#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr float kTitleHeight = 50;
constexpr float kTextMargin = 16;
constexpr float kTextPadding = 12;
constexpr float kParagraphSpacing = 6;
const QColor kRuleColor(214, 218, 224);
}  // namespace

CustomAlertView::CustomAlertView(const QString& title, const QString& message, const QStringList& buttonTitles)
    : ModalAlert(title, message, buttonTitles, QColor(0, 0, 0, 110))
{
}

Button* CustomAlertView::buttonAtIndex(int index) const
{
    return buttonViews_.value(index, nullptr);
}

View* CustomAlertView::buildBox()
{
    const Rect screen = Screen::main().bounds();
    const float width = std::min(kDialogWidth, screen.width - 20);
    const float textWidth = width - 2 * kTextMargin;

    auto* box = new View();
    box->setBackgroundColor(Qt::white);
    box->setCornerRadius(10);
    box->setClipsToBounds(true);

    auto* titleLabel = new Label(Rect{kTextMargin, 0, textWidth, kTitleHeight});
    titleLabel->setFont(boldSystemFont(17));
    titleLabel->setTextColor(QColor(34, 34, 34));
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setText(title_);
    box->addSubview(titleLabel);

    auto* titleRule = new View(Rect{0, kTitleHeight - 0.5f, width, 0.5f});
    titleRule->setBackgroundColor(kRuleColor);
    box->addSubview(titleRule);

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
    box->addSubview(scroll_);

    float y = kTitleHeight + messageHeight;
    if (!buttons_.isEmpty()) {
        auto* rule = new View(Rect{0, y, width, 0.5f});
        rule->setBackgroundColor(kRuleColor);
        box->addSubview(rule);
        const float buttonWidth = width / float(buttons_.size());
        for (int i = 0; i < buttons_.size(); ++i) {
            auto* button = new Button(Rect{i * buttonWidth, y + 0.5f, buttonWidth, kButtonHeight - 0.5f});
            button->setTitle(buttons_[i]);
            button->setTitleColor(QColor(0, 122, 255));
            button->setTitleFont(systemFont(17));
            button->setStateBackgroundColor(QColor(236, 238, 241), ControlState::Highlighted);
            button->setTag(i);
            button->addTarget(this, [this, i](Control*) { closeWithButton(i); }, ControlEvent::TouchUpInside);
            box->addSubview(button);
            buttonViews_ << button;
            if (i > 0) {
                auto* divider = new View(Rect{i * buttonWidth, y, 0.5f, kButtonHeight});
                divider->setBackgroundColor(kRuleColor);
                box->addSubview(divider);
            }
        }
        y += kButtonHeight;
    }
    box->setFrame({(screen.width - width) / 2, (screen.height - y) / 2, width, y});
    return box;
}

void CustomAlertView::notifyButton(int index)
{
    QPointer<CustomAlertView> self(this);
    if (CustomAlertViewDelegate* d = delegate())
        d->buttonPressedAtIndex(this, index);
    if (self && handler_)
        handler_(this, index);
}

}  // namespace ui
