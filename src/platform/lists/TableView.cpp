#include "platform/lists/TableView.h"

#include "platform/views/Control.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"

#include <QDebug>
#include <algorithm>

namespace ui {

namespace {

constexpr float kTitleHeaderHeight = 22;
// Marks the views the table made itself (title headers): deleted when replaced.
constexpr const char* kMadeHere = "tableViewMadeHere";

// The header made for a section title when the delegate gives no view.
View* makeTitleHeader(const QString& title, float width)
{
    auto* header = new View(Rect{0, 0, width, kTitleHeaderHeight});
    header->setBackgroundColor(QColor(247, 247, 247));
    auto* label = new Label(Rect{15, 0, std::max(0.0f, width - 30), kTitleHeaderHeight});
    label->setFont(systemFont(14, true));
    label->setTextColor(QColor(51, 51, 51));
    label->setText(title);
    header->addSubview(label);
    return header;
}

}  // namespace

TableView::TableView(QWidget* parent) : ScrollView(parent)
{
    init();
}

TableView::TableView(const Rect& frame, TableViewStyle style, QWidget* parent) : ScrollView(parent), style_(style)
{
    init();
    setFrame(frame);
}

TableView::~TableView()
{
    for (const auto& view : retired_)
        if (view && !view->parent())
            delete view.data();
}

void TableView::init()
{
    setBackgroundColor(Qt::white);
    setAlwaysBounceVertical(true);
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    dataSource_ = dataSource;
    loaded_ = false;
    if (isVisible())
        reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    if (loaded_)
        reloadData();
}

void TableView::ensureLoaded()
{
    if (!loaded_ && !tiling_)
        reloadData();
}

void TableView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    ensureLoaded();
}

void TableView::reloadData()
{
    if (tiling_) {
        // Asked from inside a data-source or delegate call: done once that call returns.
        reloadPending_ = true;
        return;
    }
    if (updateDepth_ > 0) {
        reloadPending_ = true;
        return;
    }
    loaded_ = true;
    selected_.clear();
    touchCancelled();
    for (auto& [path, cell] : visible_)
        if (cell)
            enqueue(cell);
    visible_.clear();
    rebuildGeometry();
    if (!isDragging()) {
        // Keep the offset inside the new content, so a shorter list does not leave an empty screen.
        const Point min = minimumContentOffset();
        const Point max = maximumContentOffset();
        Point offset = contentOffset();
        offset.y = std::clamp(offset.y, min.y, max.y);
        setContentOffset(offset);
    }
    tile();
}

void TableView::rebuildGeometry()
{
    tiling_ = true;
    const float width = bounds().width;
    TableViewDataSource* ds = dataSource();
    TableViewDelegate* del = delegate();

    QList<QPointer<View>> oldViews;
    for (const Section& s : sections_) {
        oldViews << s.header << s.footer;
    }
    sections_.clear();

    float y = tableHeader_ ? tableHeader_->frame().height : 0;
    const int sectionCount = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    sections_.reserve(sectionCount);
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.top = y;

        View* header = del ? del->viewForHeaderInSection(this, s) : nullptr;
        if (!header) {
            const QString title = ds->titleForHeaderInSection(this, s);
            if (!title.isEmpty()) {
                header = makeTitleHeader(title, width);
                header->setProperty(kMadeHere, true);
            }
        }
        float headerHeight = del ? del->heightForHeaderInSection(this, s) : TableViewDelegate::automaticDimension;
        if (headerHeight < 0)
            headerHeight = sectionHeaderHeight_;
        if (headerHeight < 0)
            headerHeight = header ? header->frame().height : 0;
        section.header = header;
        section.headerHeight = headerHeight;

        const int rows = std::max(0, ds->numberOfRowsInSection(this, s));
        section.rowTops.reserve(rows + 1);
        float rowY = section.rowsTop();
        section.rowTops.push_back(rowY);
        for (int r = 0; r < rows; ++r) {
            float h = del ? del->heightForRowAtIndexPath(this, {s, r}) : TableViewDelegate::automaticDimension;
            if (h < 0)
                h = rowHeight_;
            rowY += h;
            section.rowTops.push_back(rowY);
        }

        View* footer = del ? del->viewForFooterInSection(this, s) : nullptr;
        float footerHeight = del ? del->heightForFooterInSection(this, s) : TableViewDelegate::automaticDimension;
        if (footerHeight < 0)
            footerHeight = sectionFooterHeight_;
        if (footerHeight < 0)
            footerHeight = footer ? footer->frame().height : 0;
        section.footer = footer;
        section.footerHeight = footerHeight;

        y = section.bottom();
        sections_.push_back(std::move(section));
    }
    const float footerHeight = tableFooter_ ? tableFooter_->frame().height : 0;
    setContentSize({width, y + footerHeight});

    // Header and footer views not given again leave the table; the ones this table made
    // for titles are deleted.
    QList<View*> current;
    for (const Section& s : sections_)
        current << s.header.data() << s.footer.data();
    for (const auto& view : oldViews) {
        if (view && !current.contains(view.data()))
            retire(view);
    }
    for (auto it = retired_.begin(); it != retired_.end();) {
        if (!*it)
            it = retired_.erase(it);
        else
            ++it;
    }
    for (View* view : current)
        if (view)
            adopt(view);
    tiling_ = false;
    placeSupplementaryViews();
}

