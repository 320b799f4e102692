// Named colours, fonts and templates of scene and view files: names are resolved where the
// files use them, templates are laid out in place of the line that includes them, and every
// mistake is reported with the file and line where it was made.
#include "platform/data/Bundle.h"
#include "platform/navigation/ViewController.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneSyntax.h"
#include "platform/scenes/Storyboard.h"
#include "platform/scenes/StyleSheet.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

using namespace ui;

namespace {

const char* kSheet = R"(# colours and fonts
color ink=#336699 line=#CCCCCC80
color inkAgain=@ink
font heading=18,bold

template Bar title action="" tint=@ink
  view frame=0,20,320,44 background=$tint
    label frame=50,0,220,44 text=$title font=@heading color=white align=center
  button frame=0,20,50,44 tag=7 title="<" action=$action

template DoubleBar title
  include Bar title=$title
  view frame=0,64,320,$height
)";

// The sheet above minus the template with the deliberate mistake ($height).
QString goodSheet()
{
    QString text = QString::fromUtf8(kSheet);
    return text.left(text.indexOf(QStringLiteral("template DoubleBar")));
}

class Owner : public OutletOwner {
public:
    Owner()
    {
        registerAction(QStringLiteral("back"), [this](View*) { ++backs; });
    }
    int backs = 0;
};

class StyleSheetTest : public test::AppTest {
protected:
    std::shared_ptr<const StyleSheet> sheet(const QString& text, QString* error = nullptr)
    {
        QString why;
        auto s = StyleSheet::parse(text, QStringLiteral("Test.styles"), &why);
        if (error)
            *error = why;
        else
            EXPECT_NE(s, nullptr) << why.toStdString();
        return s;
    }
    std::shared_ptr<const SceneFile> scene(const QString& text, const StyleSheet* styles, QString* error)
    {
        return SceneFile::parse(text, QStringLiteral("Bad.scene"), SceneFile::Kind::Scene, error, styles);
    }
};

