#pragma once
#include "platform/views/Image.h"
#include "platform/views/View.h"
#include "platform/system/WeakRef.h"

#include <QList>
#include <QPointer>

namespace ui {

class Button;
class ImageView;
class IntroPagesView;

// One intro page: a background picture that fills the page.
struct IntroPage {
    Image bgImage;
};

class IntroPagesViewDelegate {
public:
    virtual ~IntroPagesViewDelegate() = default;
    // The user has gone through the pages (or skipped them); the view has gone.
    virtual void introDidFinish(IntroPagesView* introView) = 0;
    virtual void introDidChangeToPageIndex(IntroPagesView*, int) {}
};

// Full-screen pages shown one at a time, with a page indicator and a skip button. A tap or
// a swipe to the left moves on to the next page, a swipe to the right goes back; moving on
// from the last page, its enter button or the skip button finish: the view fades out,
// leaves its superview, tells its delegate and is released (it is done with). The two buttons
// show the titles the application gives them (setButtonTitles).
class IntroPagesView : public View {
    Q_OBJECT
public:
    IntroPagesView(const Rect& frame, const QList<IntroPage>& pages);

    // Not owned; one that is also a QObject is dropped when that object goes away.
    void setDelegate(IntroPagesViewDelegate* delegate) { delegate_ = delegate; }
    IntroPagesViewDelegate* delegate() const { return delegate_; }

    void showInView(View* view, double animateDuration);
    void hideWithFadeOutDuration(double duration);

    int pageCount() const { return int(pages_.size()); }
    int currentPageIndex() const { return current_; }
    void scrollToPageForIndex(int index);
    // The next page, or the end after the last one.
    void goNext();
    bool isFinished() const { return finished_; }

    // The titles of the skip button (on every page) and of the enter button (on the last).
    void setButtonTitles(const QString& skipTitle, const QString& enterTitle);
    Button* skipButton() const { return skip_; }
    Button* enterButton() const { return enter_; }
    ImageView* pageViewAtIndex(int index) const { return pageViews_.value(index); }

    static constexpr float kSwipeDistance = 40;
    static constexpr double kFadeOutDuration = 0.3;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void layoutSubviews() override;

private:
    void updatePages();

    QList<IntroPage> pages_;
    QList<ImageView*> pageViews_;
    View* indicator_ = nullptr;
    Button* skip_ = nullptr;
    Button* enter_ = nullptr;
    int current_ = 0;
    bool finished_ = false;
    QPointF pressAt_;
    bool pressed_ = false;
    WeakRef<IntroPagesViewDelegate> delegate_;
};

}  // namespace ui