void TableView::adopt(View* view)
{
    if (!view)
        return;
    if (view->parentWidget() != contentView())
        contentView()->addSubview(view);
    if (view->hidden())
        view->setHidden(false);
}

void TableView::retire(View* view)
{
    if (!view || view->parentWidget() != contentView())
        return;
    view->hide();
    if (view->property(kMadeHere).toBool()) {
        view->removeFromSuperview();
        view->deleteLater();
        return;
    }
    // The caller may hold on to a view it gave: keep it alive, off the table, until the
    // table goes.
    view->setParent(nullptr);
    if (!retired_.contains(view))
        retired_ << view;
}

void TableView::placeSupplementaryViews()
{
    const float width = bounds().width;
    if (tableHeader_) {
        const Rect f = tableHeader_->frame();
        tableHeader_->setFrame({0, 0, width, f.height});
    }
    if (tableFooter_) {
        const Rect f = tableFooter_->frame();
        const float top = sections_.empty() ? (tableHeader_ ? tableHeader_->frame().height : 0) : sections_.back().bottom();
        tableFooter_->setFrame({0, top, width, f.height});
    }
    // Plain tables keep a section's header at the top while its rows pass under it, until
    // the end of the section pushes it up.
    const float pinned = contentOffset().y + contentInset().top;
    for (const Section& s : sections_) {
        if (s.header) {
            float y = s.top;
            if (style_ == TableViewStyle::Plain)
                y = std::max(s.top, std::min(pinned, s.bottom() - s.headerHeight));
            s.header->setFrame({0, y, width, s.headerHeight});
            s.header->raise();
        }
        if (s.footer)
            s.footer->setFrame({0, s.bottom() - s.footerHeight, width, s.footerHeight});
    }
}

