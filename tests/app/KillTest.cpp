// A kill at any moment: the application signs in with remember-me, is killed (SIGKILL: no
// exit code of its own runs, nothing more is written), and the next launch of the program
// signs in by itself. The home folder it leaves holds the personal files owner-only.
//
// The first run is this test program again, as a process of its own, running the
// application as the program does and driven through its screens; the second is the
// application's own program. Both keep the password in the session's Secret Service
// (scripts/test runs the suite with one).
#include "app/AppDelegate.h"
#include "app/KTWelcomeViewController.h"
#include "account/KTLoginViewController.h"
#include "core/KTSingletonClass.h"
#include "core/RememberedLogin.h"
#include "core/ServiceConfig.h"
#include "home/KTRootViewController.h"
#include "platform/data/FileSystem.h"
#include "platform/navigation/Application.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/system/MapKit.h"
#include "platform/system/SecretStore.h"
#include "platform/text/TextField.h"
#include "standin/ServiceStandin.h"
#include "support/FakeMapKit.h"
#include "support/Harness.h"
#include "support/Sanitizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/stat.h>

using namespace ui;

namespace {

using ui::test::kSanitized;

const char* const kChildHome = "KILL_TEST_HOME";
const char* const kChildService = "KILL_TEST_SERVICE";
const char* const kSignedInMark = "kill-test: signed in";
const QString kUid = QStringLiteral("xueyuan01");
const QString kPassword = QStringLiteral("123456");
// How long after the sign-in the kill comes: a moment, as a user switching the phone off.
constexpr int kMomentMs = 500;
// How long the second launch runs before it quits by itself.
constexpr int kRunMs = kSanitized ? 15000 : 5000;

std::shared_ptr<SystemSecretStore> applicationSecrets()
{
    return std::make_shared<SystemSecretStore>(QString::fromLatin1(RememberedLogin::kSecretSchema));
}

// Runs the event loop for ms milliseconds (the stand-in answers meanwhile).
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The first run: a fresh phone, the welcome pages, the sign-in the learn section asks for,
// with 记住密码 on; then it waits, signed in, to be killed.
TEST(KillChild, DISABLED_SignsInWithRememberMeAndWaitsToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(kChildHome))
        GTEST_SKIP() << "runs only as a child process of the kill test";
    // As the program runs: the real clock, the application's own secret store.
    FileSystem::setHomeDirectory(qEnvironmentVariable(kChildHome));
    SecretStore::setCurrent(applicationSecrets());
    ServiceConfig::setBaseURL(qEnvironmentVariable(kChildService));
    MapKit::setShared(std::make_unique<FakeMapKit>(true));

    auto* delegate = new AppDelegate();  // never released: the process ends by the kill
    Application::sharedApplication()->launch(delegate, {});
    Window* window = delegate->window();
    ASSERT_NE(window, nullptr);
    test::processEvents();
    ASSERT_NE(qobject_cast<KTWelcomeViewController*>(window->rootViewController()), nullptr) << "a first launch";
    for (int i = 0; i < 3; ++i)
        test::tapAt(window, Point{160, 300});

