#pragma once
#include "platform/views/View.h"

#include <QPointer>
#include <QStringList>

namespace ui {

// What the alerts have in common: a title, a message and a row of buttons in a box over the
// dimmed screen, lying on the key window above every screen. Pressing a button closes the
// alert (it leaves the screen at once), then tells whoever listens, then the alert goes.
//
// show() puts the alert over the key window (its box is built on the first show); it never
// becomes a window of its own. A closing alert does not show again.
class ModalAlert : public View {
    Q_OBJECT
public:
    ~ModalAlert() override;

    void setVisible(bool visible) override;

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttonTitles() const { return buttons_; }

protected:
    ModalAlert(const QString& title, const QString& message, const QStringList& buttonTitles,
               const QColor& dimColor);

    // Called each time the alert is about to be put over the key window.
    virtual void willPresent() {}
    // Takes the alert off the screen and lets it go without telling anyone.
    void closeQuietly();
    // Closes the alert for a press of the button at index: takes it off the screen, tells
    // the listeners, then lets it go.
    void closeWithButton(int index);
    bool isClosing() const { return closing_; }
    // Presses the button with this title, as a tap would; false when there is none or the
    // alert is closing already.
    bool pressButtonWithTitle(const QString& title);

    // The box with its title, message and buttons, as a subview of the alert.
    virtual View* buildBox() = 0;
    // Tells the delegate and the handler of a button press.
    virtual void notifyButton(int index) = 0;

    // The alerts of one kind on screen now, oldest first.
    template <class Alert> static QList<Alert*> visibleOfKind()
    {
        QList<Alert*> result;
        for (ModalAlert* alert : visible())
            if (auto* typed = qobject_cast<Alert*>(alert))
                result << typed;
        return result;
    }

    const QString title_;
    const QString message_;
    const QStringList buttons_;
    View* box_ = nullptr;

private:
    // Puts the alert over the key window, building its box on the first show.
    void present();
    bool leaveScreen();
    static QList<ModalAlert*> visible();

    bool closing_ = false;
};

}  // namespace ui
