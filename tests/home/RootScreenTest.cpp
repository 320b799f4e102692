// The root screen: layout by sign-in state and role, its buttons, the user menu, the store
// version check.
#include "HomeFixture.h"

#include "home/KTRootMenuHeader.h"
#include "home/PZPopMenu.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/system/SecretStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/ApplicationPrivate.h"
#include "support/HeldSecretStore.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace home_test {
namespace {

using ui::Rect;
using ui::test::advance;

const Rect kLearnSlot{14, 12, 92, 100}, kLearnLabelSlot{14, 84, 92, 20};
const Rect kTeachSlot{114, 12, 92, 100}, kTeachLabelSlot{114, 84, 92, 20};
const Rect kNotificationSlot{214, 12, 92, 100}, kNotificationLabelSlot{214, 84, 92, 20};

struct Layout {
    bool learnShown, teachShown;
    Rect learn, teach, notification;  // button frames (labels checked against the matching slot)
};


Rect labelSlotFor(const Rect& button)
{
    if (button == kLearnSlot) return kLearnLabelSlot;
    if (button == kTeachSlot) return kTeachLabelSlot;
    return kNotificationLabelSlot;
}

void expectLayout(KTRootViewController* root, const Layout& want, const std::string& what)
{
    SCOPED_TRACE(what);
    ui::View* middle = root->view_Middle();
    ASSERT_NE(middle, nullptr);
    struct Row { int tag; bool shown; Rect frame; };
    for (const Row& row : {Row{19911025, want.learnShown, want.learn}, Row{19911026, want.teachShown, want.teach},
                           Row{19911027, true, want.notification}}) {
        ui::View* button = middle->viewWithTag(row.tag);
        ui::View* label = middle->viewWithTag(row.tag + 70000);
        ASSERT_TRUE(button && label);
        EXPECT_EQ(button->hidden(), !row.shown) << row.tag;
        EXPECT_EQ(label->hidden(), !row.shown) << row.tag;
        if (row.shown) {
            EXPECT_EQ(button->frame(), row.frame) << row.tag;
            EXPECT_EQ(label->frame(), labelSlotFor(row.frame)) << row.tag;
        }
    }
}

const Layout kSignedOut{true, true, kLearnSlot, kTeachSlot, kNotificationSlot};
const Layout kLearner{true, false, kLearnSlot, {}, kTeachSlot};
const Layout kCoach{false, true, {}, kLearnSlot, kTeachSlot};
const Layout kOther{false, false, {}, {}, kLearnSlot};

TEST_F(HomeTest, RememberedUserIsSignedInAgainAndTheSectionsFollowTheRole)
{
    struct Case {
        const char* what;
        bool remembered;
        std::optional<QString> appcode;
        Layout layout;
    };
    const std::vector<Case> cases = {
        {"nobody remembered", false, "app01_nm", kSignedOut},
        {"learner", true, "app01_nm", kLearner},
        {"coach", true, "app02_nm", kCoach},
        {"unbound role", true, "app03_nm", kOther},
        {"no school application", true, std::nullopt, kOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KTSingletonClass::resetForTesting();
        ui::UserDefaults::resetStandard();
        standin->clearRequests();
        if (c.remembered)
            remember("xueyuan01", "123456");
        answer("KRQM1025", signInAnswer(c.appcode));
        KTRootViewController* root = launch();
        ASSERT_NE(root, nullptr);
        if (c.remembered) {
            ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
            const auto sent = standin->requestsFor("KRQM1025");
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].params().value("uid").toString(), "xueyuan01");
            EXPECT_EQ(sent[0].params().value("password").toString(), "123456");
        } else {
            quietPeriod();
            EXPECT_EQ(requestsFor("KRQM1025"), 0);
        }
        expectLayout(root, c.layout, c.what);
    }
}

