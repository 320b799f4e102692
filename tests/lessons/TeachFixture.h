#pragma once
// The coach's bookings and training history against the in-process stand-in, with a
// signed-in coach.
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/Clock.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonObject>

namespace teach_test {

// Signs the demo coach in (in memory): "jiaolian01" of the school JX028010.
inline void signInCoach()
{
    QJsonObject user{{"uid", "jiaolian01"}, {"username", "jiaolian01"}, {"name", "王建国"}};
    user["userapps"] = QJsonArray{QJsonObject{{"appcode", "app02_nm"}, {"schoolcode", "JX028010"}, {"schoolname", "成都蜀风驾校"}}};
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    session->setObj_UserInfo(KTUserInfo::withAnswer(user));
    session->setIsLogin(true);
}

// The texts of a row's labels, captions and values in the order they were built.
inline QStringList rowTexts(ui::TableView* table, int row)
{
    table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    QStringList texts;
    if (ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, row}))
        for (auto* label : cell->contentView()->findChildren<ui::Label*>(Qt::FindDirectChildrenOnly))
            texts << label->text();
    return texts;
}

// The labels of a row, in the order they were built.
inline QList<ui::Label*> rowLabels(ui::TableView* table, int row)
{
    table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
    return cell ? cell->contentView()->findChildren<ui::Label*>(Qt::FindDirectChildrenOnly) : QList<ui::Label*>();
}

class TeachTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        ui::Clock::setNow(QDateTime(QDate(2016, 1, 2), QTime(10, 0), ui::Clock::timeZone()));
        signInCoach();
    }

    static ui::Storyboard* board() { return ui::Storyboard::storyboardWithName("Main"); }

    // A stack whose root is a plain opener screen, with the screen pushed over it.
    template <class Screen> Screen* push(const QString& identifier)
    {
        opener = new ui::ViewController();
        nav = new ui::NavigationController(opener);
        showRoot(nav);
        auto* screen = qobject_cast<Screen*>(board()->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << identifier.toStdString() << ui::Storyboard::lastError().toStdString();
        if (screen)
            nav->pushViewController(screen, false);
        ui::test::processEvents();
        return screen;
    }

    // Waits until no request is on its way (every answer handled).
    static ::testing::AssertionResult waitIdle()
    {
        ::testing::AssertionResult idle = ui::test::waitForIdle();
        ui::test::advance(1);
        return idle;
    }
    // Waits for the n-th request with this code (counting from 1) and its answer.
    ::testing::AssertionResult waitForSent(const QString& code, qsizetype count)
    {
        ::testing::AssertionResult answered = waitForAnswer(code, count);
        ui::test::advance(1);
        return answered;
    }
    QStringList pagesSent(const QString& code) const
    {
        QStringList pages;
        for (const standin::Request& request : standin->requestsFor(code))
            pages << request.params().value("page").toString();
        return pages;
    }
    // Checks what an answer showed since the overlay's history was cleared (the tip alert
    // "温馨提示" with this message, none when null; the overlay's error, none when empty),
    // presses the alert away and checks that the screen stays.
    void expectShown(const QString& alertMessage, const QString& error, ui::ViewController* screen)
    {
        EXPECT_EQ(ui::test::lastOverlayError(), error);
        ui::AlertView* alert = ui::test::topAlert();
        EXPECT_EQ(alert != nullptr, !alertMessage.isNull());
        if (alert) {
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), alertMessage);
            EXPECT_EQ(alert->tag(), 19951023);
            ui::test::pressAlertButton("确定");
        }
        EXPECT_EQ(nav->topViewController(), screen);
    }
    static standin::Reply failure()
    {
        standin::Reply reply;
        reply.transport = standin::Reply::Transport::Close;
        return reply;
    }
    static standin::Reply body(const QByteArray& json)
    {
        standin::Reply reply;
        reply.body = json;
        return reply;
    }

    ui::ViewController* opener = nullptr;
    ui::NavigationController* nav = nullptr;
};

}  // namespace teach_test
