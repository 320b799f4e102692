// Scroll views and table views driven the way a finger does: taps, drags, the wheel.
#include "support/Harness.h"

#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/ScrollIndicator.h"
#include "platform/lists/ScrollView.h"
#include "platform/lists/TableView.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace ui;
using namespace ui::test;

namespace {

// Rows given as texts per section; counts the cells it had to make.
class Rows : public QObject, public TableViewDataSource, public TableViewDelegate {
public:
    using QObject::QObject;
    // Starts with one empty section so numbered() can append straight to sections[0]; assigning {}
    // instead leaves the table with zero sections.
    QList<QStringList> sections{{}};
    QString identifier = QStringLiteral("cell");
    // Counts only cells built because the reuse queue gave nothing back, while cellRequests counts
    // every cell the table asked for, so comparing the two shows how much reuse happened.
    int cellsMade = 0;
    int cellRequests = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;
    // The four hooks are optional; when one is unset, the matching delegate method falls back to
    // automaticDimension or to no header view.
    std::function<float(IndexPath)> rowHeight;
    std::function<View*(int)> header;
    std::function<float(int)> headerHeight;
    std::function<void(TableViewCell*, IndexPath)> fill;

    // Builds one section holding "row 0" up to "row count-1"; the QObject parent deletes the
    // object, and a null parent leaves deleting it to the caller.
    static Rows* numbered(int count, QObject* parent)
    {
        auto* rows = new Rows(parent);
        for (int i = 0; i < count; ++i)
            rows->sections[0] << QStringLiteral("row %1").arg(i);
        return rows;
    }

    int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView*, int section) override { return int(sections.value(section).size()); }
    // Tries the reuse queue first and builds a new cell only when it is empty, so cellsMade grows
    // only while the table has too few cells. The text is set on every call because a reused cell
    // still carries the text of the row it showed before.
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        ++cellRequests;
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = new TableViewCell(TableViewCellStyle::Default, identifier);
            ++cellsMade;
        }
        cell->textLabel()->setText(sections[path.section][path.row]);
        // Runs after the text is set, so a test can add subviews or change the data while the
        // table is in the middle of asking for a cell.
        if (fill)
            fill(cell, path);
        return cell;
    }
    float heightForRowAtIndexPath(TableView*, const IndexPath& path) override
    {
        // With no hook the table picks the height itself; the tests below expect 44 points per row
        // from that.
        return rowHeight ? rowHeight(path) : automaticDimension;
    }
    View* viewForHeaderInSection(TableView*, int section) override { return header ? header(section) : nullptr; }
    float heightForHeaderInSection(TableView*, int section) override
    {
        // With no hook the header takes the view's own height (50 below), the 22-point title
        // height, or 0 when there is neither a view nor a title.
        return headerHeight ? headerHeight(section) : automaticDimension;
    }
    // Both lists keep the order of the calls, so a test can compare the exact sequence of
    // selections and deselections.
    void didSelectRowAtIndexPath(TableView*, const IndexPath& path) override { selected << path; }
    void didDeselectRowAtIndexPath(TableView*, const IndexPath& path) override { deselected << path; }
};

// Keeps the order visibleCells() gives, which the tests read as top to bottom when they check
// first() and last().
QStringList shownTexts(TableView* table)
{
    QStringList texts;
    for (TableViewCell* cell : table->visibleCells())
        texts << cell->textLabel()->text();
    return texts;
}

// Where a view lies in the window (what the user sees), as a frame in points.
Rect onScreen(View* view)
{
    // Maps the view's own origin into window coordinates, so any scroll offset and pinned header
    // placement is already applied; width and height are the view's own size.
    const QPoint p = view->mapTo(view->window(), QPoint(0, 0));
    return {float(p.x()), float(p.y()), float(view->width()), float(view->height())};
}

