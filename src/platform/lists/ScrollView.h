#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/View.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace ui {

class ScrollView;
class ScrollIndicator;
class Fling;

struct EdgeInsets {
    float top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// Hears a scroll view move. Every call is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    // Called while the offset may still lie beyond the edge (a pull past the top can be
    // read here); the view settles back inside right after.
    virtual void scrollViewDidEndDragging(ScrollView*, bool) {}
    // Called after a paging view settles on its page.
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
};

// A view whose content scrolls. Subviews added to it go into the scrolled content, placed by
// their frames in content coordinates; the content is moved by contentOffset. A finger
// (mouse) drag anywhere over the content scrolls it, and so does the mouse wheel; a still
// tap goes to the view under the finger as usual. Dragging stops at the edges, or with
// bounces on, goes up to half the finger's way past them and settles back on release. A quick
// drag glides on after the finger lifts (not when paging); a touch stops the glide. The thin
// indicator shows while a drag, a glide or the wheel moves the content.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    explicit ScrollView(const Rect& frame, QWidget* parent = nullptr);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return contentOffset_; }
    // Programmatic offsets are taken as given (not limited to the content).
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    // Scrolls the least needed to show the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    // The smallest and largest offsets a drag or the wheel can reach.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    // With paging a released drag settles on a multiple of the view's size.
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool value) { alwaysBounceVertical_ = value; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool value) { alwaysBounceHorizontal_ = value; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool value) { scrollsToTop_ = value; }

    // True between the start of a drag and the finger's release.
    bool isDragging() const { return dragging_; }
    // True while the content glides on after a drag.
    bool isDecelerating() const;
    ScrollIndicator* verticalIndicator() const { return indicator_; }
    // True from touch-down inside the content until the finger is lifted.
    bool isTracking() const { return tracking_; }

    // The delegate is not owned; when it is also a QObject it is dropped when that goes away.
    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    // A closure run after each change of the offset (besides the delegate).
    void setScrollHandler(std::function<void(ScrollView*)> handler) { scrollHandler_ = std::move(handler); }

    // The view that holds the scrolled subviews.
    View* contentView() const { return content_; }
    // Adds a view that stays in this view's own coordinates instead of scrolling with the
    // content (an overlay placed by its owner, such as a refresh header); it lies above the
    // content.
    void addFixedSubview(View* view);

    void layoutSubviews() override;

signals:
    void didScroll();
    void contentSizeChanged();
    void draggingStarted();
    void draggingEnded();

protected:
    void childEvent(QChildEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // Runs after every change of the offset, before the delegate hears of it.
    virtual void contentOffsetChanged() {}
    // Touches inside the content (point in this view's coordinates; receiver is the widget
    // the finger came down on). A tap is a touch that ended where it began.
    virtual void touchBegan(QWidget*, Point) {}
    virtual void touchCancelled() {}
    virtual void tapped(QWidget*, Point) {}

private:
    friend class ScrollTouchTracker;
    void init();
    void applyOffset(Point offset);
    void placeContent();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void beginDrag();
    void dragBy(float dx, float dy);
    void endDrag();
    Point clampedOffset(Point offset) const;
    bool glideBy(float dx, float dy);
    void userMoved();

    View* content_ = nullptr;
    Size contentSize_;
    Point contentOffset_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    bool tracking_ = false;
    bool dragHorizontal_ = false;
    bool dragVertical_ = false;
    Point dragStartOffset_;
    float lastDragDx_ = 0;
    float lastDragDy_ = 0;
    std::unique_ptr<Fling> fling_;
    ScrollIndicator* indicator_ = nullptr;
    WeakRef<ScrollViewDelegate> delegate_;
    std::function<void(ScrollView*)> scrollHandler_;
};

}  // namespace ui