    KTRootViewController* root = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        auto* nav = qobject_cast<NavigationController*>(window->rootViewController());
        root = nav ? qobject_cast<KTRootViewController*>(nav->topViewController()) : nullptr;
        return root != nullptr;
    }));
    test::tapTag(root->view(), KTRootViewController::kLearnTag);
    KTLoginViewController* login = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        auto* nav = qobject_cast<NavigationController*>(root->presentedViewController());
        login = nav ? qobject_cast<KTLoginViewController*>(nav->topViewController()) : nullptr;
        return login != nullptr;
    }));
    test::typeInto(login->uidField(), kUid);
    test::typeInto(login->passwordField(), kPassword);
    test::tapTag(login->view(), KTLoginViewController::kTagRemember);
    test::tapTag(login->view(), KTLoginViewController::kTagLogin);
    ASSERT_TRUE(test::waitUntil([&] {
        return KTSingletonClass::shareSingletonClass()->isLogin() && !root->presentedViewController();
    }));
    // The password goes to the secret store in the background; the test is about the
    // application's own files, so the kill waits for the store.
    const auto store = applicationSecrets();
    ASSERT_TRUE(test::waitUntil([&] { return store->secretForKey(RememberedLogin::kPwdSaveKey) == kPassword; }));

    std::printf("%s\n", kSignedInMark);
    std::fflush(stdout);
    runFor(120000);
    FAIL() << "was not killed";
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QFile::exists(program())) << "build the application first";
        if (!secrets->isAvailable())
            GTEST_SKIP() << "no Secret Service reachable (run through scripts/test)";
        secrets->removeSecretForKey(RememberedLogin::kPwdSaveKey);
        ASSERT_NE(server.start(0), 0);
    }
    void TearDown() override { secrets->removeSecretForKey(RememberedLogin::kPwdSaveKey); }

    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/drivingschool"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("APP_HOME"), home.path());
        env.insert(QStringLiteral("APP_SERVICE_BASE_URL"), server.baseUrl());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (kSanitized) {
            // A killed process cannot report leaks, and the second launch's exit is the
            // in-process tests' business.
            const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (options.isEmpty() ? QString() : options + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        }
        return env;
    }

    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return 0;
        return info.st_mode & 07777;
    }

    standin::ServiceStandin server{QString::fromLatin1(standin::ServiceStandin::kDefaultAuthid)};
    QTemporaryDir home;
    std::shared_ptr<SystemSecretStore> secrets = applicationSecrets();
};

TEST_F(KillTest, SignedInWithRememberMeKilledAndLaunchedAgainSignsInByItself)
{
    // The first run, killed a moment after the sign-in.
    QProcess first;
    QProcessEnvironment env = environment();
    env.insert(QString::fromLatin1(kChildHome), home.path());
    env.insert(QString::fromLatin1(kChildService), server.baseUrl());
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KillChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(first.waitForStarted(10000));
    QByteArray output;
    const bool signedIn = test::waitUntil(
        [&] {
            output += first.readAll();
            return output.contains(kSignedInMark) || first.state() == QProcess::NotRunning;
        },
        kSanitized ? 180000 : 60000);
    if (!output.contains(kSignedInMark)) {
        first.kill();
        first.waitForFinished(5000);
        FAIL() << "the first run did not sign in (" << (signedIn ? "it ended" : "timed out") << "):\n"
               << QString::fromLocal8Bit(output + first.readAll()).toStdString();
    }
    runFor(kMomentMs);
    first.kill();  // SIGKILL
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

    // The application's own program, launched again in the same home.
    server.clearRequests();
    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(program(), {QStringLiteral("--exit-after"), QString::number(kRunMs)});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }, kRunMs + 30000))
        << "the second launch did not quit in time";
    const std::string secondOutput = QString::fromLocal8Bit(second.readAll()).toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << secondOutput;
    EXPECT_EQ(second.exitCode(), 0) << secondOutput;

    QStringList signIns;
    for (const standin::Request& request : server.requestsFor(QStringLiteral("KRQM1025")))
        signIns << request.params().value(QStringLiteral("uid")).toString() + QLatin1Char('/') +
                       request.params().value(QStringLiteral("password")).toString();
    EXPECT_EQ(signIns, QStringList{kUid + QLatin1Char('/') + kPassword})
        << "the second launch did not sign in by itself\n"
        << secondOutput;

    // What the two runs made of the home folder is the owner's alone.
    const QString library = home.filePath(QStringLiteral("Library"));
    const QString images = library + QStringLiteral("/Caches/images");
    const QStringList pictures = QDir(images).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(pictures.isEmpty()) << "the banner's pictures were not kept";
    struct Expected {
        QString path;
        mode_t mode;
    };
    QList<Expected> expected = {
        {home.filePath(QStringLiteral("Documents")), 0700},
        {home.filePath(QStringLiteral("Documents/user.data")), 0600},
        {library, 0700},
        {library + QStringLiteral("/Preferences"), 0700},
        {library + QStringLiteral("/Preferences/defaults.json"), 0600},
        {library + QStringLiteral("/Caches"), 0700},
        {images, 0700},
    };
    for (const QString& picture : pictures)
        expected.append({images + QLatin1Char('/') + picture, 0600});
    for (const Expected& e : expected)
        EXPECT_EQ(modeOf(e.path), e.mode) << e.path.toStdString() << " has mode " << std::oct << modeOf(e.path);
}

}  // namespace
