#include "platform/lists/RefreshControl.h"

#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"

#include <QEvent>

namespace ui {

namespace {
const QColor kTextColor(140, 140, 140);
}  // namespace

RefreshControl::RefreshControl(TableView* tableView, RefreshControlDelegate* delegate)
    : QObject(tableView)
    , table_(tableView)
{
    delegate_ = delegate;
    if (!table_)
        return;

    auto* header = new View(Rect{0, -kHeaderHeight, table_->bounds().width, kHeaderHeight});
    header->setUserInteractionEnabled(false);
    auto* label = new Label(Rect{0, 0, table_->bounds().width, kHeaderHeight});
    label->setFont(systemFont(13));
    label->setTextColor(kTextColor);
    label->setTextAlignment(TextAlignment::Center);
    header->addSubview(label);
    header_ = header;
    headerLabel_ = label;
    table_->addFixedSubview(header);

    auto* footer = new Button(Rect{0, 0, table_->bounds().width, kFooterHeight});
    footer->setTitleFontSize(13);
    footer->setTitleColor(kTextColor);
    footer->clickWithEvent(ControlEvent::TouchUpInside, [this] { footerTapped(); });
    footer_ = footer;
    table_->addFixedSubview(footer);

    connect(table_, &ScrollView::didScroll, this, &RefreshControl::scrolled);
    connect(table_, &ScrollView::contentSizeChanged, this, [this] {
        applyInsets();
        place();
    });
    connect(table_, &ScrollView::draggingEnded, this, &RefreshControl::dragEnded);
    table_->installEventFilter(this);
    applyInsets();
    updateTexts();
    place();
}

RefreshControl::~RefreshControl() = default;

void RefreshControl::setShowsStatusText(bool shows)
{
    showsStatusText_ = shows;
    updateTexts();
}

void RefreshControl::setTexts(const Texts& texts)
{
    texts_ = texts;
    updateTexts();
}

bool RefreshControl::eventFilter(QObject* watched, QEvent* event)
{
    // The table's events go on arriving while its widget part is torn down, after it stopped
    // being a TableView: it is recognised as the parent object, never through table_.
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Wheel:
            // The wheel's scroll is the user's: it lands right after this event is handled.
            wheeling_ = true;
            QMetaObject::invokeMethod(this, [this] { wheeling_ = false; }, Qt::QueuedConnection);
            break;
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool RefreshControl::hasRows() const
{
    return table_ && table_->loadedRowCount() > 0;
}

bool RefreshControl::endInView() const
{
    if (!table_)
        return false;
    return table_->contentOffset().y + table_->bounds().height >= table_->contentSize().height;
}

bool RefreshControl::manualFooter() const
{
    return autoLoadMoreCount_ >= maxAutoLoadMore_;
}

bool RefreshControl::ended() const
{
    RefreshControlDelegate* d = delegate();
    return d && !d->hasMoreToLoad();
}

void RefreshControl::applyInsets()
{
    if (!table_)
        return;
    EdgeInsets insets = table_->contentInset();
    insets.top = pullingDown_ ? kHeaderHeight : 0;
    insets.bottom = hasRows() ? kFooterHeight : 0;
    if (!(insets == table_->contentInset()))
        table_->setContentInset(insets);
}

void RefreshControl::place()
{
    if (!table_ || !header_ || !footer_)
        return;
    const float width = table_->bounds().width;
    const float offset = table_->contentOffset().y;
    header_->setFrame({0, -offset - kHeaderHeight, width, kHeaderHeight});
    if (headerLabel_)
        headerLabel_->setFrame({0, 0, width, kHeaderHeight});
    footer_->setFrame({0, table_->contentSize().height - offset, width, kFooterHeight});
    const bool rows = hasRows();
    if (footer_->hidden() == rows)
        footer_->setHidden(!rows);
    header_->raise();
    footer_->raise();
    updateTexts();
}

void RefreshControl::updateTexts()
{
    if (headerLabel_) {
        QString text;
        if (showsStatusText_) {
            if (pullingDown_)
                text = texts_.refreshing;
            else if (table_ && table_->isDragging() && table_->contentOffset().y <= -kHeaderHeight)
                text = texts_.releaseToRefresh;
            else
                text = texts_.pullToRefresh;
        }
        if (headerLabel_->text() != text)
            headerLabel_->setText(text);
    }
    if (footer_) {
        QString text;
        if (loadingMore_) {
            text = texts_.loading;
        } else if (const bool end = ended(); end || manualFooter()) {
            RefreshControlDelegate* d = delegate();
            text = d ? d->displayAutoLoadMoreRefreshedMessage() : QString();
            if (text.isEmpty())
                text = end ? texts_.noMore : texts_.tapToLoadMore;
        } else {
            text = texts_.loadMore;
        }
        if (footer_->titleForState(ControlState::Normal) != text)
            footer_->setTitle(text);
    }
}

QString RefreshControl::headerText() const
{
    return headerLabel_ ? headerLabel_->text() : QString();
}

QString RefreshControl::footerText() const
{
    if (!footer_ || footer_->hidden())
        return {};
    return footer_->titleForState(ControlState::Normal);
}

View* RefreshControl::headerView() const
{
    return header_;
}

Button* RefreshControl::footerView() const
{
    return footer_;
}

void RefreshControl::scrolled()
{
    if (!table_)
        return;
    place();
    const bool byUser = table_->isTracking() || table_->isDragging() || table_->isDecelerating() || wheeling_;
    if (!byUser || isRefreshing() || manualFooter() || !hasRows() || !endInView() || ended())
        return;
    beginLoadMore(true);
}

void RefreshControl::dragEnded()
{
    if (!table_ || isRefreshing() || table_->contentOffset().y > -kHeaderHeight)
        return;
    // The table settles on the held-open header right after this.
    pullingDown_ = true;
    autoLoadMoreCount_ = 0;
    applyInsets();
    updateTexts();
    QPointer<RefreshControl> self(this);
    if (RefreshControlDelegate* d = delegate())
        d->beginPullDownRefreshing();
    if (self)
        updateTexts();
}

void RefreshControl::startPullDownRefreshing()
{
    if (!table_)
        return;
    loadingMore_ = false;
    pullingDown_ = true;
    autoLoadMoreCount_ = 0;
    applyInsets();
    if (!table_->isDragging())
        table_->setContentOffset({table_->contentOffset().x, -kHeaderHeight});
    updateTexts();
    QPointer<RefreshControl> self(this);
    if (RefreshControlDelegate* d = delegate())
        d->beginPullDownRefreshing();
    if (self)
        updateTexts();
}

void RefreshControl::endPullDownRefreshing()
{
    if (!pullingDown_)
        return;
    pullingDown_ = false;
    applyInsets();
    if (table_ && !table_->isDragging() && table_->contentOffset().y < 0)
        table_->setContentOffset({table_->contentOffset().x, 0});
    place();
}

void RefreshControl::endLoadMoreRefreshing()
{
    // Also when no load ran: the footer shows whether the list has more now.
    loadingMore_ = false;
    updateTexts();
}

void RefreshControl::beginLoadMore(bool automatic)
{
    loadingMore_ = true;
    if (automatic)
        ++autoLoadMoreCount_;
    updateTexts();
    QPointer<RefreshControl> self(this);
    if (RefreshControlDelegate* d = delegate())
        d->beginLoadMoreRefreshing();
    if (self)
        updateTexts();
}

void RefreshControl::footerTapped()
{
    if (isRefreshing() || !hasRows() || !manualFooter() || ended())
        return;
    beginLoadMore(false);
}

}  // namespace ui