// The secret store may take its time: the root screen does not wait for the password, the
// banner goes out at once, and the remembered sign-in follows when the store answers.
TEST_F(HomeTest, TheRememberedSignInWaitsForTheStoreButNothingElseDoes)
{
    auto store = std::make_shared<ui::test::HeldSecretStore>();
    ui::SecretStore::setCurrent(store);
    store->MemorySecretStore::setSecret("123456", RememberedLogin::kPwdSaveKey);
    RememberedLogin::setRememberOn(true);
    ui::UserDefaults::standard().setString("xueyuan01", RememberedLogin::kUidSaveKey);
    answer("KRQM1025", signInAnswer("app01_nm"));

    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([this] { return requestsFor("KRQM1070") == 1; }));
    EXPECT_EQ(store->directCalls, 0);
    EXPECT_EQ(requestsFor("KRQM1025"), 0);

    store->answerHeldCalls();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    const auto sent = standin->requestsFor("KRQM1025");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].params().value("password").toString(), "123456");
    expectLayout(root, kLearner, "signed in");
    EXPECT_EQ(store->directCalls, 0) << "the password is remembered again without waiting";
}

TEST_F(HomeTest, RememberMeOffOrAMissingPasswordSendsNoSignIn)
{
    for (int variant = 0; variant < 2; ++variant) {
        ui::UserDefaults::resetStandard();
        ui::SecretStore::setCurrent(std::make_shared<ui::MemorySecretStore>());
        standin->clearRequests();
        if (variant == 0) {
            remember();
            RememberedLogin::setRememberOn(false);
        } else {
            RememberedLogin::setRememberOn(true);
            ui::UserDefaults::standard().setObject(QJsonValue("xueyuan01"), RememberedLogin::kUidSaveKey);
        }
        KTRootViewController* root = launch();
        quietPeriod();
        EXPECT_EQ(requestsFor("KRQM1025"), 0) << variant;
        expectLayout(root, kSignedOut, "not signed in");
    }
}

