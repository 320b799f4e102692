// Cost of the complaint list with answers of 100, 1,000 and 10,000 exam complaints of mixed text
// lengths (the list keeps the first KTMyComplaintViewController::kMaxRows of them):
// a tab press (the list shown again at once, then asked for again and the answer shown), and
// a full scroll from the first row to the last inside the event loop, each row filled from its
// record as it comes into view. The records reach the screen as they do in the application:
// from the stand-in, through its list request.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/views/Button.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/Scheduler.h"
#include "schools/KTConplaintModel.h"
#include "schools/KTMyComplaintViewController.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <algorithm>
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
        while (screen->testArray().size() < shownRows(count) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        table = screen->view()->findChild<ui::TableView*>();
    }

    // The rows an answer of `count` complaints gives.
    static int shownRows(int count) { return std::min(count, KTMyComplaintViewController::kMaxRows); }

    standin::ServiceStandin standin;
    ui::Window window;
    ui::NavigationController* nav = nullptr;
    KTMyComplaintViewController* screen = nullptr;
    ui::TableView* table = nullptr;
};

bool arrived(benchmark::State& state, const ComplaintScreen& list, int count)
{
    if (list.table && list.screen->testArray().size() == ComplaintScreen::shownRows(count))
        return true;
    state.SkipWithError("the list did not arrive");
    return false;
}

// A press on the exam tab, the one shown: the frame of the press (the table shows the tab's
// list again) and the frame in which the answer to the request it sent arrives and is shown.
void BM_ComplaintTabPress(benchmark::State& state)
{
    const int count = int(state.range(0));
    ComplaintScreen list(count);
    if (!arrived(state, list, count))
        return;
    auto* tab = list.screen->outlet<ui::Button>(QStringLiteral("kaoshiButton"));
    if (!tab) {
        state.SkipWithError("no exam tab");
        return;
    }
    FrameTimes press;
    FrameTimes answer;
    for (auto _ : state) {
        const auto* shown = list.screen->testArray().constData();
        QElapsedTimer waited;
        press.runOnce([&] { tab->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); });
        // Turns until the answer has replaced the list: the worst of them is the one that read
        // the answer and showed it.
        waited.start();
        answer.run([&] { return list.screen->testArray().constData() == shown && waited.elapsed() < 10000; });
        if (list.screen->testArray().constData() == shown) {
            state.SkipWithError("the answer did not arrive");
            break;
        }
    }
    press.report(state, ComplaintScreen::shownRows(count));
    answer.report(state, ComplaintScreen::shownRows(count), "answer_");
}
BENCHMARK(BM_ComplaintTabPress)->Apply(listSizes)->Unit(benchmark::kMillisecond);

// The whole list, top to bottom and back, 40 points per frame.
void BM_ComplaintListScroll(benchmark::State& state)
{
    const int count = int(state.range(0));
    ComplaintScreen list(count);
    if (!arrived(state, list, count))
        return;
    scrollEveryIteration(state, *list.table, 40, ComplaintScreen::shownRows(count));
}
BENCHMARK(BM_ComplaintListScroll)->Apply(listSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // A private home folder: the archived user record is written there.
    ui::test::prepareProcess();
    return runBenchmarksInApplication(argc, argv);
}