class TableViewTest : public AppTest {
protected:
    // Rows serves as both data source and delegate. The default frame is 320 by 568, which the row
    // counts below rely on (568 / 44 gives 13 rows touching the screen). processEvents lets the
    // table lay out and request its cells before the test reads them.
    TableView* makeTable(Rows* rows, Rect frame = {0, 0, 320, 568})
    {
        auto* table = new TableView(frame);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window()->addSubview(table);
        processEvents();
        return table;
    }
    // Parent of the Rows objects and of the button targets, so they are deleted together with the
    // fixture.
    QObject owner;
};

}  // namespace

// The harness's drag: the cell that took the press may scroll out during the drag, into the
// reuse queue or (without an identifier) off the table for good; the lift still reaches it.
TEST_F(TableViewTest, ADragThatScrollsThePressedCellAwayEndsWithoutHarm)
{
    // Runs once with a reuse identifier and once with an empty one, covering the case where a cell
    // that scrolls out is queued and the case where it leaves the table.
    for (const char* identifier : {"cell", ""}) {
        SCOPED_TRACE(identifier);
        Rows* rows = Rows::numbered(100, &owner);
        rows->identifier = QString::fromLatin1(identifier);
        TableView* table = makeTable(rows);
        // A QPointer turns null if the cell is deleted during the drag, rather than dangling.
        QPointer<TableViewCell> pressed = table->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(pressed);
        // Moving the finger up by 400 points raises the offset by 400; row 0 covers 0 to 44, so it
        // leaves the screen before the lift.
        dragTap(pressed, 0, -400);
        EXPECT_EQ(table->contentOffset().y, 400);
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr) << "the pressed row scrolled out";
        EXPECT_TRUE(rows->selected.isEmpty());
        for (TableViewCell* cell : table->visibleCells())
            EXPECT_FALSE(cell->isHighlighted() || cell->isSelected());
        // Deletes the table and flushes pending events before the next pass builds a new table in
        // the same window.
        delete table;
        processEvents();
    }
}

TEST_F(TableViewTest, AThousandRowsMakeOnlyAScreenfulOfCellsAndReuseThemWhileScrolling)
{
    Rows* rows = Rows::numbered(1000, &owner);
    TableView* table = makeTable(rows);

    // 568 / 44: rows 0 to 12 touch the screen.
    EXPECT_EQ(table->visibleCells().size(), 13);
    // Row 12 covers 528 to 572 and still overlaps the 568-point frame, so 13 cells are needed and
    // none are reused yet.
    EXPECT_EQ(rows->cellsMade, 13);
    EXPECT_EQ(shownTexts(table).first(), "row 0");
    EXPECT_EQ(shownTexts(table).last(), "row 12");
    // 1000 rows of 44 points each.
    EXPECT_EQ(table->contentSize().height, 44000);

    // 4400 / 44 is exactly 100, so row 100 sits flush with the top; rows 100 to 112 fill the 568
    // points.
    table->setContentOffset({0, 4400});
    EXPECT_EQ(shownTexts(table).first(), "row 100");
    EXPECT_EQ(shownTexts(table).size(), 13);
    EXPECT_EQ(onScreen(table->cellForRowAtIndexPath({0, 100})).y, 0);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);

    // A finger drag up by 220 points moves five rows further.
    dragTap(table, 0, -220);
    // 4400 + 220 = 4620, and 4620 / 44 = 105, so row 105 is now at the top.
    EXPECT_EQ(table->contentOffset().y, 4620);
    EXPECT_EQ(shownTexts(table).first(), "row 105");

    table->scrollToRowAtIndexPath({0, 999}, TableViewScrollPosition::Bottom, false);
    // The bottom position puts the row's end on the table's lower edge: 44000 − 568 = 43432, the
    // largest offset the content allows.
    EXPECT_EQ(table->contentOffset().y, 44000 - 568);
    EXPECT_EQ(shownTexts(table).last(), "row 999");
    // Row 999 starts at 43956; 43956 − 43432 = 524, which is 568 − 44.
    EXPECT_EQ(onScreen(table->cellForRowAtIndexPath({0, 999})).y, 568 - 44);

    // Every row shown so far came from the thirteen cells (plus one for a row straddling
    // both edges at some offset).
    EXPECT_LE(rows->cellsMade, 14);
    // The first screen, the screen at offset 4400, the drag and the jump to the end together ask
    // for far more than 40 cells.
    EXPECT_GT(rows->cellRequests, 40);
    // Each cell built is either on screen or waiting in the queue.
    EXPECT_EQ(table->visibleCells().size() + table->reusableCellCount(), rows->cellsMade);
}

