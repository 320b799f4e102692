// Start-up: the launch sequence with the recording kits, the first and later launches, the
// online check, the push callbacks and the life-cycle notices.
#include "AppConfig.h"
#include "app/AppDelegate.h"
#include "app/KTWelcomeViewController.h"
#include "core/BMKPoiManager.h"
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/QMSingleTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "platform/views/AlertView.h"
#include "platform/system/AnalyticsKit.h"
#include "platform/navigation/Application.h"
#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/system/Device.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/views/IntroPagesView.h"
#include "platform/system/KitCalls.h"
#include "platform/system/MapKit.h"
#include "support/FakeMapKit.h"
#include "platform/navigation/NavigationController.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/NotificationPermission.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/PushKit.h"
#include "platform/system/SecretStore.h"
#include "platform/scenes/Storyboard.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/Window.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"
#include "support/HeldSecretStore.h"
#include "platform/views/AlertViewPrivate.h"
#include "platform/navigation/ApplicationPrivate.h"
#include "platform/system/DeviceIdentifierPrivate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUuid>

using namespace ui;
using ui::test::advance;
using ui::test::waitUntil;

namespace {

// What happened, in order, across the probe screen and the kits' record.
QStringList& events()
{
    static QStringList list;
    return list;
}

// Stands in for the root screen in a storyboard "Main" of the tests' own: counts the
// instances made and the loads.
class ProbeRootViewController : public ViewController {
public:
    ProbeRootViewController() { ++made; }
    void viewDidLoad() override
    {
        ++loads;
        events().append(QStringLiteral("root.viewDidLoad"));
    }
    static inline int made = 0;
    static inline int loads = 0;
};
UI_REGISTER_VIEW_CONTROLLER(ProbeRootViewController);

// A memory store that notes when the device identifier is read.
class RecordingSecretStore : public MemorySecretStore {
public:
    QString secretForKey(const QString& key) override
    {
        KitCalls::record(QStringLiteral("secrets"), QStringLiteral("secretForKey"), {{QStringLiteral("key"), key}});
        return MemorySecretStore::secretForKey(key);
    }
};

class LaunchTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NE(standin_.start(), 0);
        ServiceConfig::setBaseURL(standin_.baseUrl());

        // A storyboard "Main" whose root screen is the probe, found before the real one.
        ASSERT_TRUE(storyboardRoot_.isValid());
        QDir(storyboardRoot_.path()).mkpath(QStringLiteral("storyboard/Main"));
        writeFile(QStringLiteral("storyboard/Main/_initial"), "Nav_Root\n");
        writeFile(QStringLiteral("storyboard/Main/Nav_Root.scene"), "navigation root=ProbeRootViewController\n");
        writeFile(QStringLiteral("storyboard/Main/ProbeRootViewController.scene"), "scene\n");
        savedRoots_ = Bundle::main().searchRoots();
        Bundle::main().setSearchRoots(QStringList{storyboardRoot_.path()} + savedRoots_);
        Storyboard::clearCache();

