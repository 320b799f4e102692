#pragma once
// The root screen and the section pages against the in-process stand-in.
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "home/AppStoreLookup.h"
#include "home/KTRootViewController.h"
#include "platform/navigation/Application.h"
#include "platform/data/ImageLoader.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "platform/data/Reachability.h"
#include "platform/scenes/Storyboard.h"
#include "platform/navigation/Window.h"
#include "platform/navigation/ApplicationPrivate.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonObject>
#include <memory>
#include <optional>

namespace home_test {

class HomeTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        QMBaseTool::resetForTesting();
        ui::ApplicationPrivate::reset();
        ui::ImageLoader::shared().clearMemoryCache();
        AppStoreLookup::setLookupURL(standin->rootUrl() + "/lookup");
        AppStoreLookup::setPageURL(standin->rootUrl() + "/store/app");
    }
    void TearDown() override
    {
        AppStoreLookup::reset();
        QMBaseTool::resetForTesting();
        StandinTest::TearDown();
    }

    // A sign-in answer for a user whose first school application has this code (none: no
    // application at all).
    static standin::Reply signInAnswer(const std::optional<QString>& appcode, const QString& username = "xueyuan01")
    {
        QJsonObject user{{"uid", username}, {"username", username}, {"name", "李明"}};
        QJsonArray apps;
        if (appcode)
            apps.append(QJsonObject{{"appcode", *appcode}, {"schoolcode", "JX0571001"}, {"schoolname", "顺通驾校"}});
        user["userapps"] = apps;
        return standin::Reply::answer("1", "登录成功", QJsonArray{user});
    }
    void remember(const QString& uid = "xueyuan01", const QString& password = "123456")
    {
        RememberedLogin::remember(uid, password);
        RememberedLogin::setRememberOn(true);
    }
    // A banner answer with `count` pictures served by the stand-in.
    QJsonObject bannerAnswer(int count) const
    {
        QJsonArray datas;
        for (int i = 0; i < count; ++i) {
            const QString picture = standin->rootUrl() + QString("/images/banner%1.png").arg(i % 2 + 1);
            datas.append(QJsonObject{{"weburl", standin->rootUrl() + QString("/store/news/%1").arg(i + 1)},
                                     {"imageurl_640", picture},
                                     {"imageurl_960", picture}});
        }
        return QJsonObject{{"code", "1"}, {"msg", ""}, {"datas", datas}};
    }
    void cacheBanner(const QJsonObject& answer)
    {
        auto record = QMBaseTool::currentUserInfo();
        record->setImagesJson(answer);
        QMBaseTool::saveUserInfo(record);
    }
    int requestsFor(const QString& code) const { return int(standin->requestsFor(code).size()); }

    // Launches the storyboard's first screen: the navigation stack holding the root screen.
    KTRootViewController* launch()
    {
        ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName("Main");
        EXPECT_NE(storyboard, nullptr) << ui::Storyboard::lastError().toStdString();
        nav = qobject_cast<ui::NavigationController*>(storyboard->instantiateInitialViewController());
        EXPECT_NE(nav, nullptr);
        showRoot(nav);
        return qobject_cast<KTRootViewController*>(nav->topViewController());
    }
    // Pushes a section page made from the storyboard onto a fresh stack.
    ui::ViewController* openPage(const QString& identifier)
    {
        ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName("Main");
        ui::ViewController* page = storyboard->instantiateViewControllerWithIdentifier(identifier);
        EXPECT_NE(page, nullptr) << identifier.toStdString();
        nav = new ui::NavigationController(page);
        showRoot(nav);
        return page;
    }
    // Lets request answers arrive until none is on its way and the condition holds.
    bool settle(const std::function<bool()>& condition = [] { return true; })
    {
        const bool ok = ui::test::waitUntil([&] { return !ui::test::requestsInFlight() && condition(); });
        ui::test::processEvents();
        ui::test::advance(1);
        return ok;
    }
    // Lets whatever request is on its way be answered and handled.
    static void quietPeriod() { EXPECT_TRUE(ui::test::waitForIdle()); }

    ui::NavigationController* nav = nullptr;
};

// The section button of a page whose caption is this text.
inline ui::Button* sectionButton(ui::View* root, const QString& caption)
{
    for (auto* label : root->findChildren<ui::Label*>())
        if (label->text() == caption)
            if (auto* button = qobject_cast<ui::Button*>(label->parentWidget()))
                return button;
    ADD_FAILURE() << "no section button " << caption.toStdString();
    return nullptr;
}

}  // namespace home_test
