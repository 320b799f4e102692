#include "platform/navigation/StatusBar.h"

#include "platform/navigation/Screen.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"
#include "platform/views/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

StatusBar::StatusBar(Window* window)
    : View(Rect{0, 0, Screen::main().bounds().width, kHeight}), window_(window)
{
    setObjectName(QStringLiteral("StatusBar"));
    setUserInteractionEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    minutes_ = std::make_unique<Timer>(60, [this](Timer*) { update(); }, true, this);
    minutes_->setFireDateAfter(60 - Clock::now().time().second());
}

StatusBar::~StatusBar() = default;

StatusBar* StatusBar::of(const Window* window)
{
    return window ? window->findChild<StatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ViewController* StatusBar::topScreen(const Window* window)
{
    ViewController* top = window ? window->rootViewController() : nullptr;
    if (!top)
        return nullptr;
    for (;;) {
        if (ViewController* presented = top->presentedViewController())
            top = presented;
        else if (ViewController* child = top->childForAppearance())
            top = child;
        else
            return top;
    }
}

void StatusBar::setNeedsAppearanceUpdate(const Window* window)
{
    if (StatusBar* bar = of(window))
        bar->updateAppearance();
}

void StatusBar::updateAppearance()
{
    const ViewController* top = topScreen(window_);
    light_ = top && top->prefersLightStatusBar();
    setHidden(top && top->prefersStatusBarHidden());
    update();
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink = light_ ? QColor(Qt::white) : QColor(Qt::black);
    const float width = frame().width;

    // Signal: five dots on the left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QRectF(6 + i * 7, 7, 5.5, 5.5));

    // The time in the middle.
    painter.setPen(ink);
    painter.setFont(boldSystemFont(12));
    painter.drawText(QRectF(0, 0, width, kHeight), Qt::AlignCenter,
                     Clock::now().toString(QStringLiteral("HH:mm")));

    // The battery on the right: an outline, its cap and a charge.
    const QRectF battery(width - 32, 6, 22, 9);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(battery.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(QRectF(battery.right() + 1, battery.top() + 3, 1.5, 3));
    painter.drawRect(battery.adjusted(2, 2, -6, -2));
}

}  // namespace ui
