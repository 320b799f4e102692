#pragma once
#include "platform/lists/ScrollView.h"
#include "platform/lists/TableViewCell.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <compare>
#include <functional>
#include <map>
#include <vector>

namespace ui {

class TableView;

struct IndexPath {
    int section = 0;
    int row = 0;
    static IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    bool isValid() const { return section >= 0 && row >= 0; }
    auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return ::qHash(quint64(quint32(path.section)) << 32 | quint32(path.row), seed);
}

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// Where a table's rows come from. The table asks only for the rows on screen.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // Takes a cell from tableView->dequeueReusableCellWithIdentifier(...) or makes a new
    // one, fills it for the row and returns it; the table takes it over.
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    // A plain grey header with this text when the delegate gives no header view.
    virtual QString titleForHeaderInSection(TableView*, int) { return {}; }
};

// Sizes, section headers and footers, and row selection. Every call is optional.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Heights below zero mean "as the table decides": rowHeight() for rows; for headers and
    // footers the height of the view given for them (22 for a title), else none.
    static constexpr float automaticDimension = -1;

    virtual float heightForRowAtIndexPath(TableView*, const IndexPath&) { return automaticDimension; }
    virtual float heightForHeaderInSection(TableView*, int) { return automaticDimension; }
    virtual float heightForFooterInSection(TableView*, int) { return automaticDimension; }
    // The table takes over views it is given; a view given again on a later reload is kept.
    virtual View* viewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual View* viewForFooterInSection(TableView*, int) { return nullptr; }
    virtual void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
};

// A list of rows in sections, in the plain style: section headers stay at the top while
// their section scrolls under them. Only the rows on screen have cells; a row that scrolls
// out puts its cell in the reuse queue of its identifier, where the data source finds it
// again with dequeueReusableCellWithIdentifier. A still tap on a row selects it and tells
// the delegate; a drag scrolls instead; a tap on a control inside a row only works the
// control.
class TableView : public ScrollView {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    // Neither is owned; one that is also a QObject is dropped when that object goes away.
    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return tableDelegate_; }
    void setDelegate(TableViewDelegate* delegate);

    // Asks the data source and delegate again for everything; the offset is kept as far as
    // the new content allows, the selection is cleared.
    void reloadData();

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // The rows of every section as of the last reload; asks the data source nothing.
    int loadedRowCount() const;

    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);
    float sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(float height);
    float sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(float height);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    // Views above the first section and below the last one; their heights are kept, their
    // widths follow the table. The table takes them over.
    View* tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(View* view);
    View* tableFooterView() const { return tableFooter_; }
    void setTableFooterView(View* view);

    // Cell reuse. A factory registered for an identifier makes a cell when the queue is
    // empty (for cells laid out in view files); without one an empty queue gives nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath& indexPath);
    void registerCellFactory(const QString& identifier, std::function<TableViewCell*()> factory);
    template <class Cell> void registerClass(const QString& identifier)
    {
        registerCellFactory(identifier, [] { return new Cell(); });
    }
    // Cells waiting in the reuse queues (for tests and measurements).
    int reusableCellCount() const;

    // The cells on screen, in row order, and the rows they show.
    QList<TableViewCell*> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    // The cell showing the row, or nullptr when the row is not on screen.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath);
    IndexPath indexPathForCell(TableViewCell* cell);
    // The row at a point in content coordinates, or {-1, -1}.
    IndexPath indexPathForRowAtPoint(Point point);

    Rect rectForSection(int section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    // The header view the delegate gave for the section, or nullptr.
    View* headerViewForSection(int section);
    View* footerViewForSection(int section);

    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    // Programmatic selection: the delegate is not told.
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    // The first selected row, or {-1, -1}.
    IndexPath indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const;

    // Row changes; the rows are asked for again as after reloadData.
    void insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const QList<int>& sections, TableViewRowAnimation animation);
    void beginUpdates();
    void endUpdates();

    void layoutSubviews() override;

protected:
    void showEvent(QShowEvent* event) override;
    void contentOffsetChanged() override;
    void touchBegan(QWidget* receiver, Point point) override;
    void touchCancelled() override;
    void tapped(QWidget* receiver, Point point) override;

private:
    struct Section {
        float top = 0;
        float headerHeight = 0;
        float footerHeight = 0;
        std::vector<float> rowTops;  // rows + 1 entries: the last is the end of the rows
        QPointer<View> header;
        QPointer<View> footer;
        float rowsTop() const { return top + headerHeight; }
        float bottom() const { return rowTops.empty() ? rowsTop() + footerHeight : rowTops.back() + footerHeight; }
        int rowCount() const { return rowTops.empty() ? 0 : int(rowTops.size()) - 1; }
    };

    void init();
    void ensureLoaded();
    void rebuildGeometry();
    void tile();
    void placeSupplementaryViews();
    void enqueue(TableViewCell* cell);
    void adopt(View* view);
    void retire(View* view);
    void configureCell(TableViewCell* cell, const IndexPath& indexPath);
    bool validIndexPath(const IndexPath& indexPath) const;
    IndexPath rowAtContentY(float y) const;
    void userSelect(const IndexPath& indexPath);

    TableViewStyle style_ = TableViewStyle::Plain;
    WeakRef<TableViewDataSource> dataSource_;
    WeakRef<TableViewDelegate> tableDelegate_;

    float rowHeight_ = 44;
    float sectionHeaderHeight_ = TableViewDelegate::automaticDimension;
    float sectionFooterHeight_ = TableViewDelegate::automaticDimension;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    QColor separatorColor_ = QColor(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    QPointer<View> tableHeader_;
    QPointer<View> tableFooter_;

    std::vector<Section> sections_;
    bool loaded_ = false;
    bool tiling_ = false;
    bool reloadPending_ = false;
    int updateDepth_ = 0;
    std::map<IndexPath, QPointer<TableViewCell>> visible_;
    QHash<QString, QList<QPointer<TableViewCell>>> reuseQueues_;
    QHash<QString, std::function<TableViewCell*()>> factories_;
    QList<QPointer<View>> retired_;

    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    QList<IndexPath> selected_;
    QPointer<TableViewCell> touched_;
};

}  // namespace ui
