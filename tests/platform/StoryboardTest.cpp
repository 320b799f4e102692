// Storyboard scenes and view files: read from their files, made into screens and views,
// with outlets, actions and segues bound; broken files give errors naming file and line.
#include "platform/data/Bundle.h"
#include "platform/views/BannerCarousel.h"
#include "platform/views/Button.h"
#include "platform/views/WebView.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Font.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/SceneFile.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/scenes/Storyboard.h"
#include "platform/navigation/ViewController.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/navigation/Window.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

using namespace ui;
using ui::test::processEvents;
using ui::test::tap;
using ui::test::tapTag;

namespace {

// Collects qWarning output while alive.
class WarningLog {
public:
    WarningLog()
    {
        current() = this;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && current())
                current()->lines << text;
        });
    }
    ~WarningLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QString all() const { return lines.join(QLatin1Char('\n')); }
    QStringList lines;

private:
    static WarningLog*& current()
    {
        static WarningLog* log = nullptr;
        return log;
    }
    QtMessageHandler previous_ = nullptr;
};

struct PreparedSegue {
    QString identifier;
    QString kind;
    ViewController* source;
    ViewController* destination;
    QObject* sender;
};

// The first screen of the test storyboard. Its actions are registered at load, as screens do.
class SbHomeScreen : public ViewController {
public:
    void viewDidLoad() override
    {
        registerAction(QStringLiteral("buttonClicked"), [this](View* sender) { clicked.push_back(sender->tag()); });
    }
    bool shouldPerformSegue(const QString& identifier, QObject*) override
    {
        asked.push_back(identifier);
        return allowSegues;
    }
    void prepareForSegue(StoryboardSegue& segue, QObject* sender) override
    {
        prepared.push_back({segue.identifier, segue.kind, segue.source, segue.destination, sender});
    }
    std::vector<int> clicked;
    QStringList asked;
    bool allowSegues = true;
    std::vector<PreparedSegue> prepared;
};
UI_REGISTER_VIEW_CONTROLLER(SbHomeScreen);

class SbDetailScreen : public ViewController {};
UI_REGISTER_VIEW_CONTROLLER(SbDetailScreen);

class SbLoginScreen : public ViewController {};
UI_REGISTER_VIEW_CONTROLLER(SbLoginScreen);

}  // namespace

// A label subclass: takes every label attribute in files, plus its own "badge".
class SbBadge : public Label {
    Q_OBJECT
public:
    int badge = 0;
};
UI_REGISTER_VIEW(SbBadge);

// A cell laid out in a view file; binds its own outlets and actions when loaded without an owner.
class SbCell : public TableViewCell {
    Q_OBJECT
public:
    SbCell() { registerAction(QStringLiteral("orderClicked"), [this](View*) { ++orders; }); }
    int orders = 0;
};
UI_REGISTER_VIEW(SbCell);

namespace {

const bool badgeAttributes = [] {
    ClassRegistry::registerAttributes(&SbBadge::staticMetaObject,
                                      [](const QString& key, const QString& value, ClassRegistry::ViewSetter* setter,
                                         QString*) {
                                          if (key != QLatin1String("badge"))
                                              return ClassRegistry::Attribute::Unknown;
                                          int n = 0;
                                          if (!scene::toInt(value, &n))
                                              return ClassRegistry::Attribute::Invalid;
                                          *setter = [n](View* v) { static_cast<SbBadge*>(v)->badge = n; };
                                          return ClassRegistry::Attribute::Applied;
                                      });
    return true;
}();

const char* kHomeScene = R"(# The first screen of the test storyboard.
scene SbHomeScreen title="首页"
segue SEGUE_PUSH_Detail push SbDetailScreen
segue SEGUE_MODEL_Login modal Nav_Login
segue SEGUE_PUSH_Nowhere push SbMissingScreen

view background=#F0F0F0   # the root takes the screen's bounds
  label frame=20,30,280,40 tag=11 text="欢迎\n使用 # \"学车\"" font=15,bold color=#336699 align=center lines=0 outlet=lab_Title
  view frame=0,100,320,200 tag=12 outlet=view_Middle radius=4 border=1,#CCCCCC80

