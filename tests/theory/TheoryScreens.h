#pragma once
// Opening the theory screens on small banks, and reading their pages.
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/ProgressHUD.h"
#include "platform/lists/ScrollView.h"
#include "platform/scenes/Storyboard.h"
#include "platform/data/UserDefaults.h"
#include "platform/views/VideoPlayer.h"
#include "support/Harness.h"
#include "theory/BankFixture.h"
#include "theory/Subject1DB.h"
#include "theory/Subject4Db.h"
#include "theory/TheoryQuestionViewController.h"

#include <memory>

namespace theorytest {

class TheoryScreenTest : public ui::test::AppTest {
protected:
    using Page = TheoryQuestionViewController;

    void SetUp() override
    {
        AppTest::SetUp();
        // Videos in these tests are observed by their calls; nothing is decoded.
        ui::VideoPlayer::setMediaBackendEnabled(false);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        ui::VideoPlayer::setMediaBackendEnabled(true);
        Subject1DB::setBankPathForTesting({});
        Subject4Db::setBankPathForTesting({});
    }

    void useSubject1(const QList<S1Row>& rows)
    {
        bank1_ = std::make_unique<BankFile>(QStringLiteral("s1.sqlite"), subject1Bank(rows));
        Subject1DB::setBankPathForTesting(bank1_->path());
    }
    void useSubject4(const QList<S4Row>& rows)
    {
        bank4_ = std::make_unique<BankFile>(QStringLiteral("s4.sqlite"), subject4Bank(rows));
        Subject4Db::setBankPathForTesting(bank4_->path());
    }

    // The screen made from its scene in the storyboard "Main", pushed on a stack whose root 
    // stands for the practice section page.
    template <class Screen> Screen* open()
    {
        ensureStack();
        ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
        EXPECT_NE(storyboard, nullptr) << ui::Storyboard::lastError().toStdString();
        auto* screen = storyboard ? qobject_cast<Screen*>(storyboard->instantiateViewControllerWithIdentifier(
                                        QString::fromLatin1(Screen::staticMetaObject.className())))
                                  : nullptr;
        EXPECT_NE(screen, nullptr) << ui::Storyboard::lastError().toStdString();
        if (!screen)
            return nullptr;
        navigation_->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }
    void ensureStack()
    {
        if (navigation_)
            return;
        home_ = new ui::ViewController();
        navigation_ = new ui::NavigationController(home_);
        showRoot(navigation_);
    }
    ui::NavigationController* navigation() const { return navigation_; }
    ui::ViewController* home() const { return home_; }

    static ui::View* page(Page* screen) { return screen->view()->viewWithTag(Page::PageTag); }
    static ui::Label* label(Page* screen, int tag)
    {
        ui::View* p = page(screen);
        return p ? p->viewWithTag<ui::Label>(tag) : nullptr;
    }
    // The page's labels in the order they were added: header, question, then option texts.
    static QList<ui::Label*> labels(Page* screen)
    {
        QList<ui::Label*> list;
        if (ui::View* p = page(screen))
            collect(p, list);
        return list;
    }
    static QString header(Page* screen)
    {
        const auto list = labels(screen);
        return list.isEmpty() ? QString() : list.first()->text();
    }
    static QString questionText(Page* screen)
    {
        const auto list = labels(screen);
        return list.size() < 2 ? QString() : list.at(1)->text();
    }
    static ui::Button* optionButton(Page* screen, int row)
    {
        ui::View* p = page(screen);
        return p ? p->viewWithTag<ui::Button>(Page::OptionButtonTag + row) : nullptr;
    }
    static int rowCount(Page* screen)
    {
        int n = 0;
        while (optionButton(screen, n))
            ++n;
        return n;
    }
    static bool checked(Page* screen, int row)
    {
        ui::View* p = page(screen);
        auto* image = p ? p->viewWithTag<ui::ImageView>(Page::CheckImageTag + row) : nullptr;
        return image && image->image().name() == QLatin1String("B_LoginImage_Checked");
    }
    static bool shown(Page* screen, int tag)
    {
        ui::Label* l = label(screen, tag);
        return l && l->isVisibleTo(screen->view());
    }
    // The verdict the page shows: "right", "wrong" or "" (none yet).
    static QString verdict(Page* screen)
    {
        const bool right = shown(screen, Page::RightLabelTag);
        const bool wrong = shown(screen, Page::WrongLabelTag);
        if (right && !wrong)
            return QStringLiteral("right");
        if (wrong && !right)
            return QStringLiteral("wrong");
        return right ? QStringLiteral("both") : QString();
    }
    static void tapOption(Page* screen, int row)
    {
        ui::Button* button = optionButton(screen, row);
        ASSERT_NE(button, nullptr) << "no option row " << row;
        ui::View* content = page(screen)->superview();
        if (auto* scroll = content ? qobject_cast<ui::ScrollView*>(content->superview()) : nullptr)
            scroll->scrollRectToVisible(button->superview()->frame(), false);
        ui::test::tap(button);
    }
    static void tapScene(Page* screen, int tag) { ui::test::tapTag(screen->view(), tag); }
    static void next(Page* screen) { tapScene(screen, Page::NextButtonTag); }
    static void back(Page* screen) { tapScene(screen, Page::BackButtonTag); }
    static void confirm(Page* screen) { tapScene(screen, Page::OkButtonTag); }
    static int prompts()
    {
        int n = 0;
        for (const auto& event : ui::ProgressHUD::history())
            if (event.kind == ui::ProgressHUD::Kind::Info && event.text == QStringLiteral("请选择答案"))
                ++n;
        return n;
    }

private:
    static void collect(ui::View* view, QList<ui::Label*>& list)
    {
        for (ui::View* sub : view->subviews()) {
            if (auto* l = qobject_cast<ui::Label*>(sub))
                list << l;
            collect(sub, list);
        }
    }

    std::unique_ptr<BankFile> bank1_;
    std::unique_ptr<BankFile> bank4_;
    ui::ViewController* home_ = nullptr;
    ui::NavigationController* navigation_ = nullptr;
};

}  // namespace theorytest