TEST_F(HomeTest, AnEmptyStoredUidOrPasswordStillCountsAsAValue)
{
    struct Case {
        const char* what;
        QString uid, password;
    };
    const std::vector<Case> cases = {
        {"empty password", "xueyuan01", ""},
        {"empty user id", "", "123456"},
        {"both empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KTSingletonClass::resetForTesting();
        ui::UserDefaults::resetStandard();
        ui::SecretStore::setCurrent(std::make_shared<ui::MemorySecretStore>());
        standin->clearRequests();
        remember(c.uid, c.password);
        answer("KRQM1025", signInAnswer("app01_nm"));
        launch();
        ASSERT_TRUE(settle([this] { return requestsFor("KRQM1025") == 1; }));
        const QJsonObject sent = standin->requestsFor("KRQM1025")[0].params();
        EXPECT_EQ(sent.value("uid"), QJsonValue(c.uid));
        EXPECT_EQ(sent.value("password"), QJsonValue(c.password));
    }
}

TEST_F(HomeTest, ChangingRolesInOneRunLaysTheSectionsOutAgain)
{
    remember();
    answer("KRQM1025", signInAnswer("app02_nm", "jiaolian"));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    expectLayout(root, kCoach, "coach");

    struct Step { const char* what; std::optional<QString> appcode; Layout layout; };
    for (const Step& step : {Step{"coach to learner", "app01_nm", kLearner}, Step{"learner to unbound", "app09", kOther},
                             Step{"unbound to coach", "app02_nm", kCoach}, Step{"coach to learner again", "app01_nm", kLearner}}) {
        answer("KRQM1025", signInAnswer(step.appcode));
        bool done = false;
        QPointer<KTRootViewController> guard(root);
        KTSingletonClass::sendLoginWithUid("someone", "pw", true, [&] {
            done = true;
            guard->flashViewStatus();
        });
        ASSERT_TRUE(settle([&] { return done; }));
        expectLayout(root, step.layout, step.what);
    }

    // Signing out from the menu header, then coming back to the root screen.
    ui::test::tapTag(root->view(), 19911022);
    auto* menu = window()->findChild<PZPopMenu*>();
    ASSERT_NE(menu, nullptr);
    ui::test::tap(menu->view_Header());
    advance(300);
    ASSERT_NE(root->presentedViewController(), nullptr);
    root->dismissViewController(false);
    advance(300);
    ui::test::processEvents();
    expectLayout(root, kSignedOut, "after sign-out");
}

TEST_F(HomeTest, SignedOutSectionButtonsPresentTheSignInAndGuideAndPracticeOpenFreely)
{
    KTRootViewController* root = launch();
    for (int tag : {19911025, 19911026, 19911027}) {
        ui::test::tapTag(root->view(), tag);
        advance(500);
        ASSERT_NE(root->presentedViewController(), nullptr) << tag;
        EXPECT_EQ(root->presentedViewController()->storyboardIdentifier(), "Nav_Login") << tag;
        EXPECT_EQ(nav->viewControllers().size(), 1) << tag;
        root->dismissViewController(false);
        advance(500);
    }
    struct Open { int tag; const char* screen; };
    for (const Open& open : {Open{19911023, "KTGudieViewController"}, Open{19911024, "KTPracticeViewController"}}) {
        ui::test::tapTag(root->view(), open.tag);
        advance(500);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        ASSERT_EQ(nav->viewControllers().size(), 2);
        EXPECT_EQ(nav->topViewController()->storyboardIdentifier(), open.screen);
        nav->popToRootViewController(false);
        advance(500);
    }
}

TEST_F(HomeTest, SignedInSectionButtonsPushTheirPages)
{
    remember();
    answer("KRQM1025", signInAnswer("app01_nm"));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    struct Open { int tag; const char* screen; };
    for (const Open& open : {Open{19911025, "KTLearnViewController"}, Open{19911027, "KTNotificationViewController"}}) {
        ui::test::tapTag(root->view(), open.tag);
        advance(500);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        ASSERT_EQ(nav->viewControllers().size(), 2) << open.screen;
        EXPECT_EQ(nav->topViewController()->storyboardIdentifier(), open.screen);
        nav->popToRootViewController(false);
        advance(500);
    }
}

QStringList rowTitles(PZPopMenu* menu)
{
    QStringList titles;
    for (ui::TableViewCell* cell : menu->tabV_Menu()->visibleCells())
        titles << cell->textLabel()->text();
    return titles;
}

TEST_F(HomeTest, UserMenuItemsFollowSignInAndOnlineFlags)
{
    struct Case {
        bool isLogin, isCan;
        QStringList titles;
        QString header;
    };
    const std::vector<Case> cases = {
        {false, false, {"个人资料", "意见反馈"}, "立即登录"},
        {false, true, {"个人资料", "意见反馈", "版本更新"}, "立即登录"},
        {true, false, {"个人资料", "修改密码", "意见反馈"}, "李小明\n注销登录"},
        {true, true, {"个人资料", "修改密码", "意见反馈", "版本更新"}, "李小明\n注销登录"},
    };
    KTRootViewController* root = launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isLogin " << c.isLogin << " isCan " << c.isCan);
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setIsLogin(c.isLogin);
        session->setIsCan(c.isCan);
        auto user = std::make_unique<KTUserInfo>();
        user->setStr_username("李小明");
        session->setObj_UserInfo(std::move(user));

        ui::test::tapTag(root->view(), 19911022);
        advance(1);
        auto* menu = window()->findChild<PZPopMenu*>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->view_Header(), nullptr);
        const float headerHeight = menu->view_Header()->frame().height;
        EXPECT_GT(headerHeight, 0);
        EXPECT_EQ(menu->tabV_Menu()->frame(), (Rect{140, 65, 180, 30.f * c.titles.size() + headerHeight}));
        EXPECT_EQ(menu->flt_MenuHeight, 30.f * c.titles.size() + headerHeight);
        EXPECT_EQ(menu->frame(), (Rect{0, 0, 320, 568}));
        EXPECT_EQ(rowTitles(menu), c.titles);
        auto* header = qobject_cast<KTRootMenuHeader*>(menu->view_Header());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->lab_Content()->text(), c.header);
        EXPECT_FALSE(header->imgV_Head()->image().isNull()) << "placeholder picture";

        // The backdrop closes the menu: the column folds up, then the menu goes.
        ui::test::tapAt(window(), {20, 400});
        EXPECT_EQ(menu->tabV_Menu()->frame().height, 0);
        QPointer<PZPopMenu> gone(menu);
        advance(300);
        ui::test::processEvents();
        EXPECT_TRUE(gone.isNull());
    }
}

