#include "account/CodeCountdown.h"

#include "StyleNames.h"
#include "platform/views/Button.h"

CodeCountdown::CodeCountdown(Look look, QObject* owner)
    : look_(std::move(look)),
      left_(look_.seconds),
      timer_(std::make_unique<ui::Timer>(1.0, [this](ui::Timer*) { step(); }, true, owner))
{
}

CodeCountdown::~CodeCountdown() = default;

void CodeCountdown::start()
{
    left_ = look_.seconds;
    if (button_)
        button_->setUserInteractionEnabled(false);
    if (!look_.stepsAtOnce) {
        timer_->setFireDateAfter(timer_->timeInterval());
        return;
    }
    if (button_)
        button_->setTitle(look_.countingTitle.arg(left_), ui::ControlState::Normal);
    timer_->setFireDateNow();
}

void CodeCountdown::step()
{
    left_ -= 1;
    if (left_ <= 0) {
        makeReady();
        return;
    }
    if (!button_)
        return;
    button_->setTitle(look_.countingTitle.arg(left_), ui::ControlState::Normal);
    if (look_.countingBackground.isValid())
        button_->setBackgroundColor(look_.countingBackground);
}

void CodeCountdown::makeReady()
{
    left_ = look_.seconds;
    timer_->setFireDateDistantFuture();
    if (!button_)
        return;
    button_->setTitle(look_.readyTitle, ui::ControlState::Normal);
    button_->setTitle(look_.readyTitle, ui::ControlState::Highlighted);
    button_->setTitleColor(Qt::white, ui::ControlState::Normal);
    button_->setCornerRadius(4);
    button_->setBackgroundColor(Style::codeButton());
    button_->setUserInteractionEnabled(true);
}