TEST_F(StyleSheetTest, NamedColoursAndFontsAreResolvedWhereTheFileUsesThem)
{
    const auto styles = sheet(goodSheet());
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->color(QStringLiteral("ink")), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(styles->color(QStringLiteral("inkAgain")), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(styles->color(QStringLiteral("line")), QColor(0xCC, 0xCC, 0xCC, 0x80));
    EXPECT_EQ(styles->font(QStringLiteral("heading")), systemFont(18, true));

    QString error;
    const auto file = scene(QStringLiteral("view background=@ink border=2,@line\n"
                                           "  label frame=0,0,100,20 tag=1 font=@heading color=@inkAgain\n"
                                           "  label frame=0,20,100,20 tag=2 text=\"@ink\"\n"),
                            styles.get(), &error);
    ASSERT_NE(file, nullptr) << error.toStdString();
    std::unique_ptr<View> root(file->instantiate(nullptr, nullptr));
    EXPECT_EQ(root->backgroundColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(root->borderColor(), QColor(0xCC, 0xCC, 0xCC, 0x80));
    EXPECT_FLOAT_EQ(root->borderWidth(), 2);
    auto* label = root->viewWithTag<Label>(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font(), systemFont(18, true));
    EXPECT_EQ(label->textColor(), QColor(0x33, 0x66, 0x99));
    // A quoted value is text as written, never a style name.
    EXPECT_EQ(root->viewWithTag<Label>(2)->text(), QStringLiteral("@ink"));
}

TEST_F(StyleSheetTest, IncludedTemplateIsLaidOutInPlaceWithItsArguments)
{
    const QString text = goodSheet() + QStringLiteral("template Framed title\n"
                                                      "  view frame=0,0,320,200 background=@line\n"
                                                      "    include Bar title=$title action=back tint=red\n");
    const auto styles = sheet(text);
    ASSERT_NE(styles, nullptr);
    QString error;
    const auto file = scene(QStringLiteral("scene\n"
                                           "view\n"
                                           "  view frame=0,0,320,20 tag=1\n"
                                           "  include Bar title=\"学 车\"\n"
                                           "  label frame=0,100,320,20 tag=2\n"
                                           "  include Framed title=详情\n"),
                            styles.get(), &error);
    ASSERT_NE(file, nullptr) << error.toStdString();
    Owner owner;
    std::unique_ptr<View> root(file->instantiate(&owner, nullptr));

    // The template's two elements stand where the include line was, between its neighbours.
    const QList<View*> top = root->subviews();
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top.at(0)->tag(), 1);
    EXPECT_EQ(top.at(1)->frame(), (Rect{0, 20, 320, 44}));
    EXPECT_EQ(top.at(1)->backgroundColor(), QColor(0x33, 0x66, 0x99));  // the default tint
    auto* title = qobject_cast<Label*>(top.at(1)->subviews().value(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("学 车"));
    EXPECT_EQ(title->font(), systemFont(18, true));
    EXPECT_EQ(top.at(2)->tag(), 7);
    EXPECT_EQ(top.at(3)->tag(), 2);

    // The first bar's back button got no action (its argument was left empty); the nested
    // one runs the owner's action and takes the tint given to it.
    qobject_cast<Button*>(top.at(2))->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(owner.backs, 0);
    View* framed = top.at(4);
    EXPECT_EQ(framed->backgroundColor(), QColor(0xCC, 0xCC, 0xCC, 0x80));
    ASSERT_EQ(framed->subviews().size(), 2);
    EXPECT_EQ(framed->subviews().at(0)->backgroundColor(), QColor(Qt::red));
    EXPECT_EQ(qobject_cast<Label*>(framed->subviews().at(0)->subviews().value(0))->text(), QStringLiteral("详情"));
    auto* back = qobject_cast<Button*>(framed->subviews().at(1));
    ASSERT_NE(back, nullptr);
    back->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(owner.backs, 1);
}

// Mistakes in a file that uses the sheet: the file and line of the using file, and for a
// mistake that shows only inside a template, where the template is.
TEST(SceneSyntaxTest, NamesAndParameterUsesAreReadAsTheFilesWriteThem)
{
    const struct {
        const char* text;
        bool identifier;
        QStringList parameters;  // the names of the "$name" uses, left to right
    } cases[] = {
        {"title", true, {}},       {"_tint2", true, {}},        {"A_b9", true, {}},
        {"", false, {}},           {"9lives", false, {}},       {"a-b", false, {}},
        {"标题", false, {}},       {"$title", false, {"title"}}, {"$a$b", false, {"a", "b"}},
        {"x$_y-z", false, {"_y"}}, {"$$a", false, {"a"}},       {"$", false, {}},
        {"$1x $", false, {}},      {"0,$top,320,$h2", false, {"top", "h2"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scene::isIdentifier(text), c.identifier);
        QStringList names;
        for (const scene::ParameterUse& use : scene::parameterUses(text)) {
            names << use.name.toString();
            EXPECT_EQ(text.mid(use.start, use.end - use.start), QLatin1Char('$') + use.name.toString());
        }
        EXPECT_EQ(names, c.parameters);
    }
}

TEST_F(StyleSheetTest, MistakesInUsingFilesNameTheirFileAndLine)
{
    const auto styles = sheet(goodSheet());
    ASSERT_NE(styles, nullptr);
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"unknown colour name", "view\n  label color=@nope\n", 2, "unknown style name '@nope' in color="},
        {"unknown name inside a value", "view border=1,@nope\n", 1, "unknown style name '@nope'"},
        {"font name for a colour", "view background=@heading\n", 1, "bad background '18,bold'"},
        {"unknown template", "view\n  include Nope title=x\n", 2, "unknown template 'Nope'"},
        {"missing argument", "view\n  include Bar\n", 2, "template Bar needs title="},
        {"argument the template lacks", "view\n  include Bar title=x colour=red\n", 2,
         "'colour' is not a parameter of template Bar (Test.styles:6)"},
        {"include without a name", "view\n  include title=x\n", 2, "expected 'include <Template>"},
        {"elements under an include", "view\n  include Bar title=x\n    label\n", 3, "no elements nested under it"},
        {"bad argument shows inside the template", "view\n  include Bar title=x tint=#12\n", 2,
         "in template Bar (Test.styles:6): bad background '#12'"},
        {"template at the top with two roots", "include Bar title=x\n", 1, "in template Bar (Test.styles:6): second root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(scene(QString::fromUtf8(c.text), styles.get(), &error), nullptr);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Bad.scene:%1: ").arg(c.line))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    }
}