TEST_F(HomeTest, MenuGeometryFollowsTheScreenWidth)
{
    ui::Screen::main().setSize({375, 667});
    window()->fitToScreen();
    KTRootViewController* root = launch();
    ui::test::tapTag(root->view(), 19911022);
    advance(1);
    auto* menu = window()->findChild<PZPopMenu*>();
    ASSERT_NE(menu, nullptr);
    const Rect frame = menu->tabV_Menu()->frame();
    EXPECT_FLOAT_EQ(frame.width, 0.5625f * 375);
    EXPECT_FLOAT_EQ(frame.x, 375 - 0.5625f * 375);
    EXPECT_EQ(frame.y, 65);
}

TEST_F(HomeTest, MenuItemsOpenTheirScreens)
{
    KTRootViewController* root = launch();
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    auto choose = [&](const QString& title) {
        ui::test::tapTag(root->view(), 19911022);
        advance(1);
        auto* menu = window()->findChild<PZPopMenu*>();
        ASSERT_NE(menu, nullptr);
        for (ui::TableViewCell* cell : menu->tabV_Menu()->visibleCells()) {
            if (cell->textLabel()->text() == title) {
                ui::test::tap(cell);
                advance(500);
                return;
            }
        }
        FAIL() << "no row " << title.toStdString();
    };
    // Signed out, the personal page needs a sign-in first.
    choose("个人资料");
    ASSERT_NE(root->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController()->storyboardIdentifier(), "Nav_Login");
    root->dismissViewController(false);
    advance(500);

    session->setIsLogin(true);
    session->setObj_UserInfo(std::make_unique<KTUserInfo>());
    struct Open { const char* title; const char* screen; };
    for (const Open& open : {Open{"个人资料", "KTSelfViewController"}, Open{"修改密码", "KTChangeViewController"},
                             Open{"意见反馈", "KTFeedBackViewController"}}) {
        choose(open.title);
        ASSERT_EQ(nav->viewControllers().size(), 2) << open.title;
        EXPECT_EQ(nav->topViewController()->storyboardIdentifier(), open.screen);
        EXPECT_EQ(window()->findChild<PZPopMenu*>(), nullptr) << "menu closed";
        nav->popToRootViewController(false);
        advance(500);
    }
}