    # buttons of the middle panel
    button frame=10,10,100,40 tag=19911025 title="学车" title.highlighted="按下" titleColor=#FFFFFF titleColor.selected=#FF0000 background.highlighted=#00000040 font=14 action=buttonClicked
    button frame=120,10,100,40 tag=19911026 title="详情" segue=SEGUE_PUSH_Detail
    button frame=230,10,80,40 tag=19911027 title="登录" segue=SEGUE_MODEL_Login action=buttonClicked
  imageview frame=0,400,320,100 tag=13 mode=aspectFit hidden alpha=0.5 outlet=imgV_Bottom
  button frame=0,520,160,40 tag=14 action=noSuchAction
  button frame=160,520,160,40 tag=15 segue=SEGUE_PUSH_Nowhere
)";

const char* kDetailScene = R"(scene title="详情"
view
  label frame=10,10,300,20 tag=21 text="detail" outlet=lab_Detail
)";

const char* kCellView = R"(# A row of the order list.
SbCell frame=0,0,320,60 background=white reuseIdentifier=CellIndentifier selectionStyle=none
  SbBadge frame=280,5,30,20 tag=31 text="3" font=12 align=right badge=7 outlet=lab_Badge
  label frame=10,5,200,20 tag=32 outlet=lab_Name
  button frame=220,30,90,25 tag=33 title="预约" action=orderClicked
)";

class StoryboardTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        savedRoots_ = Bundle::main().searchRoots();
        Bundle::main().setSearchRoots(QStringList{dir_.path()} + savedRoots_);
        Storyboard::clearCache();
        ViewLoader::clearCache();
        write("storyboard/Test/_initial", "# first screen\nNav_Root\n");
        write("storyboard/Test/Nav_Root.scene", "navigation Nav_Root root=SbHomeScreen title=\"stack\"\n");
        write("storyboard/Test/home/SbHomeScreen.scene", kHomeScene);
        write("storyboard/Test/SbDetailScreen.scene", kDetailScene);
        write("storyboard/Test/Nav_Login.scene", "navigation root=Login\n");
        write("storyboard/Test/Login.scene", "scene class=SbLoginScreen title=\"登录\"\n");
        write("views/SbCell.view", kCellView);
    }
    void TearDown() override
    {
        Bundle::main().setSearchRoots(savedRoots_);
        Storyboard::clearCache();
        ViewLoader::clearCache();
        AppTest::TearDown();
    }

    QString write(const QString& relative, const QString& text)
    {
        const QString path = QDir(dir_.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }

    Storyboard* board()
    {
        Storyboard* b = Storyboard::storyboardWithName(QStringLiteral("Test"));
        EXPECT_NE(b, nullptr) << Storyboard::lastError().toStdString();
        return b;
    }

    // Shows the storyboard's first screen (a stack holding the home screen).
    NavigationController* showInitial()
    {
        auto* nav = qobject_cast<NavigationController*>(board()->instantiateInitialViewController());
        EXPECT_NE(nav, nullptr) << Storyboard::lastError().toStdString();
        if (nav)
            showRoot(nav);
        return nav;
    }

    QTemporaryDir dir_;
    QStringList savedRoots_;
};

