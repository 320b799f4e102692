// Cost of the notifications list growing page by page inside the event loop: the screen asks
// an in-process stand-in for pages of 10 notices each (every notice with content), and each
// page is appended and the table reloaded, until the list holds 100, 1,000 or 10,000 rows;
// then the whole list is scrolled from its first row to its last, 40 points per frame.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "account/KTNotificationViewController.h"
#include "core/ServiceConfig.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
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

void BM_NotificationsPageByPage(benchmark::State& state)
{
    const qsizetype target = state.range(0);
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
    FrameTimes pages;
    FrameTimes scroll;
    for (auto _ : state) {
        auto* screen = qobject_cast<KTNotificationViewController*>(
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateViewControllerWithIdentifier(QStringLiteral("KTNotificationViewController")));
        window.setRootViewController(screen);
        // The first page is asked for on entry; each further page by a load-more once the one
        // before has arrived.
        qsizetype shown = 0;
        QElapsedTimer waiting;
        waiting.start();
        pages.run([&] {
            const qsizetype rows = screen->arr_DataSource().size();
            if (rows >= target)
                return false;
            if (rows > shown) {
                shown = rows;
                waiting.start();
                screen->beginLoadMoreRefreshing();
            }
            return waiting.elapsed() < 10000;
        });
        if (screen->arr_DataSource().size() < target) {
            state.SkipWithError("a page did not arrive");
            break;
        }
        if (auto* table = screen->view()->findChild<ui::TableView*>())
            scrollEndToEnd(scroll, *table, 40);
        window.setRootViewController(nullptr);
        screen->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ServiceConfig::resetBaseURL();
    pages.report(state, double(target), "page_");
    scroll.report(state, double(target));
}
BENCHMARK(BM_NotificationsPageByPage)->Apply(listSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
