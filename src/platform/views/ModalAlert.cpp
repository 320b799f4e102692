#include "platform/views/ModalAlert.h"

#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"

namespace ui {

namespace {
QList<QPointer<ModalAlert>>& shown()
{
    static QList<QPointer<ModalAlert>> list;
    return list;
}
}  // namespace

ModalAlert::ModalAlert(const QString& title, const QString& message, const QStringList& buttonTitles,
                       const QColor& dimColor)
    : View(Screen::main().bounds()), title_(title), message_(message), buttons_(buttonTitles)
{
    setBackgroundColor(dimColor);
}

ModalAlert::~ModalAlert()
{
    shown().removeAll(this);
}

QList<ModalAlert*> ModalAlert::visible()
{
    QList<ModalAlert*> result;
    for (const auto& alert : shown())
        if (alert)
            result << alert.data();
    return result;
}

void ModalAlert::setVisible(bool visible)
{
    // Shown while on no window: the alert goes over the key window instead.
    if (visible && !parentWidget())
        present();
    else
        View::setVisible(visible);
}

void ModalAlert::present()
{
    if (closing_)
        return;
    willPresent();
    if (!box_) {
        box_ = buildBox();
        addSubview(box_);
    }
    setFrame(Screen::main().bounds());
    if (!shown().contains(this))
        shown().append(this);
    if (Window* window = Window::keyWindow())
        window->addOverlay(this);
}

bool ModalAlert::leaveScreen()
{
    if (closing_)
        return false;
    closing_ = true;
    shown().removeAll(this);
    hide();
    return true;
}

void ModalAlert::closeQuietly()
{
    if (!leaveScreen())
        return;
    setParent(nullptr);
    deleteLater();
}

void ModalAlert::closeWithButton(int index)
{
    if (!leaveScreen())
        return;
    // A listener may delete the alert itself.
    QPointer<ModalAlert> self(this);
    notifyButton(index);
    if (self) {
        setParent(nullptr);
        deleteLater();
    }
}

bool ModalAlert::pressButtonWithTitle(const QString& title)
{
    const int index = int(buttons_.indexOf(title));
    if (index < 0 || closing_)
        return false;
    closeWithButton(index);
    return true;
}

}  // namespace ui