TEST_F(StoryboardTest, SceneBecomesAViewTreeWithItsAttributesAndOutlets)
{
    ViewController* made = board()->instantiateViewControllerWithIdentifier(QStringLiteral("SbHomeScreen"));
    auto* home = dynamic_cast<SbHomeScreen*>(made);
    ASSERT_NE(home, nullptr) << Storyboard::lastError().toStdString();
    std::unique_ptr<ViewController> owner(made);
    EXPECT_EQ(home->title(), QStringLiteral("首页"));
    EXPECT_EQ(home->storyboard(), board());
    EXPECT_EQ(home->storyboardIdentifier(), QStringLiteral("SbHomeScreen"));
    EXPECT_FALSE(home->isViewLoaded());

    View* root = home->view();
    EXPECT_EQ(root->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(root->backgroundColor(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(root->subviews().size(), 5);

    auto* title = root->viewWithTag<Label>(11);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, home->outlet<Label>(QStringLiteral("lab_Title")));
    EXPECT_EQ(title->className(), QStringLiteral("Label"));
    EXPECT_EQ(title->frame(), (Rect{20, 30, 280, 40}));
    EXPECT_EQ(title->text(), QStringLiteral("欢迎\n使用 # \"学车\""));
    EXPECT_EQ(title->font(), systemFont(15, true));
    EXPECT_EQ(title->textColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(title->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(title->numberOfLines(), 0);

    View* middle = home->outlet(QStringLiteral("view_Middle"));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->tag(), 12);
    EXPECT_EQ(middle->cornerRadius(), 4.0f);
    EXPECT_EQ(middle->borderWidth(), 1.0f);
    EXPECT_EQ(middle->borderColor(), QColor(0xCC, 0xCC, 0xCC, 0x80));

    auto* learn = middle->viewWithTag<Button>(19911025);
    ASSERT_NE(learn, nullptr);
    EXPECT_EQ(learn->superview(), middle);
    EXPECT_EQ(learn->frame(), (Rect{10, 10, 100, 40}));
    EXPECT_EQ(learn->titleForState(ControlState::Normal), QStringLiteral("学车"));
    EXPECT_EQ(learn->titleForState(ControlState::Highlighted), QStringLiteral("按下"));
    EXPECT_EQ(learn->titleColorForState(ControlState::Normal), QColor(Qt::white));
    EXPECT_EQ(learn->titleColorForState(ControlState::Selected), QColor(Qt::red));
    EXPECT_EQ(learn->titleFont(), systemFont(14));

    auto* bottom = root->viewWithTag<ImageView>(13);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom, home->outlet(QStringLiteral("imgV_Bottom")));
    EXPECT_TRUE(bottom->hidden());
    EXPECT_EQ(bottom->alpha(), 0.5f);
    EXPECT_EQ(bottom->contentMode(), ContentMode::ScaleAspectFit);
}

TEST_F(StoryboardTest, ButtonRunsTheScreensActionAndAnUnknownActionIsOnlyReported)
{
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<SbHomeScreen*>(nav->topViewController());
    ASSERT_NE(home, nullptr);

    tapTag(home->view(), 19911025);
    EXPECT_EQ(home->clicked, std::vector<int>{19911025});

    WarningLog log;
    tapTag(home->view(), 14);
    EXPECT_EQ(home->clicked.size(), 1u);
    EXPECT_TRUE(log.all().contains(QStringLiteral("SbHomeScreen.scene:16"))) << log.all().toStdString();
    EXPECT_TRUE(log.all().contains(QStringLiteral("noSuchAction"))) << log.all().toStdString();
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(StoryboardTest, InitialSceneIsTheNavigationStackOfTheHomeScreen)
{
    ASSERT_EQ(board()->initialSceneIdentifier(), QStringLiteral("Nav_Root"));
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->storyboardIdentifier(), QStringLiteral("Nav_Root"));
    EXPECT_EQ(nav->title(), QStringLiteral("stack"));
    ASSERT_EQ(nav->viewControllers().size(), 1);
    ViewController* home = nav->topViewController();
    EXPECT_NE(dynamic_cast<SbHomeScreen*>(home), nullptr);
    EXPECT_EQ(home->navigationController(), nav);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->view()->isVisible());
    ui::test::screenshot(window(), QStringLiteral("storyboard_home"));
}

TEST_F(StoryboardTest, SegueButtonPushesTheDestinationAfterTheSourcePreparedIt)
{
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<SbHomeScreen*>(nav->topViewController());
    auto* button = home->view()->viewWithTag<Button>(19911026);

    tap(button);

    ASSERT_EQ(nav->viewControllers().size(), 2);
    auto* detail = dynamic_cast<SbDetailScreen*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(home->asked, QStringList{QStringLiteral("SEGUE_PUSH_Detail")});
    ASSERT_EQ(home->prepared.size(), 1u);
    const PreparedSegue& segue = home->prepared.front();
    EXPECT_EQ(segue.identifier, QStringLiteral("SEGUE_PUSH_Detail"));
    EXPECT_EQ(segue.kind, QStringLiteral("push"));
    EXPECT_EQ(segue.source, home);
    EXPECT_EQ(segue.destination, detail);
    EXPECT_EQ(segue.sender, button);
    // The destination is a scene screen too: its own view, outlets, title and segues.
    EXPECT_EQ(detail->title(), QStringLiteral("详情"));
    EXPECT_EQ(detail->storyboard(), board());
    auto* label = detail->outlet<Label>(QStringLiteral("lab_Detail"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("detail"));
    EXPECT_TRUE(detail->view()->isVisible());
}

TEST_F(StoryboardTest, ModalSeguePresentsANavigationScene)
{
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<SbHomeScreen*>(nav->topViewController());

    // The button has an action as well as the segue: both run.
    tapTag(home->view(), 19911027);

    EXPECT_EQ(home->clicked, std::vector<int>{19911027});
    auto* presented = qobject_cast<NavigationController*>(home->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(presented->storyboardIdentifier(), QStringLiteral("Nav_Login"));
    ASSERT_EQ(home->prepared.size(), 1u);
    EXPECT_EQ(home->prepared.front().kind, QStringLiteral("modal"));
    EXPECT_EQ(home->prepared.front().destination, presented);
    ViewController* login = presented->topViewController();
    EXPECT_NE(dynamic_cast<SbLoginScreen*>(login), nullptr);
    EXPECT_EQ(login->storyboardIdentifier(), QStringLiteral("Login"));
    EXPECT_EQ(login->title(), QStringLiteral("登录"));
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(StoryboardTest, ScreenCanRefuseAControlsSegueButNotOneFromCode)
{
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<SbHomeScreen*>(nav->topViewController());
    home->allowSegues = false;

    tapTag(home->view(), 19911026);
    EXPECT_EQ(home->asked.size(), 1);
    EXPECT_TRUE(home->prepared.empty());
    EXPECT_EQ(nav->viewControllers().size(), 1);

    home->performSegue(QStringLiteral("SEGUE_PUSH_Detail"), nullptr);
    EXPECT_EQ(home->asked.size(), 1);
    ASSERT_EQ(home->prepared.size(), 1u);
    EXPECT_EQ(home->prepared.front().sender, nullptr);
    EXPECT_NE(dynamic_cast<SbDetailScreen*>(nav->topViewController()), nullptr);
}

TEST_F(StoryboardTest, SeguesThatCannotBePerformedAreReportedAndChangeNothing)
{
    NavigationController* nav = showInitial();
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<SbHomeScreen*>(nav->topViewController());

    struct Case {
        const char* name;
        std::function<void()> perform;
        QString expected;
    };
    std::unique_ptr<ViewController> loose(board()->instantiateViewControllerWithIdentifier(QStringLiteral("SbHomeScreen")));
    ViewController plain;
    const std::vector<Case> cases = {
        {"segue the scene does not declare",
         [&] { home->performSegue(QStringLiteral("SEGUE_PUSH_Unknown"), nullptr); },
         QStringLiteral("SbHomeScreen.scene: scene SbHomeScreen has no segue 'SEGUE_PUSH_Unknown'")},
        {"destination scene missing", [&] { tapTag(home->view(), 15); },
         QStringLiteral("no scene 'SbMissingScreen'")},
        {"push from a screen outside a navigation stack",
         [&] { loose->performSegue(QStringLiteral("SEGUE_PUSH_Detail"), nullptr); },
         QStringLiteral("SbHomeScreen.scene:3: push segue 'SEGUE_PUSH_Detail'")},
        {"screen not made from the storyboard",
         [&] { board()->performSegue(&plain, QStringLiteral("SEGUE_PUSH_Detail"), nullptr); },
         QStringLiteral("is not a scene of storyboard Test")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarningLog log;
        c.perform();
        EXPECT_TRUE(Storyboard::lastError().contains(c.expected)) << Storyboard::lastError().toStdString();
        EXPECT_TRUE(log.all().contains(c.expected)) << log.all().toStdString();
        EXPECT_EQ(nav->viewControllers().size(), 1);
        EXPECT_EQ(home->presentedViewController(), nullptr);
    }
    EXPECT_EQ(home->prepared.size(), 0u);
}

TEST_F(StoryboardTest, ViewFileRootIsTheRegisteredClassBindingItsOwnOutlets)
{
    auto* cell = ViewLoader::load<SbCell>(QStringLiteral("SbCell"));
    ASSERT_NE(cell, nullptr) << ViewLoader::lastError().toStdString();
    std::unique_ptr<SbCell> owned(cell);
    EXPECT_EQ(cell->className(), QStringLiteral("SbCell"));
    EXPECT_EQ(cell->frame(), (Rect{0, 0, 320, 60}));
    EXPECT_EQ(cell->backgroundColor(), QColor(Qt::white));

    // A subclass of a label takes the label's attributes and its own.
    auto* badge = cell->outlet<SbBadge>(QStringLiteral("lab_Badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), QStringLiteral("3"));
    EXPECT_EQ(badge->textAlignment(), TextAlignment::Right);
    EXPECT_EQ(badge->badge, 7);
    EXPECT_EQ(cell->outlet(QStringLiteral("lab_Name")), cell->viewWithTag(32));
    // A cell's children go into its content view; the cell's own attributes apply too.
    EXPECT_EQ(badge->superview(), cell->contentView());
    EXPECT_EQ(cell->contentView()->subviews().size(), 3);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("CellIndentifier"));
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);

    cell->setParent(window());
    cell->show();
    tapTag(cell, 33);
    EXPECT_EQ(cell->orders, 1);

    // Each load makes new views.
    std::unique_ptr<View> second(ViewLoader::load(QStringLiteral("SbCell")));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.get(), cell);
    EXPECT_EQ(qobject_cast<SbCell*>(second.get())->contentView()->subviews().size(), 3);
}

TEST_F(StoryboardTest, StylesThatOnlyAConstructorTakesAreChosenInTheFile)
{
    write("views/SbStyles.view", "view frame=0,0,320,300\n"
                                 "  tableview frame=0,0,320,200 style=grouped rowHeight=30 tag=1\n"
                                 "  tableviewcell frame=0,200,320,44 style=subtitle tag=2\n"
                                 "    label frame=200,0,100,44 text=\"右\" tag=3\n");
    std::unique_ptr<View> root(ViewLoader::load(QStringLiteral("SbStyles")));
    ASSERT_NE(root, nullptr) << ViewLoader::lastError().toStdString();
    auto* table = root->viewWithTag<TableView>(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    EXPECT_EQ(table->rowHeight(), 30);
    EXPECT_EQ(table->frame(), (Rect{0, 0, 320, 200}));
    auto* cell = root->viewWithTag<TableViewCell>(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->style(), TableViewCellStyle::Subtitle);
    EXPECT_NE(cell->detailTextLabel(), nullptr);
    EXPECT_EQ(root->viewWithTag(3)->superview(), cell->contentView());

    // A class derived from the cell is made by its own factory: it has no style to choose.
    write("views/SbStyledCell.view", "SbCell style=subtitle\n");
    EXPECT_EQ(ViewLoader::load(QStringLiteral("SbStyledCell")), nullptr);
    EXPECT_TRUE(ViewLoader::lastError().contains(QStringLiteral("SbStyledCell.view:1: 'style' is not an attribute of SbCell")))
        << ViewLoader::lastError().toStdString();
}

// The platform's views that scenes place (the carousel, the web view) are known to the registry
// by the platform itself, whichever application code a program links.
TEST_F(StoryboardTest, ThePlatformsOwnViewsAreKnownByName)
{
    write("views/SbPlatformViews.view", "view frame=0,0,320,568\n"
                                        "  BannerCarousel frame=0,0,320,150 tag=1\n"
                                        "  WebView frame=0,150,320,200 tag=2\n");
    std::unique_ptr<View> root(ViewLoader::load(QStringLiteral("SbPlatformViews")));
    ASSERT_NE(root, nullptr) << ViewLoader::lastError().toStdString();
    EXPECT_NE(root->viewWithTag<BannerCarousel>(1), nullptr);
    EXPECT_NE(root->viewWithTag<WebView>(2), nullptr);
}

TEST_F(StoryboardTest, ViewFileBindsToTheOwnerWhenOneIsGiven)
{
    write("views/SbMenu.view", "view frame=0,0,320,568\n"
                               "  button frame=0,0,320,568 tag=41 action=backClicked\n"
                               "  label frame=10,10,100,20 outlet=lab_Content\n");
    ViewController owner;
    int backs = 0;
    owner.registerAction(QStringLiteral("backClicked"), [&](View*) { ++backs; });
    View* menu = ViewLoader::load(QStringLiteral("SbMenu"), &owner);
    ASSERT_NE(menu, nullptr) << ViewLoader::lastError().toStdString();
    menu->setParent(window());
    menu->show();
    EXPECT_EQ(owner.outlet<Label>(QStringLiteral("lab_Content")), menu->subviews().at(1));
    tapTag(menu, 41);
    EXPECT_EQ(backs, 1);
    delete menu;
}

// Malformed and missing files: the screen or view is not made, and the error names the
// file and the line.
TEST_F(StoryboardTest, BrokenScenesAndViewFilesGiveErrorsNamingFileAndLine)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"line back at a level no sibling has", "view\n    label\n  label\n", 3, "bad indentation"},
        {"tab indentation", "view\n\tlabel\n", 2, "tab in indentation"},
        {"indented first line", "  view\n", 1, "no element above"},
        {"second root", "view\nview\n", 2, "second root"},
        {"unknown kind", "view\n  slider frame=0,0,1,1\n", 2, "unknown kind 'slider'"},
        {"frame with three numbers", "view\n  label frame=0,0,10\n", 2, "bad frame '0,0,10'"},
        {"frame with a word", "view frame=0,0,wide,10\n", 1, "bad frame"},
        {"unterminated quote", "view\n  label text=\"open\n", 2, "unterminated quote"},
        {"text after a quote", "view\n  label text=\"a\"b\n", 2, "after the closing quote"},
        {"unknown attribute", "view\n  label colour=#FFFFFF\n", 2, "'colour' is not an attribute of label"},
        {"bad colour", "view background=#12345\n", 1, "bad background '#12345'"},
        {"bad font", "view\n  label font=big\n", 2, "bad font 'big'"},
        {"bad table style", "view\n  tableview style=fancy\n", 2, "bad style 'fancy': expected plain or grouped"},
        {"bad button state", "view\n  button title.pressed=x\n", 2, "bad title.pressed"},
        {"action on a label", "view\n  label action=go\n", 2, "action= needs a control"},
        {"attribute given twice", "view tag=1 tag=2\n", 1, "'tag' is given twice"},
        {"undeclared segue", "view\n  button segue=SEGUE_X\n", 2, "segue 'SEGUE_X' is not declared"},
        {"segue of an unknown kind", "segue S show Dest\nview\n", 1, "segue kind 'show'"},
        {"scene line naming another scene", "scene Other\n", 1, "named 'Other'"},
        {"navigation without root", "navigation\n", 1, "needs root="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("storyboard/Broken/Bad.scene"), QString::fromUtf8(c.text));
        Storyboard::clearCache();
        WarningLog log;
        Storyboard* broken = Storyboard::storyboardWithName(QStringLiteral("Broken"));
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->instantiateViewControllerWithIdentifier(QStringLiteral("Bad")), nullptr);
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(c.line);
        EXPECT_TRUE(Storyboard::lastError().startsWith(where)) << Storyboard::lastError().toStdString();
        EXPECT_TRUE(Storyboard::lastError().contains(QString::fromUtf8(c.expected)))
            << Storyboard::lastError().toStdString();
        EXPECT_TRUE(log.all().contains(where)) << log.all().toStdString();
        // Asking again gives the same error without reading the file again.
        EXPECT_EQ(broken->instantiateViewControllerWithIdentifier(QStringLiteral("Bad")), nullptr);
        EXPECT_TRUE(Storyboard::lastError().startsWith(where));
    }

    // View files: the same reader, and segues and scene lines do not belong there.
    const std::vector<Case> viewCases = {
        {"unknown kind", "view\n  slider\n", 2, "unknown kind 'slider'"},
        {"segue line", "segue S push Dest\nview\n", 1, "segues belong in storyboard scenes"},
        {"empty", "# nothing\n", 0, "has no elements"},
    };
    for (const Case& c : viewCases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("views/SbBad.view"), QString::fromUtf8(c.text));
        ViewLoader::clearCache();
        EXPECT_EQ(ViewLoader::load(QStringLiteral("SbBad")), nullptr);
        const QString where = c.line ? QStringLiteral("%1:%2: ").arg(path).arg(c.line) : path + QStringLiteral(": ");
        EXPECT_TRUE(ViewLoader::lastError().startsWith(where)) << ViewLoader::lastError().toStdString();
        EXPECT_TRUE(ViewLoader::lastError().contains(QString::fromUtf8(c.expected)))
            << ViewLoader::lastError().toStdString();
    }
}