TEST_F(TableViewTest, DequeueGivesCellsOfTheAskedIdentifierOnlyAndFactoriesFillEmptyQueues)
{
    Rows* rows = Rows::numbered(30, &owner);
    TableView* table = makeTable(rows);
    // Scrolls past the first twenty rows so the cells that left the screen are waiting in the
    // queue.
    table->setContentOffset({0, 44 * 20});
    ASSERT_GT(table->reusableCellCount(), 0);

    // An identifier with nothing queued and no registered factory gives null.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("other"), nullptr);
    TableViewCell* reused = table->dequeueReusableCellWithIdentifier("cell");
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->reuseIdentifier(), "cell");
    // A queued cell comes back unselected, whatever state it had on screen.
    EXPECT_FALSE(reused->isSelected());

    class Special : public TableViewCell {};
    // Once a factory is registered, dequeuing from an empty queue builds a cell with it and gives
    // the cell the asked identifier, even though Special is constructed without one.
    table->registerCellFactory("special", [] { return new Special(); });
    TableViewCell* made = table->dequeueReusableCellWithIdentifier("special");
    ASSERT_NE(dynamic_cast<Special*>(made), nullptr);
    EXPECT_EQ(made->reuseIdentifier(), "special");
    // A dequeued cell never added to the table belongs to the test, so it deletes the cell itself.
    delete made;
}

TEST_F(TableViewTest, RowsOfDifferentHeightsAndSectionHeadersAreLaidOutInOrder)
{
    auto* rows = new Rows(&owner);
    rows->sections = {{"a0", "a1"}, {"b0"}, {"c0", "c1", "c2"}};
    // Section 2 rows are 100 points tall; the others take the automatic 44.
    rows->rowHeight = [](IndexPath p) { return p.section == 2 ? 100.0f : TableViewDelegate::automaticDimension; };
    QList<QPointer<View>> headers;
    // headers collects every header view handed out, including those made again by a later reload;
    // section 1 gets none, so its header height is 0.
    rows->header = [&](int section) -> View* {
        if (section == 1)
            return nullptr;  // no header at all
        auto* v = new View(Rect{0, 0, 10, section == 0 ? 30.0f : 50.0f});
        v->setTag(100 + section);
        headers << v;
        return v;
    };
    TableView* table = makeTable(rows);

    // Header 0 (30) a0 a1 (44 each) | b0 | header 2 (50, the view's own height) c0..c2 (100 each)
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y, 30);
    // 30 for header 0 plus two 44-point rows gives 118; section 1 has no header, so b0 starts
    // right there.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y, 118);
    EXPECT_EQ(table->rectForHeaderInSection(1).height, 0);
    // 118 + 44 = 162. The header's width is stretched to the table's 320 while its own height of
    // 50 is kept.
    EXPECT_EQ(table->rectForHeaderInSection(2), (Rect{0, 162, 320, 50}));
    // The rows start at 162 + 50 = 212, so c2 starts at 212 + 2 × 100 = 412 and ends at 512, the
    // content height.
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 2}), (Rect{0, 412, 320, 100}));
    EXPECT_EQ(table->contentSize().height, 512);
    ASSERT_EQ(headers.size(), 2);
    // Header views become subviews of the table, so a search by tag finds them.
    EXPECT_EQ(table->viewWithTag(102), headers[1]);
    EXPECT_EQ(onScreen(headers[1]), (Rect{0, 162, 320, 50}));
    // y 200 falls inside header 2 (162 to 212), which belongs to no row; that gives the {-1, -1}
    // path.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 200}), (IndexPath{-1, -1}));  // on header 2
    // y 220 falls in c0, which covers 212 to 312.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 220}), (IndexPath{2, 0}));

    // A header stays at the top while its section passes under it, then the section's end
    // pushes it up.
    table->setFrame({0, 0, 320, 200});
    // At offset 50 section 0 (0 to 118) still fills the top, so header 0 is pinned at y 0, while
    // header 2 simply scrolls to 162 − 50.
    table->setContentOffset({0, 50});
    EXPECT_EQ(onScreen(headers[0]).y, 0);
    EXPECT_EQ(onScreen(headers[1]).y, 162 - 50);
    table->setContentOffset({0, 100});
    // At offset 100 header 0 would overlap section 1, so its bottom is held at 118: it sits at 88
    // in the content, −12 on screen.
    EXPECT_EQ(onScreen(headers[0]).y, 118 - 30 - 100);
    // Offset 300 lies inside section 2 (162 to 512), so header 2 is pinned at the top.
    table->setContentOffset({0, 300});
    EXPECT_EQ(onScreen(headers[1]).y, 0);
    // The header lies above the rows passing under it.
    EXPECT_EQ(window()->childAt(100, 10), headers[1]);

    // The delegate's header heights win over the views' own.
    rows->headerHeight = [](int section) { return section == 1 ? 0.0f : 20.0f; };
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y, 20);
    EXPECT_EQ(table->rectForHeaderInSection(2).height, 20);
    // The reload asked for header views again, so the newest entry is the new header for section
    // 2, sized to 20 rather than to its own 50.
    EXPECT_EQ(headers.last()->frame().height, 20);
    // Header views not given again leave the table (a search by tag no longer finds them).
    EXPECT_EQ(table->viewWithTag(102), headers.last());
    // The section 2 header from the first load still exists but has been taken out of the table.
    EXPECT_TRUE(headers[1] && !headers[1]->parent());
}

