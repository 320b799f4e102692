#pragma once
// The exam screens against the in-process stand-in, with a signed-in learner.
#include "SchoolsFixture.h"

#include "schools/ExamCommentViewController.h"
#include "schools/ExamListViewController.h"
#include "schools/ExamPlanViewController.h"
#include "schools/MapShowSchoolViewController.h"
#include "schools/MyExamViewController.h"
#include "standin/DemoExams.h"

#include <QWidget>

namespace exams_test {

using namespace schools_test;

class ExamsTest : public SchoolsTest {
protected:
    // A screen made from the storyboard, not yet shown.
    template <class Screen> Screen* make(const QString& identifier)
    {
        auto* screen = qobject_cast<Screen*>(board()->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString();
        return screen;
    }
    // A stack of a plain opener and these screens, the last one on top (and appearing).
    void stack(const QList<ui::ViewController*>& screens)
    {
        opener = new ui::ViewController();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        QList<ui::ViewController*> all{opener};
        all << screens;
        nav->setViewControllers(all, false);
        ui::test::processEvents();
    }
    // Waits until the answers to the requests sent so far have been handled.
    void waitAnswered()
    {
        ASSERT_TRUE(ui::test::waitForIdle());
        ui::test::advance(1);
    }
    // Runs a push or pop animation to its end.
    static void animate() { ui::test::advance(1000); }

    static ui::TableView* tableOf(ui::ViewController* screen) { return screen->view()->findChild<ui::TableView*>(); }
    // The row's cell, scrolled into view.
    static ui::TableViewCell* cellAt(ui::TableView* table, int row)
    {
        table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        return table->cellForRowAtIndexPath({0, row});
    }
    // The texts of the row's labels, in the order they were added.
    static QStringList rowTexts(ui::TableView* table, int row)
    {
        QStringList texts;
        if (ui::TableViewCell* cell = cellAt(table, row))
            for (auto* label : cell->contentView()->findChildren<ui::Label*>(Qt::FindDirectChildrenOnly))
                texts << label->text();
        return texts;
    }
    // The row's "预约考试" button, or nullptr.
    static ui::Button* bookButton(ui::TableView* table, int row)
    {
        ui::TableViewCell* cell = cellAt(table, row);
        if (!cell)
            return nullptr;
        return ui::test::buttonTitled(cell->contentView(), QStringLiteral("预约考试"));
    }
    // A tap at a point of the row (in the row's own points), as a finger would.
    void tapRowAt(ui::TableView* table, int row, float x, float y)
    {
        ui::TableViewCell* cell = cellAt(table, row);
        ASSERT_NE(cell, nullptr);
        const QPoint p = cell->mapTo(window(), QPoint(int(x), int(y)));
        ui::test::tapAt(window(), {float(p.x()), float(p.y())});
    }
    // The request codes the stand-in received, oldest first, among these.
    QStringList codesAmong(const QStringList& codes) const
    {
        QStringList seen;
        for (const standin::Request& request : standin->requests())
            if (codes.contains(request.code))
                seen << request.code;
        return seen;
    }
};

}  // namespace exams_test