TEST_F(StoryboardTest, MissingFilesAndClassesGiveNullAndNameWhatIsMissing)
{
    WarningLog log;
    EXPECT_EQ(Storyboard::storyboardWithName(QStringLiteral("Nope")), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("storyboard/Nope"))) << Storyboard::lastError().toStdString();

    EXPECT_EQ(board()->instantiateViewControllerWithIdentifier(QStringLiteral("NoSuchScreen")), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("NoSuchScreen.scene")));

    write("storyboard/Test/SbUnregisteredScreen.scene", "view\n");
    Storyboard::clearCache();
    EXPECT_EQ(board()->instantiateViewControllerWithIdentifier(QStringLiteral("SbUnregisteredScreen")), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("SbUnregisteredScreen.scene")));
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("class SbUnregisteredScreen is not registered")));

    // A navigation scene whose root is broken makes nothing.
    write("storyboard/Test/Nav_Broken.scene", "navigation root=SbUnregisteredScreen\n");
    Storyboard::clearCache();
    EXPECT_EQ(board()->instantiateViewControllerWithIdentifier(QStringLiteral("Nav_Broken")), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("SbUnregisteredScreen")));

    write("storyboard/Other/Only.scene", "view\n");
    Storyboard* other = Storyboard::storyboardWithName(QStringLiteral("Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->instantiateInitialViewController(), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("_initial")));

    EXPECT_EQ(ViewLoader::load(QStringLiteral("SbNoSuchView")), nullptr);
    EXPECT_TRUE(ViewLoader::lastError().contains(QStringLiteral("SbNoSuchView.view")));
    EXPECT_GE(log.lines.size(), 6);
}

// The check that application tests run over the real storyboard and view files: every
// broken link is listed once, with its file and line.
TEST_F(StoryboardTest, CheckListsEveryBrokenLinkAcrossScenesAndViewFiles)
{
    write("storyboard/Test/Nav_Lost.scene", "# lost\nnavigation root=SbNowhere\n");
    write("storyboard/Test/SbUnregisteredScreen.scene", "view\n");
    write("storyboard/Test/SbMalformed.scene", "view\n  label frame=1\n");
    Storyboard::clearCache();
    const QStringList problems = board()->check();
    const QStringList expected = {
        QStringLiteral("SbHomeScreen.scene:5: segue SEGUE_PUSH_Nowhere leads to 'SbMissingScreen'"),
        QStringLiteral("Nav_Lost.scene:2: navigation root 'SbNowhere'"),
        QStringLiteral("SbUnregisteredScreen.scene: screen class SbUnregisteredScreen is not registered"),
        QStringLiteral("SbMalformed.scene:2: bad frame"),
    };
    EXPECT_EQ(problems.size(), expected.size()) << problems.join('\n').toStdString();
    for (const QString& e : expected)
        EXPECT_EQ(problems.filter(e).size(), 1) << e.toStdString() << "\n" << problems.join('\n').toStdString();

    write("views/SbBroken.view", "view\n  button action=\"x\n");
    // Only this test's files: the application's own view files are checked by its tests.
    const QStringList viewProblems = ViewLoader::check().filter(dir_.path());
    ASSERT_EQ(viewProblems.size(), 1) << viewProblems.join('\n').toStdString();
    EXPECT_TRUE(viewProblems.first().contains(QStringLiteral("SbBroken.view:2: unterminated quote")));
}

TEST_F(StoryboardTest, ScenesWithoutViewsAndPlainScreenClasses)
{
    // A scene may leave its view to code (a white screen-sized view) and may use the plain
    // screen class for a screen with no code of its own.
    write("storyboard/Test/Static.scene", "scene class=ViewController title=\"说明\"\n"
                                          "label frame=0,0,100,20 text=\"static\"\n");
    write("storyboard/Test/Empty.scene", "scene class=ViewController\n");
    Storyboard::clearCache();
    std::unique_ptr<ViewController> stat(board()->instantiateViewControllerWithIdentifier(QStringLiteral("Static")));
    ASSERT_NE(stat, nullptr) << Storyboard::lastError().toStdString();
    EXPECT_EQ(stat->title(), QStringLiteral("说明"));
    auto* label = qobject_cast<Label*>(stat->view());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), (Rect{0, 0, 100, 20}));

    std::unique_ptr<ViewController> empty(board()->instantiateViewControllerWithIdentifier(QStringLiteral("Empty")));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->view()->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(empty->view()->backgroundColor(), QColor(Qt::white));
    EXPECT_TRUE(empty->view()->subviews().isEmpty());
}

}  // namespace

#include "StoryboardTest.moc"
