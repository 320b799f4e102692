#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

namespace ui {

class View;

// A tap recogniser on a view: its action runs after a still tap (the finger goes down and up
// without moving more than kAllowableMovement points) that lands on the view or on anything
// inside it, unless a control or a text input under the finger takes the touch (an enabled
// button, a text field, a text view). The touch itself goes on as usual; the action runs once
// the lift has been delivered. A tap on something lying over the view (an alert, the
// overlay's mask, a hidden view's region) is not the view's.
//
// The recogniser belongs to its view and goes with it.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    static constexpr float kAllowableMovement = 10;

    TapGestureRecognizer(View* view, std::function<void()> action);
    ~TapGestureRecognizer() override;

    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a touch on `target` is this recogniser's.
    bool takesTouchOn(QWidget* target) const;

    QPointer<View> view_;
    std::function<void()> action_;
    bool enabled_ = true;
    bool tracking_ = false;
    bool candidate_ = false;
    QPointF start_;
};

}  // namespace ui