TEST_F(StyleSheetTest, MistakesInTheSheetNameTheSheetsFileAndLine)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"parameter the template does not declare", kSheet, 13, "'$height' is not a parameter of template DoubleBar"},
        {"name defined twice", "color a=#FFFFFF\nfont a=12\n", 2, "'a' is defined twice (also Test.styles:1)"},
        {"unknown name", "color a=@b\n", 1, "unknown style name '@b'"},
        {"bad colour", "color a=#12\n", 1, "bad colour '#12' for 'a'"},
        {"bad font", "font a=big\n", 1, "bad font 'big' for 'a'"},
        {"template without elements", "template T\ncolor a=red\n", 1, "template T has no elements"},
        {"template defined twice", "template T\n  view\ntemplate T\n  view\n", 3, "template 'T' is defined twice"},
        {"include of a later template", "template T\n  include U\ntemplate U\n  view\n", 2,
         "unknown template 'U'"},
        {"indented line outside a template", "color a=red\n  view\n", 2, "outside a template"},
        {"unknown line", "colour a=red\n", 1, "unknown line 'colour'"},
        {"unterminated quote", "template T title=\"x\n  view\n", 1, "unterminated quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(sheet(QString::fromUtf8(c.text), &error), nullptr);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Test.styles:%1: ").arg(c.line))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    }
}

// The bundle's sheet: styles/*.styles under the bundle's roots, read as one, used by the
// storyboard and view files and by code; a broken sheet is reported by the checks and by
// every file that uses one of its names.
TEST_F(StyleSheetTest, BundleSheetServesScenesViewFilesAndCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& relative, const QString& text) {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    };
    const QStringList saved = Bundle::main().searchRoots();
    Bundle::main().setSearchRoots(QStringList{dir.path()} + saved);
    const auto restore = qScopeGuard([&] {
        Bundle::main().setSearchRoots(saved);
        StyleSheet::clearCache();
        Storyboard::clearCache();
        ViewLoader::clearCache();
    });
    StyleSheet::clearCache();
    Storyboard::clearCache();
    ViewLoader::clearCache();
    // Files are read in name order: the second uses the first's names.
    write("styles/SbA.styles", "color sbInk=#336699\n");
    write("styles/SbB.styles", "template SbBar title\n  label frame=0,20,320,44 text=$title color=@sbInk\n");
    write("storyboard/SbStyled/_initial", "SbStyled\n");
    write("storyboard/SbStyled/SbStyled.scene", "scene class=ViewController\nview\n  include SbBar title=标题\n");
    write("views/SbStyledCell.view", "view background=@sbInk\n");

    EXPECT_EQ(StyleSheet::main()->color(QStringLiteral("sbInk")), QColor(0x33, 0x66, 0x99));
    Storyboard* board = Storyboard::storyboardWithName(QStringLiteral("SbStyled"));
    ASSERT_NE(board, nullptr);
    std::unique_ptr<ViewController> screen(board->instantiateInitialViewController());
    ASSERT_NE(screen, nullptr) << Storyboard::lastError().toStdString();
    auto* label = qobject_cast<Label*>(screen->view()->subviews().value(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("标题"));
    EXPECT_EQ(label->textColor(), QColor(0x33, 0x66, 0x99));
    std::unique_ptr<View> cell(ViewLoader::load(QStringLiteral("SbStyledCell")));
    ASSERT_NE(cell, nullptr) << ViewLoader::lastError().toStdString();
    EXPECT_EQ(cell->backgroundColor(), QColor(0x33, 0x66, 0x99));

    // A broken file: the checks list it, the names of the sheet are gone, and a file that
    // uses one says why.
    const QString broken = write("styles/SbB.styles", "template SbBar title\n  label text=$titel\n");
    StyleSheet::clearCache();
    Storyboard::clearCache();
    ViewLoader::clearCache();
    const QString where = broken + QStringLiteral(":2: ");
    EXPECT_TRUE(StyleSheet::mainError().startsWith(where)) << StyleSheet::mainError().toStdString();
    board = Storyboard::storyboardWithName(QStringLiteral("SbStyled"));
    ASSERT_NE(board, nullptr);
    const auto startingAt = [&](const QStringList& problems) {
        return std::count_if(problems.begin(), problems.end(), [&](const QString& p) { return p.startsWith(where); });
    };
    EXPECT_EQ(startingAt(board->check()), 1) << board->check().join('\n').toStdString();
    EXPECT_EQ(startingAt(ViewLoader::check()), 1);
    EXPECT_EQ(board->instantiateInitialViewController(), nullptr);
    EXPECT_TRUE(Storyboard::lastError().contains(QStringLiteral("SbStyled.scene:3: unknown template 'SbBar' (the "
                                                                "style sheet did not load: ") +
                                                 where))
        << Storyboard::lastError().toStdString();
    EXPECT_EQ(ViewLoader::load(QStringLiteral("SbStyledCell")), nullptr);
    EXPECT_TRUE(ViewLoader::lastError().contains(QStringLiteral("unknown style name '@sbInk'")));
    // Code asking for an unknown name gets no colour rather than a wrong one.
    EXPECT_FALSE(StyleSheet::main()->color(QStringLiteral("sbInk")).isValid());
}

}  // namespace