void TableView::tile()
{
    if (!loaded_ || tiling_)
        return;
    tiling_ = true;
    QPointer<TableView> self(this);
    const float top = contentOffset().y;
    const float bottom = top + bounds().height;

    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        const int rows = section.rowCount();
        if (rows == 0 || section.rowTops.back() <= top || section.rowTops.front() >= bottom)
            continue;
        // First row whose end lies below the top edge.
        auto it = std::upper_bound(section.rowTops.begin() + 1, section.rowTops.end(), top);
        for (int r = int(it - section.rowTops.begin()) - 1; r < rows && section.rowTops[r] < bottom; ++r)
            wanted.push_back({s, r});
    }

    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!it->second) {
            it = visible_.erase(it);
        } else if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }

    TableViewDataSource* ds = dataSource();
    for (const IndexPath& path : wanted) {
        // The data changed under this pass: the reload below asks again.
        if (reloadPending_)
            break;
        if (visible_.count(path) || !ds)
            continue;
        TableViewCell* cell = ds->cellForRowAtIndexPath(this, path);
        if (!self)
            return;
        if (!cell) {
            qWarning() << "table view: no cell for row" << path.row << "in section" << path.section;
            cell = new TableViewCell();
        }
        bool shown = false;
        for (const auto& [p, c] : visible_)
            shown = shown || c == cell;
        if (shown)
            continue;
        for (auto& queue : reuseQueues_)
            queue.removeAll(cell);
        if (cell->parentWidget() != contentView())
            contentView()->addSubview(cell);
        configureCell(cell, path);
        visible_[path] = cell;
        if (TableViewDelegate* del = delegate())
            del->willDisplayCell(this, cell, path);
        if (!self)
            return;
    }
    tiling_ = false;
    placeSupplementaryViews();
    if (reloadPending_) {
        reloadPending_ = false;
        reloadData();
    }
}

void TableView::configureCell(TableViewCell* cell, const IndexPath& path)
{
    cell->setFrame(rectForRowAtIndexPath(path));
    cell->setSeparator(separatorStyle_ != TableViewCellSeparatorStyle::None, separatorColor_, separatorInset_.left);
    const bool selected = selected_.contains(path);
    if (cell->isSelected() != selected)
        cell->setSelected(selected);
    if (cell->hidden())
        cell->setHidden(false);
    cell->raise();
}

void TableView::enqueue(TableViewCell* cell)
{
    if (touched_ == cell) {
        cell->setHighlighted(false);
        touched_ = nullptr;
    }
    cell->setHidden(true);
    const QString id = cell->reuseIdentifier();
    if (id.isEmpty()) {
        // A cell that cannot be reused is done with.
        cell->removeFromSuperview();
        cell->deleteLater();
        return;
    }
    auto& queue = reuseQueues_[id];
    if (!queue.contains(cell))
        queue.append(cell);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    auto it = reuseQueues_.find(identifier);
    if (it != reuseQueues_.end()) {
        while (!it->isEmpty()) {
            QPointer<TableViewCell> cell = it->takeFirst();
            if (cell) {
                cell->prepareForReuse();
                return cell;
            }
        }
    }
    auto factory = factories_.constFind(identifier);
    if (factory != factories_.constEnd() && *factory) {
        TableViewCell* cell = (*factory)();
        if (cell && cell->reuseIdentifier().isEmpty())
            cell->setReuseIdentifier(identifier);
        return cell;
    }
    return nullptr;
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath&)
{
    return dequeueReusableCellWithIdentifier(identifier);
}

void TableView::registerCellFactory(const QString& identifier, std::function<TableViewCell*()> factory)
{
    factories_.insert(identifier, std::move(factory));
}

