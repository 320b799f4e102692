#pragma once
// The lesson booking screens against the in-process stand-in, signed in as a learner.
#include "app/KTSuperViewController.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "platform/data/ImageLoader.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/Clock.h"
#include "platform/views/AlertView.h"
#include "platform/views/ProgressHUD.h"
#include "standin/DemoLessons.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace lessons_test {

class LessonsTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        ui::ImageLoader::shared().clearMemoryCache();
        ui::Clock::setNow(QDateTime(QDate(2016, 3, 7), QTime(9, 30), ui::Clock::timeZone()));
        standin->setNow(ui::Clock::now());
        signIn(true);
    }

    // The learner of the 成都 demo school; `moreschool` lets him switch school.
    static void signIn(bool moreschool, const QString& school = QStringLiteral("JX028010"),
                       const QString& name = QStringLiteral("成都蜀风驾校"))
    {
        const QJsonObject record{{"uid", "xueyuan01"},
                                 {"username", "xueyuan01"},
                                 {"moreschool", moreschool ? "1" : "0"},
                                 {"userapps", QJsonArray{QJsonObject{
                                                  {"appcode", "app01_nm"}, {"schoolcode", school}, {"schoolname", name}}}}};
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setObj_UserInfo(std::shared_ptr<KTUserInfo>(KTUserInfo::withAnswer(record)));
        session->setIsLogin(true);
    }

    void useShortScreen()
    {
        ui::Screen::main().setSize({320, 480});
        window()->fitToScreen();
    }

    // The storyboard screen `identifier`, prepared by `prepare` before it loads, pushed over a
    // plain screen (so that popping it shows).
    template <class Screen>
    Screen* open(const QString& identifier, const std::function<void(Screen*)>& prepare = {})
    {
        base = new KTSuperViewController();
        nav = new ui::NavigationController(base);
        showRoot(nav);
        auto* screen = qobject_cast<Screen*>(
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString();
        if (!screen)
            return nullptr;
        if (prepare)
            prepare(screen);
        nav->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }

    // Lets answers arrive until none is on its way, the condition holds and the overlay is gone.
    static bool settle(const std::function<bool()>& condition)
    {
        const bool ok = ui::test::waitUntil([&] {
            return !ui::test::requestsInFlight() && condition()
                && ui::ProgressHUD::currentKind() != ui::ProgressHUD::Kind::Status;
        });
        ui::test::processEvents();
        ui::test::advance(400);
        return ok;
    }
    // Lets whatever is on its way arrive and be handled.
    static void quietPeriod()
    {
        EXPECT_TRUE(ui::test::waitForIdle());
        ui::test::advance(400);
    }
    // Waits until `count` requests with this code went out and their answers were handled.
    bool waitForCount(const QString& code, qsizetype count)
    {
        return settle([&] { return sentCount(code) >= count; });
    }
public:
    static QJsonObject accepted(const QJsonArray& datas)
    {
        return QJsonObject{{"code", "1"}, {"msg", ""}, {"datas", datas}};
    }
    // A transport failure: an answer served as "application/json" is refused by the client.
    static standin::Reply closed()
    {
        standin::Reply reply = standin::Reply::answer("1", "");
        reply.contentType = "application/json";
        return reply;
    }

protected:
    KTSuperViewController* base = nullptr;
    ui::NavigationController* nav = nullptr;
};

}  // namespace lessons_test