TEST_F(TableViewTest, TitleHeadersAppearWhenTheDelegateGivesNoView)
{
    class Titled : public Rows {
    public:
        // An empty title gives section 0 no header at all; "B" gives section 1 a header made by
        // the table.
        QString titleForHeaderInSection(TableView*, int section) override { return section ? "B" : ""; }
    };
    // Titled has only a default constructor, so it is given to owner afterwards.
    auto* rows = new Titled();
    rows->setParent(&owner);

    rows->sections = {{"a"}, {"b"}};
    TableView* table = makeTable(rows);
    EXPECT_EQ(table->rectForHeaderInSection(0).height, 0);
    // The header made from a title is 22 points tall and holds a single label with the title.
    EXPECT_EQ(table->rectForHeaderInSection(1).height, 22);
    View* header = table->headerViewForSection(1);
    ASSERT_NE(header, nullptr);
    auto labels = header->findChildren<Label*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "B");
}

TEST_F(TableViewTest, AStillTapSelectsARowAndADragOnlyScrolls)
{
    Rows* rows = Rows::numbered(40, &owner);
    TableView* table = makeTable(rows);

    tap(table->cellForRowAtIndexPath({0, 2}));
    // The delegate hears of the tap exactly once.
    ASSERT_EQ(rows->selected, (QList<IndexPath>{{0, 2}}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

    // Tapping another row moves the selection and tells the delegate about both.
    tap(table->cellForRowAtIndexPath({0, 4}));
    EXPECT_EQ(rows->selected.last(), (IndexPath{0, 4}));
    // Moving the selection reports the old row as deselected.
    EXPECT_EQ(rows->deselected, (QList<IndexPath>{{0, 2}}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());

    table->deselectRowAtIndexPath({0, 4}, true);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 4})->isSelected());
    // The {-1, -1} path means no row is selected.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{-1, -1}));

    // A drag, however short, selects nothing and leaves no row lit.
    rows->selected.clear();
    TableViewCell* dragged = table->cellForRowAtIndexPath({0, 6});
    // Even a 1-point move counts as a drag rather than a tap.
    dragTap(dragged, 0, -1);
    dragTap(table->cellForRowAtIndexPath({0, 8}), 0, -100);
    EXPECT_TRUE(rows->selected.isEmpty());
    // The two drags add up: 1 + 100.
    EXPECT_EQ(table->contentOffset().y, 101);
    for (TableViewCell* cell : table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted() || cell->isSelected());

    // With selection off a tap does nothing.
    table->setAllowsSelection(false);
    tap(table->cellForRowAtIndexPath({0, 5}));
    EXPECT_TRUE(rows->selected.isEmpty());
}

