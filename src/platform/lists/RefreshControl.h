#pragma once
#include "platform/system/WeakRef.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {

class Button;
class Label;
class TableView;
class View;

// What a refresh control asks of the screen that owns the list.
class RefreshControlDelegate {
public:
    virtual ~RefreshControlDelegate() = default;
    // The list should start over: a pull past the top, or startPullDownRefreshing.
    virtual void beginPullDownRefreshing() = 0;
    // The list should fetch what comes after its last row.
    virtual void beginLoadMoreRefreshing() = 0;
    // The text of the footer once the automatic loads are used up; a tap on that footer
    // loads once more. An empty text keeps the control's own text.
    virtual QString displayAutoLoadMoreRefreshedMessage() { return {}; }
    // False once the list has ended: the footer then shows the message above (or the
    // control's own "no more" text) and loads nothing, by scroll or by tap, until the list
    // says otherwise. Asked each time the control lays out, a load ends
    // (endLoadMoreRefreshing) or a load could start.
    virtual bool hasMoreToLoad() { return true; }
};

// Pull-to-refresh and load-more on a table view.
//
// Pull-down: dragging the list past its top by more than the header's height and letting
// go starts a pull-down (header "正在刷新…", held open above the rows) and calls
// beginPullDownRefreshing; startPullDownRefreshing does the same from code. The owner ends
// it with endPullDownRefreshing.
//
// Load-more: while the list has rows and no load runs, a scroll by the user (a drag or the
// wheel, never a change of the offset from code) that brings the end of the rows into view
// calls beginLoadMoreRefreshing by itself, at most maxAutoLoadMoreCount times (3 unless
// set) per pull-down. After that the footer shows the delegate's message and loads once per
// tap. The owner ends a load with endLoadMoreRefreshing. One load at a time: the user's
// gestures start nothing while a pull-down or a load-more runs; startPullDownRefreshing
// from code always starts over (a running load-more is ended) and restarts the count.
//
// The control never decides that the data has ended: that is the owner's to say through
// the footer message and hasMoreToLoad. The texts are ours unless the owner sets its own. The control
// belongs to the table (it goes with it); the delegate is not owned, and one that is also
// a QObject is dropped when that object goes away.
class RefreshControl : public QObject {
    Q_OBJECT
public:
    // The texts the control shows.
    struct Texts {
        QString pullToRefresh = QStringLiteral("下拉可以刷新");
        QString releaseToRefresh = QStringLiteral("松开立即刷新");
        QString refreshing = QStringLiteral("正在刷新…");
        QString loadMore = QStringLiteral("上拉加载更多");
        QString loading = QStringLiteral("正在加载…");
        QString tapToLoadMore = QStringLiteral("点击加载更多");
        QString noMore = QStringLiteral("没有更多了");
    };

    static constexpr int kDefaultAutoLoadMoreCount = 3;
    static constexpr float kHeaderHeight = 50;
    static constexpr float kFooterHeight = 44;

    RefreshControl(TableView* tableView, RefreshControlDelegate* delegate);
    ~RefreshControl() override;

    TableView* tableView() const { return table_; }
    RefreshControlDelegate* delegate() const { return delegate_; }
    void setDelegate(RefreshControlDelegate* delegate) { delegate_ = delegate; }

    // The header's status text (off until asked for: the header then shows no text).
    bool showsStatusText() const { return showsStatusText_; }
    void setShowsStatusText(bool shows);
    Texts texts() const { return texts_; }
    void setTexts(const Texts& texts);

    int maxAutoLoadMoreCount() const { return maxAutoLoadMore_; }
    void setMaxAutoLoadMoreCount(int count) { maxAutoLoadMore_ = count < 0 ? 0 : count; }
    // Automatic loads since the last pull-down.
    int autoLoadMoreCount() const { return autoLoadMoreCount_; }

    void startPullDownRefreshing();
    void endPullDownRefreshing();
    void endLoadMoreRefreshing();
    bool isPullDownRefreshing() const { return pullingDown_; }
    bool isLoadMoreRefreshing() const { return loadingMore_; }
    bool isRefreshing() const { return pullingDown_ || loadingMore_; }

    // What the user sees: the header's text (empty while status text is off) and the
    // footer's text (empty while the footer is hidden, that is while the list has no rows).
    QString headerText() const;
    QString footerText() const;
    View* headerView() const;
    // The footer; a tap on it loads more once the automatic loads are used up.
    Button* footerView() const;

private:
    void place();
    void updateTexts();
    void scrolled();
    void dragEnded();
    void footerTapped();
    bool hasRows() const;
    bool endInView() const;
    bool manualFooter() const;
    bool ended() const;
    void beginLoadMore(bool automatic);
    void applyInsets();

    QPointer<TableView> table_;
    WeakRef<RefreshControlDelegate> delegate_;
    QPointer<View> header_;
    QPointer<Label> headerLabel_;
    QPointer<Button> footer_;
    Texts texts_;
    bool showsStatusText_ = false;
    bool pullingDown_ = false;
    bool loadingMore_ = false;
    bool wheeling_ = false;
    int maxAutoLoadMore_ = kDefaultAutoLoadMoreCount;
    int autoLoadMoreCount_ = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
