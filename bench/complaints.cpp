// Cost of the complaint list with 1,000 exam complaints of mixed text lengths: the row heights
// (each one measures its text) and a full scroll from the first row to the last, each row
// filled from its record as it comes into view. The records reach the screen as they do in
// the application: from the stand-in, through its list request.
#include "BenchApplication.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/Scheduler.h"
#include "schools/KTMyComplaintViewController.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <benchmark/benchmark.h>

namespace {

QJsonArray complaints(int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i) {
        // One to about six lines of text.
        const QString text = QString(5 + (i * 37) % 110, QChar(0x6392 + i % 7));
        records.append(QJsonObject{{"id", QString::number(i)}, {"complaint_desc", text},
                                   {"complaint_time", "2015-06-12 15:32:08"}, {"examgroundname", "郫都科目二考场"},
                                   {"kscx", "C1"}, {"ksrq", "2015-06-10"}, {"zt", QString::number(1 + i % 4)}});
    }
    return records;
}

// The list screen in a window, its exam tab holding `count` complaints.
struct ComplaintScreen {
    explicit ComplaintScreen(int count) : standin(QString())
    {
        standin.start(0);
        ServiceConfig::setBaseURL(standin.baseUrl());
        const QJsonArray records = complaints(count);
        standin.setHandler(QStringLiteral("KRQM30130"), [records](const standin::Request&) {
            return standin::Reply::answer(QStringLiteral("1"), QString(), records);
        });
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setObj_UserInfo(KTUserInfo::withAnswer(QJsonObject{{"uid", "xueyuan01"}}));
        session->setIsLogin(true);
        auto user = std::make_shared<QMUserModel>();
        user->setUid(QStringLiteral("xueyuan01"));
        QMBaseTool::saveUserInfo(user);

        window.makeKeyAndVisible();
        screen = qobject_cast<KTMyComplaintViewController*>(
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateViewControllerWithIdentifier(QStringLiteral("KTMyComplaintViewController")));
        nav = new ui::NavigationController(screen);
        window.setRootViewController(nav);
        QElapsedTimer waited;
        waited.start();
        while (screen->testArray().size() < count && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        table = screen->view()->findChild<ui::TableView*>();
    }

    standin::ServiceStandin standin;
    ui::Window window;
    ui::NavigationController* nav = nullptr;
    KTMyComplaintViewController* screen = nullptr;
    ui::TableView* table = nullptr;
};

void BM_ComplaintHeights(benchmark::State& state)
{
    ComplaintScreen list(1000);
    if (!list.table || list.screen->testArray().size() != 1000) {
        state.SkipWithError("the list did not arrive");
        return;
    }
    for (auto _ : state) {
        float total = 0;
        for (int row = 0; row < 1000; ++row)
            total += list.screen->heightForRowAtIndexPath(list.table, {0, row});
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ComplaintHeights)->Unit(benchmark::kMillisecond);

// The whole list, top to bottom, in steps of 40 points (a reload measures every row first).
void BM_ComplaintListReloadAndScroll(benchmark::State& state)
{
    ComplaintScreen list(1000);
    if (!list.table || list.screen->testArray().size() != 1000) {
        state.SkipWithError("the list did not arrive");
        return;
    }
    for (auto _ : state) {
        list.table->reloadData();
        const float end = list.table->contentSize().height - list.table->frame().height;
        for (float y = 0; y <= end; y += 40)
            list.table->setContentOffset({0, y});
        list.table->setContentOffset({0, 0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ComplaintListReloadAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // A private home folder: the archived user record is written there.
    ui::test::prepareProcess();
    return runBenchmarksInApplication(argc, argv);
}