TEST_F(TableViewTest, ATapOnAButtonInARowWorksTheButtonNotTheRow)
{
    Rows* rows = Rows::numbered(5, &owner);
    int pressed = 0;
    // Reused cells already hold the tagged button, so returning early keeps each cell at one
    // button.
    rows->fill = [&](TableViewCell* cell, IndexPath) {
        if (cell->contentView()->viewWithTag(7))
            return;
        auto* button = new Button(Rect{200, 5, 80, 34});
        button->setTag(7);
        // The lambda counts the presses through a reference to the local counter; owner is passed
        // as the target object.
        button->addTarget(&owner, [&](Control*) { ++pressed; }, ControlEvent::TouchUpInside);
        cell->contentView()->addSubview(button);
    };
    TableView* table = makeTable(rows);
    // Taps the subview tagged 7 inside row 1, so the press lands on the button rather than on the
    // row.
    tapTag(table->cellForRowAtIndexPath({0, 1}), 7);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(rows->selected.isEmpty());

    // The rest of the row still selects it.
    tapAt(window(), {50, 44 + 22});
    EXPECT_EQ(rows->selected, (QList<IndexPath>{{0, 1}}));
}

TEST_F(TableViewTest, SeparatorsAreDrawnOnlyWhenTurnedOn)
{
    Rows* rows = Rows::numbered(3, &owner);
    TableView* table = makeTable(rows);
    // Samples x 160, y 43, the last pixel line of row 0, after processing events so that any
    // pending repaint is done first.
    auto pixelAtFootOfRow0 = [&] {
        processEvents();
        const QImage image = window()->grab().toImage();
        return QColor(image.pixel(160, 43));
    };
    EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::SingleLine);
    EXPECT_EQ(pixelAtFootOfRow0(), table->separatorColor());
    // Inset from the left as on the phone.
    EXPECT_EQ(QColor(window()->grab().toImage().pixel(5, 43)), QColor(Qt::white));

    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    EXPECT_EQ(pixelAtFootOfRow0(), QColor(Qt::white));
    // The cells follow the table's style rather than drawing their own line.
    for (TableViewCell* cell : table->visibleCells())
        EXPECT_FALSE(cell->showsSeparator());

    // Cells made or reused later follow the table's style too.
    table->reloadData();
    EXPECT_EQ(pixelAtFootOfRow0(), QColor(Qt::white));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    // The new color shows on the next paint without a reload.
    table->setSeparatorColor(Qt::red);
    EXPECT_EQ(pixelAtFootOfRow0(), QColor(Qt::red));
}

TEST_F(TableViewTest, ReloadDataShowsTheNewRowsAndKeepsTheOffsetInsideTheContent)
{
    Rows* rows = Rows::numbered(100, &owner);
    TableView* table = makeTable(rows);
    // 2200 / 44 puts row 50 at the top, so the first visible cell is row 50.
    table->setContentOffset({0, 44 * 50});
    tap(table->visibleCells().first());
    ASSERT_EQ(rows->selected.size(), 1);

    rows->sections = {{"甲", "乙", "丙"}};
    // Before reloading, the table still shows what it was given.
    EXPECT_EQ(shownTexts(table).first(), "row 50");
    table->reloadData();
    // Three rows take 132 points, less than the 568-point frame, so the only offset left inside
    // the content is 0.
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(shownTexts(table), (QStringList{"甲", "乙", "丙"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{-1, -1}));
    for (TableViewCell* cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected());

    // An empty list, unlike the initial {{}}, gives zero sections.
    rows->sections = {};
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().isEmpty());
    EXPECT_EQ(table->numberOfSections(), 0);

    // Asking for the rows again from inside a data-source call is done after that call.
    rows->sections = {{"x", "y"}};
    bool reloadedInside = false;
    // The first cell request changes the data and reloads from inside the data-source call; the
    // table must finish that call and then load again, ending up with the "z" row alone.
    rows->fill = [&](TableViewCell*, IndexPath) {
        if (!reloadedInside) {
            reloadedInside = true;
            rows->sections = {{"z"}};
            table->reloadData();
        }
    };
    table->reloadData();
    EXPECT_EQ(shownTexts(table), QStringList{"z"});
}