int TableView::reusableCellCount() const
{
    int count = 0;
    for (const auto& queue : reuseQueues_)
        for (const auto& cell : queue)
            count += cell ? 1 : 0;
    return count;
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return int(sections_.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return 0;
    return sections_[section].rowCount();
}

int TableView::loadedRowCount() const
{
    int rows = 0;
    for (const Section& section : sections_)
        rows += section.rowCount();
    return rows;
}

void TableView::setRowHeight(float height)
{
    rowHeight_ = height;
    if (loaded_)
        reloadData();
}

void TableView::setSectionHeaderHeight(float height)
{
    sectionHeaderHeight_ = height;
    if (loaded_)
        reloadData();
}

void TableView::setSectionFooterHeight(float height)
{
    sectionFooterHeight_ = height;
    if (loaded_)
        reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    separatorStyle_ = style;
    for (auto& [path, cell] : visible_)
        if (cell)
            cell->setSeparator(style != TableViewCellSeparatorStyle::None, separatorColor_, separatorInset_.left);
}

void TableView::setSeparatorColor(const QColor& color)
{
    separatorColor_ = color;
    setSeparatorStyle(separatorStyle_);
}

void TableView::setSeparatorInset(const EdgeInsets& insets)
{
    separatorInset_ = insets;
    setSeparatorStyle(separatorStyle_);
}

void TableView::setTableHeaderView(View* view)
{
    if (view == tableHeader_)
        return;
    retire(tableHeader_);
    tableHeader_ = view;
    adopt(view);
    if (loaded_)
        reloadData();
    else
        placeSupplementaryViews();
}

void TableView::setTableFooterView(View* view)
{
    if (view == tableFooter_)
        return;
    retire(tableFooter_);
    tableFooter_ = view;
    adopt(view);
    if (loaded_)
        reloadData();
    else
        placeSupplementaryViews();
}

QList<TableViewCell*> TableView::visibleCells()
{
    ensureLoaded();
    QList<TableViewCell*> cells;
    for (const auto& [path, cell] : visible_)
        if (cell)
            cells << cell;
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    ensureLoaded();
    QList<IndexPath> paths;
    for (const auto& [path, cell] : visible_)
        if (cell)
            paths << path;
    return paths;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath)
{
    ensureLoaded();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second.data();
}

IndexPath TableView::indexPathForCell(TableViewCell* cell)
{
    for (const auto& [path, c] : visible_)
        if (c == cell && cell)
            return path;
    return {-1, -1};
}

bool TableView::validIndexPath(const IndexPath& path) const
{
    return path.section >= 0 && path.section < int(sections_.size()) && path.row >= 0
        && path.row < sections_[path.section].rowCount();
}

IndexPath TableView::rowAtContentY(float y) const
{
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        if (section.rowCount() == 0 || y < section.rowTops.front() || y >= section.rowTops.back())
            continue;
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        return {s, int(it - section.rowTops.begin()) - 1};
    }
    return {-1, -1};
}

IndexPath TableView::indexPathForRowAtPoint(Point point)
{
    ensureLoaded();
    if (point.x < 0 || point.x >= bounds().width)
        return {-1, -1};
    return rowAtContentY(point.y);
}

Rect TableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return {};
    const Section& s = sections_[section];
    return {0, s.top, bounds().width, s.bottom() - s.top};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path)
{
    ensureLoaded();
    if (!validIndexPath(path))
        return {};
    const Section& s = sections_[path.section];
    return {0, s.rowTops[path.row], bounds().width, s.rowTops[path.row + 1] - s.rowTops[path.row]};
}

Rect TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return {};
    const Section& s = sections_[section];
    return {0, s.top, bounds().width, s.headerHeight};
}

Rect TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return {};
    const Section& s = sections_[section];
    return {0, s.bottom() - s.footerHeight, bounds().width, s.footerHeight};
}

View* TableView::headerViewForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return nullptr;
    return sections_[section].header;
}

View* TableView::footerViewForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= int(sections_.size()))
        return nullptr;
    return sections_[section].footer;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!validIndexPath(path))
        return;
    const Rect row = rectForRowAtIndexPath(path);
    const Section& section = sections_[path.section];
    // A pinned section header covers the top of the view: rows go just below it.
    const float cover = style_ == TableViewStyle::Plain ? section.headerHeight : 0;
    const float visible = bounds().height - contentInset().top;
    const float current = contentOffset().y + contentInset().top;
    float y = current;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.y - cover;
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - visible / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - visible;
        break;
    case TableViewScrollPosition::None:
        if (row.y - cover < current)
            y = row.y - cover;
        else if (row.maxY() > current + visible)
            y = row.maxY() - visible;
        break;
    }
    y -= contentInset().top;
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::setAllowsSelection(bool allows)
{
    allowsSelection_ = allows;
    if (!allows) {
        for (const IndexPath& path : QList<IndexPath>(selected_))
            deselectRowAtIndexPath(path, false);
    }
}

