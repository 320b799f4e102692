#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/ModalAlert.h"

#include <functional>

namespace ui {

class AlertView;
class Label;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView* alertView, int buttonIndex) = 0;
};

// The button alert, drawn inside the phone window: title, message, a cancel button (index
// 0 when there is one) and other buttons after it. Pressing a button closes the alert and
// then tells the delegate (and the handler, when one is set) the button's index. A title or
// message longer than a screen can show is cut (TextLayout::shownText) before it is laid out.
class AlertView : public ModalAlert {
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});

    void dismissWithClickedButtonIndex(int index, bool animated = true);

    int numberOfButtons() const { return int(buttons_.size()); }
    int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
    QString buttonTitleAtIndex(int index) const { return buttons_.value(index); }
    // Not owned; one that is also a QObject is dropped when that object goes away.
    AlertViewDelegate* delegate() const { return delegate_; }
    void setHandler(std::function<void(int)> handler) { handler_ = std::move(handler); }

protected:
    void willPresent() override;
    View* buildBox() override;
    void notifyButton(int index) override;

private:
    friend class AlertViewPrivate;

    bool hasCancel_ = false;
    WeakRef<AlertViewDelegate> delegate_;
    std::function<void(int)> handler_;
};

}  // namespace ui