TEST_F(TableViewTest, TableHeaderAndFooterViewsFrameTheRows)
{
    Rows* rows = Rows::numbered(3, &owner);
    TableView* table = makeTable(rows);
    auto* header = new Label(Rect{0, 0, 100, 60});
    auto* footer = new Label(Rect{0, 0, 100, 40});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    // The header keeps its own height of 60 but is stretched to the table's width.
    EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 60}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y, 60);
    // The footer follows the three 44-point rows: 60 + 132 = 192.
    EXPECT_EQ(footer->frame(), (Rect{0, 60 + 3 * 44, 320, 40}));
    EXPECT_EQ(table->contentSize().height, 60 + 3 * 44 + 40);
    EXPECT_EQ(onScreen(table->cellForRowAtIndexPath({0, 0})).y, 60);
}

TEST_F(TableViewTest, ATableOutlivesADataSourceThatWentAway)
{
    // No parent, so the test itself can delete the data source while the table still points at it.
    auto* rows = Rows::numbered(10, nullptr);
    TableView* table = makeTable(rows);
    // Ten 44-point rows take 440 points and all fit in the 568-point frame.
    EXPECT_EQ(table->visibleCells().size(), 10);
    delete rows;
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().isEmpty());
    // The tap has no expectation of its own; the test passes as long as it completes after the
    // data source was deleted.
    tapAt(window(), {100, 20});
}

// ---- Scroll views ------------------------------------------------------------------

namespace {

// Records the vertical offset at each drag and scroll callback so the tests can check both the
// overshoot and the resting place.
class ScrollRecorder : public ScrollViewDelegate {
public:
    QList<float> scrolledTo;
    QList<float> endedDraggingAt;
    int pagesSettled = 0;
    ScrollView* view = nullptr;
    void scrollViewDidScroll(ScrollView* s) override { scrolledTo << s->contentOffset().y; }
    void scrollViewDidEndDragging(ScrollView* s, bool) override { endedDraggingAt << s->contentOffset().y; }
    // Counts every end of deceleration, not only the ends that land on a new page.
    void scrollViewDidEndDecelerating(ScrollView*) override { ++pagesSettled; }
};

class ScrollViewTest : public AppTest {};

}  // namespace

