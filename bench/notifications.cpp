// Cost of the notifications list growing page by page: the screen asks an in-process
// stand-in for 100 pages of 10 notices each (every notice with content), and each page is
// appended and the table reloaded, until the list holds 1,000 rows.
#include "BenchApplication.h"
#include "account/KTNotificationViewController.h"
#include "core/ServiceConfig.h"
#include "platform/lists/RefreshControl.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "standin/ServiceStandin.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QJsonArray pageOfNotices(int page)
{
    QJsonArray notices;
    for (int i = 0; i < 10; ++i)
        notices.append(QJsonObject{{"name", QStringLiteral("第%1页通知%2").arg(page).arg(i)},
                                   {"time", "2026-06-01 09:30"},
                                   {"from", "高新区天府驾校"},
                                   {"content", i % 3 ? QStringLiteral("明天训练场照常开放。")
                                                     : QStringLiteral("训练场北区明天全天封闭维修，当天预约的课时顺延，"
                                                                      "教练会电话通知调整后的时间，请保持电话畅通。")}});
    return notices;
}

// Spins the event loop until the condition holds (at most 10 seconds).
bool spinUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void BM_NotificationsPageByPageTo1000Rows(benchmark::State& state)
{
    standin::ServiceStandin server;
    server.setHandler(QStringLiteral("KRQM1015"), [](const standin::Request& request) {
        return standin::Reply::answer(QStringLiteral("1"), QString(),
                                      pageOfNotices(request.params().value(QStringLiteral("page")).toString().toInt()));
    });
    if (server.start(0) == 0) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    ServiceConfig::setBaseURL(server.baseUrl());
    ui::Window window;
    window.makeKeyAndVisible();
    for (auto _ : state) {
        auto* screen = qobject_cast<KTNotificationViewController*>(
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateViewControllerWithIdentifier(QStringLiteral("KTNotificationViewController")));
        window.setRootViewController(screen);
        // The first page is asked for on entry; each further page by a load-more.
        while (screen->arr_DataSource().size() < 1000) {
            const qsizetype rows = screen->arr_DataSource().size();
            if (rows > 0)
                screen->beginLoadMoreRefreshing();
            if (!spinUntil([&] { return screen->arr_DataSource().size() > rows; })) {
                state.SkipWithError("a page did not arrive");
                break;
            }
        }
        window.setRootViewController(nullptr);
        screen->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ServiceConfig::resetBaseURL();
}
BENCHMARK(BM_NotificationsPageByPageTo1000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