        resetProcess();
        ProbeRootViewController::made = 0;
        ProbeRootViewController::loads = 0;
        events().clear();
    }

    void TearDown() override
    {
        delegate_.reset();
        ApplicationPrivate::reset();
        BMKPoiManager::resetForTesting();
        MapKit::resetShared();
        PushKit::resetShared();
        NotificationPermission::resetShared();
        AnalyticsKit::resetShared();
        SecretStore::setCurrent(nullptr);
        DeviceIdentifierPrivate::reset();
        Device::currentDevice().reset();
        ServiceConfig::resetBaseURL();
        Bundle::main().setSearchRoots(savedRoots_);
        Storyboard::clearCache();
        AppTest::TearDown();
    }

    // A fresh process, as far as the launch can tell: kits, singletons and records. The home
    // folder (user defaults, archive) and the secret store stay, as on a phone.
    void resetProcess()
    {
        delegate_.reset();
        ApplicationPrivate::reset();
        AnalyticsKit::resetShared();
        PushKit::resetShared();
        NotificationPermission::resetShared();
        auto kit = std::make_unique<FakeMapKit>(true);
        mapKit_ = kit.get();
        MapKit::setShared(std::move(kit));
        BMKPoiManager::resetForTesting();
        KTSingletonClass::resetForTesting();
        QMBaseTool::resetForTesting();
        UserDefaults::resetStandard();
        if (!secrets_) {
            secrets_ = std::make_shared<RecordingSecretStore>();
            SecretStore::setCurrent(secrets_);
        }
        DeviceIdentifierPrivate::reset();
        KitCalls::clear();
        test::processEvents();
    }

    void launch(const QVariantMap& options = {})
    {
        delegate_ = std::make_unique<AppDelegate>();
        Application::sharedApplication()->launch(delegate_.get(), options);
        test::processEvents();
    }

    Window* appWindow() const { return delegate_ ? delegate_->window() : nullptr; }

    void writeFile(const QString& relative, const QByteArray& content)
    {
        QFile file(QDir(storyboardRoot_.path()).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Names of the kit calls, without the identifier reads of other code.
    static QStringList kitCalls() { return KitCalls::names(); }

    static QList<AlertView*> alertsTitled(const QString& title)
    {
        QList<AlertView*> result;
        for (AlertView* alert : AlertViewPrivate::visibleAlerts())
            if (alert->title() == title)
                result.append(alert);
        return result;
    }

    // Goes through the three welcome pages with taps and lets them fade out.
    void goThroughWelcomePages()
    {
        for (int i = 0; i < 3; ++i)
            test::tapAt(appWindow(), Point{160, 300});
        events().append(QStringLiteral("welcome.done"));
        advance(int(IntroPagesView::kFadeOutDuration * 1000));
        test::processEvents();
    }

    standin::ServiceStandin standin_;
    QTemporaryDir storyboardRoot_;
    QStringList savedRoots_;
    std::shared_ptr<RecordingSecretStore> secrets_;
    FakeMapKit* mapKit_ = nullptr;
    std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(LaunchTest, LaunchRunsItsStepsInOrderWithTheBuildKeys)
{
    UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
    Application::sharedApplication()->setApplicationIconBadgeNumber(5);
    KitCalls::clear();

    const QJsonObject notification{{QStringLiteral("aps"), QJsonObject{{QStringLiteral("alert"), QStringLiteral("明早八点练车")}}}};
    const QVariantMap options{{QString::fromLatin1(Application::kLaunchOptionsRemoteNotificationKey), notification}};
    launch(options);

    EXPECT_EQ(kitCalls(), (QStringList{
                              "analytics.startWithAppkey",
                              "secrets.secretForKey",  // the device identifier
                              "map.start",
                              "permission.registerUserNotificationSettings",
                              "push.registerChannel",
                              "push.handleNotification",
                              "application.setApplicationIconBadgeNumber",
                              "map.mapViewDidForeground",  // the application becomes active
                          }));

    const KitCall analytics = KitCalls::of("analytics").value(0);
    EXPECT_EQ(analytics.args.value("key").toString(), KitCalls::keyFingerprint(APP_ANALYTICS_KEY));
    EXPECT_EQ(analytics.args.value("reportPolicy").toInt(), 1);
    EXPECT_EQ(analytics.args.value("channelId").toString(), QStringLiteral("IOS"));

    const QString deviceId = KTSingletonClass::shareSingletonClass()->str_DeviceStatic();
    EXPECT_EQ(deviceId, DeviceIdentifier::deviceIdentifier());
    EXPECT_FALSE(deviceId.isEmpty());

    EXPECT_EQ(mapKit_->lastKeyFingerprint(), KitCalls::keyFingerprint(APP_MAP_KEY));
    EXPECT_NE(BMKPoiManager::shareBMKPoiManager()->locService(), nullptr);

    const KitCall permission = KitCalls::of("permission").value(0);
    EXPECT_EQ(permission.args.value("types").toUInt(), 7u);
    EXPECT_TRUE(permission.args.value("categories").toStringList().isEmpty());

    const QList<KitCall> push = KitCalls::of("push");
    EXPECT_EQ(push.value(0).args.value("key").toString(), KitCalls::keyFingerprint(APP_PUSH_API_KEY));
    EXPECT_EQ(push.value(0).args.value("pushMode").toInt(), 0);
    EXPECT_EQ(push.value(0).args.value("isDebug").toBool(), false);
    EXPECT_EQ(push.value(0).args.value("launchOptions").toMap(), options);
    EXPECT_EQ(push.value(1).args.value("userInfo").toMap(), notification.toVariantMap());
    EXPECT_TRUE(alertsTitled(QStringLiteral("消息通知")).isEmpty()) << "a launch notification shows no alert";

    EXPECT_EQ(Application::sharedApplication()->applicationIconBadgeNumber(), 0);
    ASSERT_NE(appWindow(), nullptr);
    EXPECT_EQ(appWindow()->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(Window::keyWindow(), appWindow());
    EXPECT_TRUE(appWindow()->isVisible());

    // The online check went out with the device identifier.
    ASSERT_TRUE(waitUntil([&] { return standin_.requestsFor(AppDelegate::kOnlineCheckCode).size() == 1; }));
    const standin::Request check = standin_.requestsFor(AppDelegate::kOnlineCheckCode).constFirst();
    EXPECT_TRUE(check.direct);
    EXPECT_EQ(check.params(), (QJsonObject{{"version", "120"}, {"imei", deviceId}, {"softname", "Qomar学车ios"}}));

    // No key shows up in what the kits recorded.
    for (const KitCall& call : KitCalls::all())
        for (const QVariant& value : call.args)
            for (const char* key : {APP_ANALYTICS_KEY, APP_PUSH_API_KEY, APP_MAP_KEY})
                EXPECT_FALSE(value.toString().contains(QString::fromLatin1(key))) << call.name().toStdString();
}

// The steps that leave no kit call behind: the online check goes out before the map kit
// starts, and the window turns white after the map kit and before the permission request.
TEST_F(LaunchTest, OnlineCheckAndWhiteWindowComeInTheirPlaces)
{
    bool onlineCheckSentAtMapStart = false;
    QColor atPermission;

    class MapProbe : public FakeMapKit {
    public:
        explicit MapProbe(std::function<void()> onStart) : onStart_(std::move(onStart)) {}
        bool start(const QString& key) override
        {
            onStart_();
            return FakeMapKit::start(key);
        }
    private:
        std::function<void()> onStart_;
    };
    class PermissionProbe : public LocalNotificationPermission {
    public:
        explicit PermissionProbe(std::function<void()> onAsk) : onAsk_(std::move(onAsk)) {}
        void registerUserNotificationSettings(const UserNotificationSettings& settings, SettingsHandler done) override
        {
            onAsk_();
            LocalNotificationPermission::registerUserNotificationSettings(settings, std::move(done));
        }
    private:
        std::function<void()> onAsk_;
    };

    MapKit::setShared(std::make_unique<MapProbe>([&] {
        // A request that has left reaches the stand-in once events run; one that has not
        // been sent yet never does.
        onlineCheckSentAtMapStart =
            test::waitForIdle() && !standin_.requestsFor(AppDelegate::kOnlineCheckCode).isEmpty();
        // The window is born white: a marker colour shows whether it is painted after this.
        if (appWindow())
            appWindow()->setBackgroundColor(Qt::red);
    }));
    NotificationPermission::setShared(std::make_unique<PermissionProbe>([&] {
        atPermission = appWindow() ? appWindow()->backgroundColor() : QColor();
    }));
    UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
    launch();

    EXPECT_TRUE(onlineCheckSentAtMapStart) << "the online check goes out before the map kit starts";
    EXPECT_EQ(atPermission, QColor(Qt::white)) << "the window is painted after the map kit and before the permission request";
    EXPECT_EQ(appWindow()->backgroundColor(), QColor(Qt::white));
}

TEST_F(LaunchTest, PermissionPathDependsOnTheSystemVersionAndEndsInTheBinding)
{
    const struct {
        const char* version;
        bool settingsFirst;
    } cases[] = {{"9.3", true}, {"8.0", true}, {"8.1.2", true}, {"10.0", true}, {"7.1.2", false}, {"7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        resetProcess();
        UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
        Device::currentDevice().setSystemVersion(QString::fromLatin1(c.version));
        launch();

        const QList<KitCall> asked = KitCalls::of("permission");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].call, c.settingsFirst ? QStringLiteral("registerUserNotificationSettings")
                                                 : QStringLiteral("registerForRemoteNotificationTypes"));
        EXPECT_EQ(asked[0].args.value("types").toUInt(), 7u);

        // Settings answered: registration follows (whatever was granted); then the token goes
        // to the push kit, which binds and answers.
        KitCalls::clear();
        advance(0);
        advance(0);
        QStringList expected;
        if (c.settingsFirst)
            expected << "permission.registerForRemoteNotifications";
        expected << "push.registerDeviceToken" << "push.setDelegate" << "push.bindChannel";
        EXPECT_EQ(kitCalls(), expected);

        advance(0);
        const QByteArray token =
            static_cast<LocalNotificationPermission&>(NotificationPermission::shared()).deviceToken();
        const QJsonObject bound = LocalPushKit::bindResponse(QStringLiteral(APP_PUSH_API_KEY), token);
        EXPECT_EQ(QMSingleTool::sharedInstance()->channel_id(), bound.value("channel_id").toString());
        EXPECT_EQ(QMBaseTool::currentUserInfo()->channel_id(), bound.value("channel_id").toString());
    }
}

TEST_F(LaunchTest, UserRefusingNotificationsStillRegistersAndFailedRegistrationIsIgnored)
{
    auto kit = std::make_unique<LocalNotificationPermission>();
    kit->setUserAllows(UserNotificationType::None);
    kit->setRegistrationFails(true);
    NotificationPermission::setShared(std::move(kit));
    UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
    launch();
    KitCalls::clear();
    advance(0);
    advance(0);
    advance(0);
    EXPECT_EQ(kitCalls(), QStringList{"permission.registerForRemoteNotifications"});
    EXPECT_TRUE(AlertViewPrivate::visibleAlerts().isEmpty());
}

TEST_F(LaunchTest, FirstLaunchShowsWelcomePagesThenANewRootScreenLaterLaunchesTheRootAtOnce)
{
    launch();
    ASSERT_NE(appWindow(), nullptr);
    auto* welcome = qobject_cast<KTWelcomeViewController*>(appWindow()->rootViewController());
    ASSERT_NE(welcome, nullptr) << "the first launch does not begin with the welcome pages";
    EXPECT_EQ(ProbeRootViewController::loads, 0);

    // The flag is stored at once: a launch broken off here shows no welcome pages again.
    UserDefaults::resetStandard();
    EXPECT_TRUE(UserDefaults::standard().boolForKey(QStringLiteral("FirstLaunch")));
    advance(1000);
    EXPECT_EQ(ProbeRootViewController::loads, 0) << "the root screen loaded behind the welcome pages";
    test::screenshot(appWindow(), QStringLiteral("startup_first_launch"));

    const int madeBefore = ProbeRootViewController::made;
    goThroughWelcomePages();
    auto* nav = qobject_cast<NavigationController*>(appWindow()->rootViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(dynamic_cast<ProbeRootViewController*>(nav->topViewController()), nullptr);
    EXPECT_EQ(ProbeRootViewController::made, madeBefore + 1) << "the root screen is not made anew";
    EXPECT_EQ(ProbeRootViewController::loads, 1);
    EXPECT_EQ(events(), (QStringList{"welcome.done", "root.viewDidLoad"}));

    // Next launch (a new process, same phone): the root screen at once.
    resetProcess();
    events().clear();
    ProbeRootViewController::loads = 0;
    launch();
    nav = qobject_cast<NavigationController*>(appWindow()->rootViewController());
    ASSERT_NE(nav, nullptr) << "welcome pages shown again";
    EXPECT_EQ(ProbeRootViewController::loads, 1);
    EXPECT_EQ(events(), QStringList{"root.viewDidLoad"});
}

TEST_F(LaunchTest, OnlineCheckSetsIsCanFromTheFirstRecordAndNeverTouchesTheOverlay)
{
    using standin::Reply;
    auto answer = [](const QJsonObject& object) { return Reply::json(object); };
    const QJsonObject online1{{"online", "1"}};
    const struct {
        const char* what;
        Reply reply;
        bool before;
        bool after;
    } cases[] = {
        {"code 0, online 1", answer({{"code", "0"}, {"msg", "x"}, {"datas", QJsonArray{online1}}}), false, true},
        {"code 1, online 1", answer({{"code", "1"}, {"datas", QJsonArray{online1}}}), false, true},
        {"online as a number", answer({{"code", "1"}, {"datas", QJsonArray{QJsonObject{{"online", 1}}}}}), false, true},
        {"online 2", answer({{"code", "1"}, {"datas", QJsonArray{QJsonObject{{"online", "2"}}}}}), true, false},
        {"only the first record counts",
         answer({{"code", "1"}, {"datas", QJsonArray{QJsonObject{{"online", "0"}}, online1}}}), true, false},
        {"no online", answer({{"code", "1"}, {"datas", QJsonArray{QJsonObject{}}}}), true, false},
        {"empty datas", answer({{"code", "1"}, {"datas", QJsonArray{}}}), true, false},
        {"no datas", answer({{"code", "1"}}), true, false},
        {"HTTP 500", Reply{500, "text/plain", "{}"}, true, true},
        {"connection closed", Reply{200, "text/plain", "", Reply::Transport::Close}, false, false},
        {"served as JSON", Reply{200, "application/json", R"({"code":"1","datas":[{"online":"1"}]})"}, false, false},
    };
    KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(QStringLiteral("DEVICE-1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standin_.clearRequests();
        int answered = 0;
        const Reply reply = c.reply;
        standin_.setHandler(AppDelegate::kOnlineCheckCode, [&answered, reply](const standin::Request&) {
            ++answered;
            return reply;
        });
        KTSingletonClass::shareSingletonClass()->setIsCan(c.before);
        // Another request's overlay is up while the check runs.
        ProgressHUD::showWithStatus(QStringLiteral("正在获取"));
        ProgressHUD::clearHistory();

        AppDelegate delegate;
        delegate.checkOnline();
        // A closed connection may be tried twice by the network stack.
        ASSERT_TRUE(waitUntil([&] { return answered >= 1; }));
        if (c.before != c.after)
            EXPECT_TRUE(waitUntil([&] { return KTSingletonClass::shareSingletonClass()->isCan() == c.after; }));
        else
            EXPECT_TRUE(test::waitForIdle());  // the answer has been handled
        EXPECT_EQ(KTSingletonClass::shareSingletonClass()->isCan(), c.after);

        EXPECT_TRUE(ProgressHUD::isVisible());
        EXPECT_EQ(ProgressHUD::currentKind(), ProgressHUD::Kind::Status);
        EXPECT_EQ(ProgressHUD::currentText(), QStringLiteral("正在获取"));
        EXPECT_TRUE(ProgressHUD::history().isEmpty());
        EXPECT_TRUE(AlertViewPrivate::visibleAlerts().isEmpty());
        ProgressHUD::dismiss();
    }
    const standin::Request sent = standin_.requests().constLast();
    EXPECT_EQ(sent.params().value("imei").toString(), QStringLiteral("DEVICE-1"));
}

TEST_F(LaunchTest, BindAnswerFillsTheSavedUserRecordAndTheToolSingleton)
{
    std::shared_ptr<QMUserModel> user = QMBaseTool::currentUserInfo();
    user->setUid(QStringLiteral("u-42"));
    QMBaseTool::saveUserInfo(user);

    AppDelegate delegate;
    delegate.onMethod(QStringLiteral("bind"), QJsonObject{{"app_id", "8412937"},
                                                          {"user_id", "702553918264019311"},
                                                          {"channel_id", "3841729950127746512"},
                                                          {"error_code", 0}});

    QMBaseTool::resetForTesting();  // read the archive again, as the next run would
    std::shared_ptr<QMUserModel> saved = QMBaseTool::currentUserInfo();
    EXPECT_EQ(saved->appid(), QStringLiteral("8412937"));
    EXPECT_EQ(saved->user_id(), QStringLiteral("702553918264019311"));
    EXPECT_EQ(saved->channel_id(), QStringLiteral("3841729950127746512"));
    EXPECT_EQ(saved->uid(), QStringLiteral("u-42")) << "the rest of the record must stay";

    QMSingleTool* tool = QMSingleTool::sharedInstance();
    EXPECT_EQ(tool->appid(), QStringLiteral("8412937"));
    EXPECT_EQ(tool->user_id(), QStringLiteral("702553918264019311"));
    EXPECT_EQ(tool->channel_id(), QStringLiteral("3841729950127746512"));
}

TEST_F(LaunchTest, ReceivedNotificationGivesOneAlertWithItsText)
{
    UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
    launch();
    auto aps = [](const QJsonValue& alert) { return QJsonObject{{"aps", QJsonObject{{"alert", alert}}}}; };
    const struct {
        const char* what;
        QJsonObject notification;
        const char* message;
        const char* screenshot = nullptr;
    } cases[] = {
        {"text", aps(QStringLiteral("您预约的课程已确认")), "您预约的课程已确认", "startup_notification"},
        {"no aps", QJsonObject{{"other", 1}}, ""},
        {"aps without alert", QJsonObject{{"aps", QJsonObject{{"badge", 1}}}}, ""},
        {"aps not an object", QJsonObject{{"aps", "text"}}, ""},
        {"alert object with body", aps(QJsonObject{{"title", "通知"}, {"body", "明天考试"}}), "明天考试"},
        {"alert object without body", aps(QJsonObject{{"title", "通知"}}), ""},
        {"alert a number", aps(12), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitCalls::clear();
        Application::sharedApplication()->receiveRemoteNotification(c.notification);
        const QList<AlertView*> alerts = alertsTitled(QStringLiteral("消息通知"));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0]->message(), QString::fromUtf8(c.message));
        EXPECT_EQ(alerts[0]->buttonTitles(), QStringList{QStringLiteral("确定")});
        EXPECT_EQ(alerts[0]->delegate(), nullptr);
        EXPECT_EQ(kitCalls(), QStringList{"push.handleNotification"});
        if (c.screenshot)
            test::screenshot(appWindow(), QString::fromLatin1(c.screenshot));
        test::pressAlertButton(QStringLiteral("确定"));
        EXPECT_TRUE(alertsTitled(QStringLiteral("消息通知")).isEmpty());
    }
}

TEST_F(LaunchTest, ResignAndBecomeActiveOnlyTellTheMapKit)
{
    UserDefaults::standard().setBool(true, QStringLiteral("FirstLaunch"));
    launch();
    int resigned = 0, active = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Application::kWillResignActiveNotification,
                                                    [&](const Notification&) { ++resigned; });
    NotificationCenter::defaultCenter().addObserver(&observer, Application::kDidBecomeActiveNotification,
                                                    [&](const Notification&) { ++active; });
    KitCalls::clear();
    Application* app = Application::sharedApplication();
    app->resignActive();
    app->resignActive();  // already inactive: nothing more
    app->becomeActive();
    EXPECT_EQ(kitCalls(), (QStringList{"map.mapViewWillBackground", "map.mapViewDidForeground"}));
    EXPECT_EQ(resigned, 1);
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(QFile::exists(QMBaseTool::archivePath())) << "nothing is saved at these moments";
}

// A store that never answers.
class DeadSecretStore : public SecretStore {
public:
    QString secretForKey(const QString&) override { return QString(); }
    bool setSecret(const QString&, const QString&) override { return false; }
    bool removeSecretForKey(const QString&) override { return false; }
};

// The identifier comes at once from the Library file (or is made); the store, asked behind
// the launch, gives back the one of an earlier install or learns the new one.
TEST(DeviceIdentifierTest, StaysTheSameAcrossRunsWithOrWithoutAStore)
{
    const QString key = QString::fromLatin1(DeviceIdentifier::kSecretKey);
    const QString earlier = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const struct {
        const char* what;
        std::shared_ptr<SecretStore> store;
        QString stored;  // already in the store before the first run
        bool storedIsTaken;  // the stored identifier takes over once the store has answered
    } cases[] = {
        {"empty store", std::make_shared<MemorySecretStore>(), QString(), false},
        {"kept from an earlier install", std::make_shared<MemorySecretStore>(), earlier, true},
        {"damaged entry", std::make_shared<MemorySecretStore>(), "not an identifier", false},
        {"store never answers", std::make_shared<DeadSecretStore>(), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::prepareProcess();  // a fresh home folder
        if (!c.stored.isNull())
            c.store->setSecret(c.stored, key);
        SecretStore::setCurrent(c.store);
        DeviceIdentifierPrivate::reset();
        QString replacedBy;
        DeviceIdentifier::setReplacedHandler([&](const QString& identifier) { replacedBy = identifier; });
        const QString first = DeviceIdentifier::deviceIdentifier();
        EXPECT_FALSE(QUuid::fromString(first).isNull()) << first.toStdString();
        test::processEvents();  // the store answers
        const QString settled = DeviceIdentifier::deviceIdentifier();
        if (c.storedIsTaken) {
            EXPECT_EQ(settled, c.stored);
            EXPECT_EQ(replacedBy, c.stored);
        } else {
            EXPECT_EQ(settled, first);
            EXPECT_TRUE(replacedBy.isNull());
        }
        DeviceIdentifierPrivate::reset();  // next run
        EXPECT_EQ(DeviceIdentifier::deviceIdentifier(), settled);
        test::processEvents();
        EXPECT_EQ(DeviceIdentifier::deviceIdentifier(), settled);
        if (!std::dynamic_pointer_cast<DeadSecretStore>(c.store)) {
            EXPECT_EQ(c.store->secretForKey(key), settled);
        }
    }
    DeviceIdentifier::setReplacedHandler({});
    SecretStore::setCurrent(nullptr);
    DeviceIdentifierPrivate::reset();
}

// The launch reads the identifier without waiting for the store, which may take its time.
TEST(DeviceIdentifierTest, TheLaunchNeverWaitsForTheStore)
{
    test::prepareProcess();
    auto store = std::make_shared<ui::test::HeldSecretStore>();
    SecretStore::setCurrent(store);
    DeviceIdentifierPrivate::reset();
    const QString identifier = DeviceIdentifier::deviceIdentifier();
    EXPECT_FALSE(QUuid::fromString(identifier).isNull());
    EXPECT_EQ(store->directCalls, 0);
    EXPECT_EQ(store->held.size(), 1) << "the store is asked behind the launch";
    store->answerHeldCalls();  // nothing there: it learns ours
    test::processEvents();
    store->answerHeldCalls();
    EXPECT_EQ(store->MemorySecretStore::secretForKey(QString::fromLatin1(DeviceIdentifier::kSecretKey)), identifier);
    SecretStore::setCurrent(nullptr);
    DeviceIdentifierPrivate::reset();
}

}  // namespace