TEST_F(HomeTest, HeaderSignsOutButKeepsTheRememberedSignIn)
{
    remember("xueyuan01", "123456");
    answer("KRQM1025", signInAnswer("app01_nm"));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    const QString archive = QMBaseTool::archivePath();
    ASSERT_TRUE(QFile::exists(archive));

    ui::test::tapTag(root->view(), 19911022);
    advance(1);
    auto* menu = window()->findChild<PZPopMenu*>();
    ASSERT_NE(menu, nullptr);
    ui::test::tap(menu->view_Header());
    advance(500);
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    EXPECT_FALSE(session->isLogin());
    ASSERT_NE(session->obj_UserInfo(), nullptr);
    EXPECT_TRUE(session->obj_UserInfo()->str_uid().isNull());
    EXPECT_EQ(window()->findChild<PZPopMenu*>(), nullptr);
    ASSERT_NE(root->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController()->storyboardIdentifier(), "Nav_Login");
    EXPECT_TRUE(RememberedLogin::isRememberOn());
    EXPECT_EQ(RememberedLogin::rememberedUid(), "xueyuan01");
    EXPECT_EQ(RememberedLogin::rememberedPassword(), "123456");
    EXPECT_TRUE(QFile::exists(archive));

    // Signed out, the header only closes the menu and presents the sign-in.
    root->dismissViewController(false);
    advance(500);
    ui::test::tapTag(root->view(), 19911022);
    advance(1);
    ui::test::tap(window()->findChild<PZPopMenu*>()->view_Header());
    advance(500);
    EXPECT_FALSE(session->isLogin());
    ASSERT_NE(root->presentedViewController(), nullptr);

    // A relaunch with remember-me on signs the same user in again.
    root->dismissViewController(false);
    advance(500);
    KTSingletonClass::resetForTesting();
    standin->clearRequests();
    launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    EXPECT_EQ(standin->requestsFor("KRQM1025").value(0).params().value("uid").toString(), "xueyuan01");
}

// A store lookup endpoint that answers one fixed reply and records what it was sent.
class StoreLookup : public QObject {
public:
    explicit StoreLookup(QByteArray reply) : reply_(std::move(reply))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received += socket->readAll();
                    const qsizetype end = received.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = received.left(end);
                    const qsizetype at = head.toLower().indexOf("content-length:");
                    const int length = at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toInt();
                    if (received.size() < end + 4 + length)
                        return;
                    socket->write(reply_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/lookup").arg(server_.serverPort()); }
    QByteArray received;

private:
    QTcpServer server_;
    QByteArray reply_;
};

QByteArray httpReply(const QByteArray& body, int status = 200)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(HomeTest, VersionCheckComparesTheStoreVersionWithOurs)
{
    struct Case {
        const char* what;
        QByteArray reply;
        QString title;    // alert title, or empty when the overlay shows an error
        QString message;  // alert message or overlay error
    };
    const QString update = "发现最新版本，请立即更新";
    const std::vector<Case> cases = {
        {"same version", httpReply(R"({"resultCount":1,"results":[{"version":"1.2.0"}]})"), "版本检测", "当前已经是最新版本"},
        {"newer", httpReply(R"({"results":[{"version":"1.3.0"}]})"), "温馨提示", update},
        {"older", httpReply(R"({"results":[{"version":"1.1.9"}]})"), "温馨提示", update},
        {"without dots", httpReply(R"({"results":[{"version":"120"}]})"), "温馨提示", update},
        {"no results", httpReply(R"({"resultCount":0})"), "温馨提示", update},
        {"empty results", httpReply(R"({"resultCount":0,"results":[]})"), "温馨提示", update},
        {"result without version", httpReply(R"({"results":[{}]})"), "温馨提示", update},
        {"results not a list", httpReply(R"({"results":"1.2.0"})"), "温馨提示", update},
        {"answer is a list", httpReply(R"([1,2])"), "温馨提示", update},
        {"server error", httpReply("oops", 500), "", "获取信息失败，请检查网络"},
    };
    KTRootViewController* root = launch();
    KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic("DEVICE-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreLookup store(c.reply);
        AppStoreLookup::setLookupURL(store.url());
        ui::ProgressHUD::clearHistory();
        root->checkVersion();
        EXPECT_TRUE(ui::ProgressHUD::isVisible());
        EXPECT_EQ(ui::ProgressHUD::currentText(), "正在获取");
        if (c.title.isEmpty()) {
            ASSERT_TRUE(settle([] { return ui::ProgressHUD::currentText() != "正在获取"; }));
            EXPECT_EQ(ui::ProgressHUD::currentText(), c.message);
            EXPECT_EQ(ui::test::topAlert(), nullptr);
            continue;
        }
        ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
        EXPECT_FALSE(ui::ProgressHUD::isVisible());
        ui::AlertView* alert = ui::test::topAlert();
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitles(), QStringList{"确定"});
        EXPECT_EQ(alert->tag(), c.title == "温馨提示" ? 19951023 : 0);
        ui::test::pressAlertButton("确定");
        advance(500);
        const auto opened = ui::Application::sharedApplication()->openedURLs();
        if (c.title == "温馨提示") {
            ASSERT_FALSE(opened.isEmpty());
            EXPECT_EQ(opened.last(), QUrl(standin->rootUrl() + "/store/app"));
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
        ui::ApplicationPrivate::reset();
    }

    // What the store is sent: the store identifier as "id" and the raw form fields.
    StoreLookup store(httpReply(R"({"results":[{"version":"1.2.0"}]})"));
    AppStoreLookup::setLookupURL(store.url());
    root->checkVersion();
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_TRUE(store.received.startsWith("POST /lookup?id=" + AppStoreLookup::storeID().toUtf8() + " "));
    EXPECT_TRUE(store.received.contains("version=120"));
    EXPECT_TRUE(store.received.contains("imei=DEVICE-1"));
    EXPECT_TRUE(store.received.contains("softname=Qomar%E5%AD%A6%E8%BD%A6"));
    EXPECT_FALSE(store.received.contains("content="));
}

TEST_F(HomeTest, VersionItemOfTheMenuRunsTheCheck)
{
    KTRootViewController* root = launch();
    KTSingletonClass::shareSingletonClass()->setIsCan(true);
    ui::test::tapTag(root->view(), 19911022);
    advance(1);
    auto* menu = window()->findChild<PZPopMenu*>();
    ASSERT_NE(menu, nullptr);
    ui::test::tap(menu->tabV_Menu()->visibleCells().last());
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->title(), "版本检测") << "the stand-in's store has our version";
}