TEST_F(ScrollViewTest, SubviewsScrollWithTheContentAndDragsStopAtTheEdges)
{
    auto* scroll = new ScrollView(Rect{0, 100, 320, 200});
    window()->addSubview(scroll);
    // The frame is in content coordinates: y 120 in the content puts the button at 100 + 120 = 220
    // in the window.
    auto* child = new Button(Rect{10, 120, 100, 40});
    child->setTag(5);
    scroll->addSubview(child);
    scroll->setContentSize({320, 600});
    ScrollRecorder recorder;
    scroll->setDelegate(&recorder);
    processEvents();

    EXPECT_EQ(scroll->viewWithTag(5), child);
    EXPECT_EQ(child->frame(), (Rect{10, 120, 100, 40}));
    EXPECT_EQ(onScreen(child).y, 220);

    scroll->setContentOffset({0, 50});
    EXPECT_EQ(onScreen(child).y, 170);
    EXPECT_EQ(child->frame().y, 120);  // frames stay in content coordinates
    // Setting the offset in code calls scrollViewDidScroll once.
    EXPECT_EQ(recorder.scrolledTo, QList<float>{50});

    // Dragging the button scrolls and does not press it.
    int pressed = 0;
    child->addTarget(nullptr, [&](Control*) { ++pressed; }, ControlEvent::TouchUpInside);
    // 50 + 30 = 80; a drag that starts on the button moves the content and does not press it.
    dragTap(child, 0, -30);
    EXPECT_EQ(scroll->contentOffset().y, 80);
    EXPECT_EQ(pressed, 0);
    tap(child);
    EXPECT_EQ(pressed, 1);

    // Past the end the content follows the finger half-way, then settles on release.
    recorder.endedDraggingAt.clear();
    // The largest offset is 600 − 200 = 400. The drag aims at 480, so at the lift the content has
    // overshot past 400 and then settles at 400.
    dragTap(scroll, 0, -400);
    EXPECT_EQ(scroll->contentOffset().y, 400);
    ASSERT_EQ(recorder.endedDraggingAt.size(), 1);
    EXPECT_GT(recorder.endedDraggingAt[0], 400);
    // Dragging down 600 from 400 passes the top by 200, so the content overshoots below 0 before
    // settling at 0.
    dragTap(scroll, 0, 600);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_LT(recorder.endedDraggingAt.last(), 0);

    // With bouncing off, the drag is held at the edge, so it ends at exactly 0.
    scroll->setBounces(false);
    dragTap(scroll, 0, 50);
    EXPECT_EQ(recorder.endedDraggingAt.last(), 0);

    scroll->setScrollEnabled(false);
    dragTap(scroll, 0, -50);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

// The content is 3000 points tall in a 200-point frame, leaving plenty of room to glide.
TEST_F(ScrollViewTest, AQuickDragGlidesOnWithTheIndicatorAndATouchStopsIt)
{
    auto* scroll = new ScrollView(Rect{0, 100, 320, 200});
    window()->addSubview(scroll);
    scroll->setContentSize({320, 3000});
    processEvents();
    ScrollIndicator* indicator = scroll->verticalIndicator();
    ASSERT_NE(indicator, nullptr);
    // An offset set by code shows no indicator.
    scroll->setContentOffset({0, 10});
    EXPECT_FALSE(indicator->isVisible());

    // Four moves 16 ms apart, each a quarter of the distance; the lift comes when the Finger goes
    // out of scope, so the movement is fast at release.
    auto flick = [&](float distance) {
        Finger finger(scroll);
        for (int step = 1; step <= 4; ++step) {
            advance(16);
            finger.moveTo(0, distance * float(step) / 4);
        }
    };
    flick(-120);
    const float released = scroll->contentOffset().y;
    // 10 from the earlier code offset plus the 120 dragged.
    EXPECT_EQ(released, 130);
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_TRUE(indicator->isVisible());
    // The indicator is a thin bar (at most 4 points wide) near the right edge, at x 314 or more.
    EXPECT_LE(indicator->width(), 4);
    EXPECT_GE(indicator->x(), 320 - 6);
    advance(200);
    const float gliding = scroll->contentOffset().y;
    EXPECT_GT(gliding, released + 50);
    // A finger put down stops the glide where it is; lifted still, it is a tap.
    {
        Finger finger(scroll);
        advance(100);
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_EQ(scroll->contentOffset().y, gliding);
    }
    advance(3000);
    EXPECT_EQ(scroll->contentOffset().y, gliding);
    EXPECT_FALSE(indicator->isVisible()) << "hidden once the content rests";

    // A glide stops at the edge; a slow drag does not glide.
    flick(1000);
    advance(3000);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    {
        Finger finger(scroll);
        advance(16);
        finger.moveTo(0, -40);
        advance(500);
    }
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset().y, 40);
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheContent)
{
    auto* scroll = new ScrollView(Rect{0, 0, 320, 200});
    window()->addSubview(scroll);
    scroll->setContentSize({320, 300});
    processEvents();
    // Qt reports 120 units of angleDelta per wheel notch; a negative value turns the wheel toward
    // the user, which scrolls the content down.
    auto wheel = [&](int notches) {
        const QPointF at(100, 100);
        QWheelEvent event(at, scroll->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll, &event);
    };
    wheel(-1);
    // One notch moves the content by 40 points.
    EXPECT_EQ(scroll->contentOffset().y, 40);
    wheel(-5);
    // Five more notches would reach 240, but the content allows at most 300 − 200 = 100.
    EXPECT_EQ(scroll->contentOffset().y, 100);
    wheel(10);
    // Ten notches up would pass the top and stop at 0.
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, PagingSettlesOnAWholePage)
{
    auto* scroll = new ScrollView(Rect{0, 0, 320, 150});
    window()->addSubview(scroll);
    scroll->setContentSize({320 * 3, 150});
    scroll->setPagingEnabled(true);
    ScrollRecorder recorder;
    scroll->setDelegate(&recorder);
    processEvents();

    // Each drag starts from where the previous one left the content, so the cases depend on their
    // order. With 320-point pages, a fifth of the width is 64 points.
    const struct {
        float dx;
        float page;
    } cases[] = {
        {-40, 0},   // too short: back to the page it started on
        {-100, 1},  // a fifth of the width or more: the next page
        {-300, 2},
        {-300, 2},  // no page after the last
        {150, 1},
        {40, 1},
    };
    for (const auto& c : cases) {
        dragTap(scroll, c.dx, 0);
        EXPECT_EQ(scroll->contentOffset().x, c.page * 320) << "drag by " << c.dx;
        EXPECT_EQ(scroll->contentOffset().y, 0);
    }
    // Each of the six drags settles once, including those that return to the page they started on.
    EXPECT_EQ(recorder.pagesSettled, 6);
}

