#pragma once
// The sign-in stack presented over a plain root screen, against an in-process service stand-in.
#include "account/KTLoginViewController.h"
#include "account/KTRegistViewController.h"
#include "app/KTSuperViewController.h"
#include "core/KTSingletonClass.h"
#include "core/ServiceConfig.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/CustomAlertView.h"
#include "platform/text/Keyboard.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/ProgressHUD.h"
#include "platform/navigation/Screen.h"
#include "platform/system/SecretStore.h"
#include "platform/scenes/Storyboard.h"
#include "platform/text/TextField.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/Window.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

namespace account_test {

class AccountTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        ui::Keyboard::reset();
        secrets = std::dynamic_pointer_cast<ui::MemorySecretStore>(ui::SecretStore::current());
        ASSERT_NE(secrets, nullptr);
    }
    void TearDown() override
    {
        ui::Keyboard::reset();
        StandinTest::TearDown();
    }

    // A screen of the given height (the width stays 320).
    void useScreenHeight(float height)
    {
        ui::Screen::main().setSize({320, height});
        window()->fitToScreen();
    }

    // Presents "Nav_Login" over a plain root screen, as the root screen does.
    KTLoginViewController* presentLogin()
    {
        host = new KTSuperViewController();
        showRoot(host);
        ui::ViewController* stack =
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(
                QStringLiteral("Nav_Login"));
        nav = qobject_cast<ui::NavigationController*>(stack);
        EXPECT_NE(nav, nullptr) << ui::Storyboard::lastError().toStdString();
        if (!nav)
            return nullptr;
        host->presentViewController(nav, false);
        ui::test::processEvents();
        auto* login = qobject_cast<KTLoginViewController*>(nav->topViewController());
        EXPECT_NE(login, nullptr);
        return login;
    }

    // The sign-in screen, then the registration screen by its button (the disclaimer is up).
    KTRegistViewController* openRegistration()
    {
        KTLoginViewController* login = presentLogin();
        if (!login)
            return nullptr;
        ui::Button* button = ui::test::buttonTitled(login->view(), QStringLiteral("立即注册"));
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        ui::test::tap(button);
        auto* regist = qobject_cast<KTRegistViewController*>(nav->topViewController());
        EXPECT_NE(regist, nullptr) << "the registration button did not open the registration screen";
        return regist;
    }

    // Whether the sign-in stack is still presented.
    bool loginStackShown() const { return host && host->presentedViewController() != nullptr; }


    // Whether any request was started since the overlay history was cleared: each one shows
    // the "正在获取" status before it leaves.
    static bool requestStarted()
    {
        for (const ui::ProgressHUD::Event& event : ui::ProgressHUD::history())
            if (event.kind == ui::ProgressHUD::Kind::Status)
                return true;
        return false;
    }

    // Types into the field, as the user does (it becomes first responder first).
    static void type(ui::TextField* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        ui::test::typeInto(field, text);
    }

    // The Return key of the keyboard, in the field being edited.
    static void pressReturn(ui::TextField* field)
    {
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        ui::test::processEvents();
    }

    // The user defaults as written out to the disk so far (the store itself keeps running).
    static QJsonObject defaultsOnDisk()
    {
        QFile file(ui::UserDefaults::standard().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    std::shared_ptr<ui::MemorySecretStore> secrets;
    QPointer<KTSuperViewController> host;
    QPointer<ui::NavigationController> nav;
};

}  // namespace account_test