void TableView::setAllowsMultipleSelection(bool allows)
{
    allowsMultipleSelection_ = allows;
}

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position)
{
    ensureLoaded();
    if (!validIndexPath(path))
        return;
    if (!allowsMultipleSelection_) {
        for (const IndexPath& other : QList<IndexPath>(selected_))
            if (other != path)
                deselectRowAtIndexPath(other, animated);
    }
    if (!selected_.contains(path))
        selected_ << path;
    if (TableViewCell* cell = cellForRowAtIndexPath(path))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated)
{
    selected_.removeAll(path);
    if (TableViewCell* cell = cellForRowAtIndexPath(path))
        cell->setSelected(false, animated);
}

IndexPath TableView::indexPathForSelectedRow() const
{
    if (selected_.isEmpty())
        return {-1, -1};
    return *std::min_element(selected_.begin(), selected_.end());
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    QList<IndexPath> rows = selected_;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>&, TableViewRowAnimation)
{
    reloadData();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>&, TableViewRowAnimation)
{
    reloadData();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>&, TableViewRowAnimation)
{
    reloadData();
}

void TableView::reloadSections(const QList<int>&, TableViewRowAnimation)
{
    reloadData();
}

void TableView::beginUpdates()
{
    ++updateDepth_;
}

void TableView::endUpdates()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0) {
        reloadPending_ = false;
        reloadData();
    }
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (!loaded_)
        return;
    const float width = bounds().width;
    if (contentSize().width != width)
        setContentSize({width, contentSize().height});
    for (auto& [path, cell] : visible_)
        if (cell)
            cell->setFrame(rectForRowAtIndexPath(path));
    tile();
}

void TableView::contentOffsetChanged()
{
    tile();
}

// A touch inside a row's cell, but not on a control or text input of the row.
static TableViewCell* touchedCell(QWidget* receiver, QWidget* content)
{
    for (QWidget* w = receiver; w && w != content; w = w->parentWidget()) {
        if (qobject_cast<Control*>(w) || !qobject_cast<View*>(w))
            return nullptr;
        if (auto* cell = qobject_cast<TableViewCell*>(w))
            if (cell->parentWidget() == content)
                return cell;
    }
    return nullptr;
}

void TableView::touchBegan(QWidget* receiver, Point)
{
    if (!allowsSelection_)
        return;
    TableViewCell* cell = touchedCell(receiver, contentView());
    const IndexPath path = cell ? indexPathForCell(cell) : IndexPath{-1, -1};
    if (!validIndexPath(path))
        return;
    touched_ = cell;
    cell->setHighlighted(true);
}

void TableView::touchCancelled()
{
    if (touched_)
        touched_->setHighlighted(false);
    touched_ = nullptr;
}

void TableView::tapped(QWidget* receiver, Point)
{
    touchCancelled();
    if (!allowsSelection_ || !receiver)
        return;
    TableViewCell* cell = touchedCell(receiver, contentView());
    const IndexPath path = cell ? indexPathForCell(cell) : IndexPath{-1, -1};
    if (validIndexPath(path))
        userSelect(path);
}

void TableView::userSelect(const IndexPath& path)
{
    QPointer<TableView> self(this);
    if (allowsMultipleSelection_ && selected_.contains(path)) {
        deselectRowAtIndexPath(path, false);
        if (TableViewDelegate* del = delegate())
            del->didDeselectRowAtIndexPath(this, path);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const IndexPath& other : QList<IndexPath>(selected_)) {
            if (other == path)
                continue;
            deselectRowAtIndexPath(other, false);
            if (TableViewDelegate* del = delegate())
                del->didDeselectRowAtIndexPath(this, other);
            if (!self)
                return;
        }
    }
    if (!selected_.contains(path))
        selected_ << path;
    if (TableViewCell* cell = cellForRowAtIndexPath(path))
        cell->setSelected(true);
    if (TableViewDelegate* del = delegate())
        del->didSelectRowAtIndexPath(this, path);
}

}  // namespace ui
