#pragma once
#include "platform/views/Geometry.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

namespace ui {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Left };

// A rectangle on screen with a float frame in points, a tag, a background colour, corner
// radius and border. Subviews are child widgets; the last one added lies on top.
//
// Ownership, as on the phone: a view belongs to its superview and goes with it.
// removeFromSuperview() detaches a view without destroying it: it keeps its subviews and
// state and may be added to any superview again. A view held by a StrongRef is its holder's
// while detached: it goes when the last hold ends and it lies in no superview. Any other
// detached view is kept by the nearest view above it that keeps detached views - a screen's
// view - and destroyed together with that view, so a detached view that nothing takes back
// is released no later than its screen. A table cell's rows are built anew each time they
// are shown, so what is detached from inside a cell is kept by nothing, as is a view detached
// where no screen's view is above it (an overlay on the window, a tree that is on no screen):
// such a view is destroyed once control returns to the event loop, unless it has been added
// to a superview or taken into a StrongRef by then.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    explicit View(const Rect& frame, QWidget* parent = nullptr);
    ~View() override;

    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame);
    Rect bounds() const { return {0, 0, frame_.width, frame_.height}; }
    Point center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(Point c);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Depth-first search of this view and its subtree, in the order the views were added.
    View* viewWithTag(int tag);
    template <class T> T* viewWithTag(int tag) { return qobject_cast<T*>(viewWithTag(tag)); }

    void addSubview(View* view);
    void insertSubviewAtIndex(View* view, int index);
    // Takes the view out of its superview without destroying it (see the class comment).
    void removeFromSuperview();
    void removeAllSubviews();
    QList<View*> subviews() const;
    View* superview() const;
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);

    // Hidden on purpose (setHidden, hide): the view stays hidden when its superview is shown
    // later. QWidget keeps this state, so a call through a QWidget pointer sees the same.
    bool hidden() const { return testAttribute(Qt::WA_WState_Hidden) && testAttribute(Qt::WA_WState_ExplicitShowHide); }

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius);
    void setBorder(float width, const QColor& color);
    float borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool userInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool enabled);
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool clips) { clips_ = clips; update(); }

    // Ends editing in this view's subtree: any text field or text view inside gives up the
    // keyboard. The one being edited is asked first, as by resignFirstResponder (its
    // delegate's should-end call runs), but gives the keyboard up whatever it answers.
    void endEditing();

    // Animations apply their changes at once and report completion after the duration on
    // the scheduler's clock, so tests see the end state without waiting. When an owner is
    // given, the completion is dropped once the owner has been destroyed.
    static void animate(double seconds, const std::function<void()>& changes,
                        std::function<void(bool)> completion = {}, QObject* owner = nullptr);

    // The class name this view was created under (storyboard and view files), for tests.
    QString className() const { return className_; }
    void setClassName(const QString& name) { className_ = name; }

    // Lays out subviews; called after the frame changes.
    virtual void layoutSubviews() {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintBackground(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class ViewPrivate;
    template <class T> friend class StrongRef;

    // Destroys the view once control returns to the event loop, unless by then it lies in a
    // superview, is kept or is held.
    void releaseLater();

    Rect frame_;
    int tag_ = 0;
    QColor background_ = QColor(0, 0, 0, 0);
    float cornerRadius_ = 0;
    float borderWidth_ = 0;
    QColor borderColor_ = Qt::black;
    float alpha_ = 1;
    bool interaction_ = true;
    bool clips_ = false;
    QString className_;
    // What becomes of views detached from this view's subtree (set by ViewPrivate).
    enum class Detached { PassedUp, Kept, Released } detached_ = Detached::PassedUp;
    // On a detached view: the view that keeps it. On a keeper: the views it keeps.
    QPointer<View> keeper_;
    QList<QPointer<View>> kept_;
    int holds_ = 0;
};

// A strong reference to a view: while any holds it, the view is not destroyed for being
// detached. When the last hold ends, a view that lies in no superview goes once control
// returns to the event loop (one in a superview belongs to it, as ever).
template <class T> class StrongRef {
public:
    StrongRef() = default;
    StrongRef(T* view) { reset(view); }  // NOLINT: converts like the pointer it stands for
    StrongRef(const StrongRef& other) { reset(other.get()); }
    StrongRef& operator=(const StrongRef& other)
    {
        reset(other.get());
        return *this;
    }
    StrongRef& operator=(T* view)
    {
        reset(view);
        return *this;
    }
    ~StrongRef() { reset(); }

    void reset(T* view = nullptr)
    {
        if (view == view_.data())
            return;
        if (view)
            ++static_cast<View*>(view)->holds_;
        const QPointer<T> old = std::exchange(view_, view);
        if (old && --static_cast<View*>(old.data())->holds_ == 0)
            static_cast<View*>(old.data())->releaseLater();
    }

    T* get() const { return view_.data(); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }  // NOLINT

private:
    QPointer<T> view_;
};

}  // namespace ui