// ---- Loaded from view files ----------------------------------------------------------

TEST_F(ScrollViewTest, ViewFilesMakeScrollViewsTablesAndTextInputsWithTheirAttributes)
{
    // The directory and the file written into it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("Form.view");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Indentation nests the elements: the label belongs to the scroll view, and the rest belong to
    // the root view.
    file.write(R"(view frame=0,0,320,568
  scrollview frame=0,0,320,200 contentSize=640,200 paging showsIndicators=false tag=1
    label frame=330,10,100,20 text="第二页" tag=2
  tableview frame=0,200,320,200 rowHeight=30 separator=none allowsSelection=false tag=3
  textfield frame=10,420,300,30 placeholder="请输入您的用户名" secure borderStyle=roundedRect keyboard=number returnKey=next font=14 color=#333333 tag=4
  textview frame=10,460,300,60 text="亲" editable=false color=#868686 tag=5
  tableviewcell frame=0,0,320,44 reuseIdentifier=cell selectionStyle=none accessory=disclosureIndicator tag=6
)");
    file.close();
    // Gives null when the file cannot be read or parsed, and lastError() then explains why.
    View* root = ViewLoader::loadFile(path);
    ASSERT_NE(root, nullptr) << ViewLoader::lastError().toStdString();
    window()->addSubview(root);
    processEvents();

    auto* scroll = root->viewWithTag<ScrollView>(1);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_EQ(scroll->contentSize(), (Size{640, 200}));
    View* page2 = root->viewWithTag(2);
    // Children of a scroll view go into its content view, so they scroll with the content.
    EXPECT_EQ(page2->superview(), scroll->contentView());
    // 100 points is more than a fifth of 320, so paging moves on to page 2, at offset 320; the
    // label at x 330 then appears at x 10.
    dragTap(scroll, -100, 0);
    EXPECT_EQ(onScreen(page2).x, 10);

    auto* table = root->viewWithTag<TableView>(3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowHeight(), 30);
    EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::None);
    EXPECT_FALSE(table->allowsSelection());

    auto* field = root->viewWithTag<TextField>(4);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholder(), QStringLiteral("请输入您的用户名"));
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->borderStyle(), TextBorderStyle::RoundedRect);
    // In the file, keyboard=number stands for the NumberPad type.
    EXPECT_EQ(field->keyboardType(), KeyboardType::NumberPad);
    EXPECT_EQ(field->returnKeyType(), ReturnKeyType::Next);
    EXPECT_EQ(field->textColor(), QColor("#333333"));

    auto* box = root->viewWithTag<TextView>(5);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("亲"));
    EXPECT_FALSE(box->isEditable());

    // A cell can stand in a view file on its own, outside any table.
    auto* cell = root->viewWithTag<TableViewCell>(6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
}
