// The application's scenes and view files with its style sheet: every one reads, and every
// scene's layout is saved as a picture (build/test-output/screenshots/scene_<Identifier>.png),
// so a change of the shared styles or templates can be compared screen by screen.
#include "platform/navigation/ViewController.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/Storyboard.h"
#include "platform/scenes/StyleSheet.h"
#include "platform/scenes/ViewLoader.h"
#include "support/Harness.h"

namespace {

using SceneFilesTest = ui::test::AppTest;

TEST_F(SceneFilesTest, EveryScreenIsLaidOutFromItsSceneWithTheSharedStyles)
{
    EXPECT_TRUE(ui::StyleSheet::mainError().isEmpty()) << ui::StyleSheet::mainError().toStdString();
    EXPECT_TRUE(ui::ViewLoader::check().isEmpty()) << ui::ViewLoader::check().join('\n').toStdString();
    ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
    ASSERT_NE(storyboard, nullptr);
    int drawn = 0;
    for (const QString& identifier : storyboard->sceneIdentifiers()) {
        SCOPED_TRACE(identifier.toStdString());
        const auto scene = storyboard->scene(identifier);
        ASSERT_NE(scene, nullptr) << ui::Storyboard::lastError().toStdString();
        if (scene->isNavigation())
            continue;
        // The layout alone, without the screen's code: a plain screen holds the outlets.
        auto* screen = new ui::ViewController;
        screen->setViewFactory([scene](ui::ViewController* owner) { return scene->instantiate(owner, nullptr); });
        showRoot(screen);
        ui::test::screenshot(window(), QStringLiteral("scene_") + identifier);
        ++drawn;
    }
    EXPECT_GE(drawn, 23);
}

}  // namespace