TEST_F(HomeTest, ShortScreenPutsTheBottomPictureOnTheFoot)
{
    for (float height : {568.f, 480.f}) {
        ui::Screen::main().setSize({320, height});
        window()->fitToScreen();
        for (const char* identifier : {"KTRootViewController", "KTPracticeViewController", "KTTeachViewController",
                                       "KTLearnViewController"}) {
            ui::ViewController* screen = QString(identifier) == "KTRootViewController" ? launch() : openPage(identifier);
            auto* bottom = screen->outlet<ui::ImageView>("imgV_Bottom");
            ASSERT_NE(bottom, nullptr);
            EXPECT_EQ(bottom->frame().y, height == 480 ? 480 - bottom->frame().height : 478)
                << height << " " << screen->storyboardIdentifier().toStdString();
        }
    }
}

TEST_F(HomeTest, RootScreenScreenshots)
{
    answer("KRQM1070", standin::Reply::json(bannerAnswer(2)));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([&] {
        auto* page = root->scrolCus()->imageViewAtPage(0);
        return page && page->image().name() != "tempImg";
    }));
    ui::test::screenshot(window(), "home_root_signed_out");

    struct Shot { const char* appcode; const char* name; };
    for (const Shot& shot : {Shot{"app01_nm", "home_root_learner"}, Shot{"app02_nm", "home_root_coach"}}) {
        answer("KRQM1025", signInAnswer(QString(shot.appcode)));
        bool done = false;
        KTSingletonClass::sendLoginWithUid("xueyuan01", "123456", false, [&] {
            done = true;
            root->flashViewStatus();
        });
        ASSERT_TRUE(settle([&] { return done; }));
        ui::test::screenshot(window(), shot.name);
    }
    KTSingletonClass::shareSingletonClass()->setIsCan(true);
    ui::test::tapTag(root->view(), 19911022);
    advance(1);
    ui::test::screenshot(window(), "home_root_menu");
}

}  // namespace
}  // namespace home_test
