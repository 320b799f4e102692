// Start-up with a damaged file in the home folder: the archived user record "user.data" or
// the settings file left empty, cut short, overwritten with noise, or replaced by a folder, a
// pipe or a link to a device. Each launch runs as a new process that must finish in time (a
// launch that blocks on a pipe or reads a device without end fails here instead of hanging).
#include "app/AppDelegate.h"
#include "app/KTWelcomeViewController.h"
#include "core/BMKPoiManager.h"
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/ServiceConfig.h"
#include "home/KTRootViewController.h"
#include "platform/data/FileSystem.h"
#include "platform/data/KeyedArchive.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/Application.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/system/AnalyticsKit.h"
#include "platform/system/MapKit.h"
#include "platform/system/NotificationPermission.h"
#include "platform/system/PushKit.h"
#include "platform/views/IntroPagesView.h"
#include "platform/navigation/ApplicationPrivate.h"
#include "standin/ServiceStandin.h"
#include "support/ChildProcess.h"
#include "support/FakeMapKit.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace ui;

// Readable reports in failure messages.
static void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

const char* const kChildHome = "DAMAGED_FILES_HOME";
const char* const kChildReport = "DAMAGED_FILES_REPORT";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One launch of the application in the home folder the parent gives; writes what the user
// saw and what the launch read.
class DamagedFilesChild : public test::AppTest {
protected:
    void TearDown() override
    {
        delegate_.reset();
        ApplicationPrivate::reset();
        BMKPoiManager::resetForTesting();
        MapKit::resetShared();
        PushKit::resetShared();
        NotificationPermission::resetShared();
        AnalyticsKit::resetShared();
        ServiceConfig::resetBaseURL();
        AppTest::TearDown();
    }
    std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(DamagedFilesChild, DISABLED_LaunchesInTheGivenHome)
{
    if (qEnvironmentVariableIsEmpty(kChildHome))
        GTEST_SKIP() << "runs only as a child process of the damaged-file tests";
    FileSystem::setHomeDirectory(qEnvironmentVariable(kChildHome));
    UserDefaults::resetStandard();
    QMBaseTool::resetForTesting();
    KTSingletonClass::resetForTesting();
    MapKit::setShared(std::make_unique<FakeMapKit>(true));

    standin::ServiceStandin standin(ServiceConfig::authid());
    ASSERT_NE(standin.start(0), 0);
    ServiceConfig::setBaseURL(standin.baseUrl());

    delegate_ = std::make_unique<AppDelegate>();
    Application::sharedApplication()->launch(delegate_.get(), {});
    test::processEvents();
    Window* window = delegate_->window();
    ASSERT_NE(window, nullptr);

    QJsonObject report;
    const bool welcome = qobject_cast<KTWelcomeViewController*>(window->rootViewController()) != nullptr;
    report["first screen"] = welcome ? "welcome pages" : "root";
    if (welcome) {
        for (int i = 0; i < 3; ++i)
            test::tapAt(window, Point{160, 300});
        test::advance(int(IntroPagesView::kFadeOutDuration * 1000));
    }
    auto* nav = qobject_cast<NavigationController*>(window->rootViewController());
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(qobject_cast<KTRootViewController*>(nav->topViewController()), nullptr);

    // The root screen asks for the banner and keeps the answer in the archive.
    ASSERT_TRUE(test::waitUntil([&] {
        return QMBaseTool::currentUserInfo()->imagesJson().isObject() && QFile::exists(QMBaseTool::archivePath());
    })) << "the banner answer was not archived";
    const auto record = QMBaseTool::currentUserInfo();
    report["uid"] = record->uid().isNull() ? QJsonValue() : QJsonValue(record->uid());
    report["remembered uid"] = RememberedLogin::rememberedUid().isNull()
                                   ? QJsonValue()
                                   : QJsonValue(RememberedLogin::rememberedUid());

    QFile out(qEnvironmentVariable(kChildReport));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(report).toJson());
}

// How a file is damaged. Each leaves the user's old data somewhere the test can find again.
enum class Damage { Empty, TruncatedByOne, RandomBytes, Folder, Pipe, LinkToDevice };

struct DamageCase {
    const char* name;
    Damage damage;
};

const DamageCase kDamages[] = {
    {"zero length", Damage::Empty},
    {"truncated by one byte", Damage::TruncatedByOne},
    {"random bytes", Damage::RandomBytes},
    {"a folder", Damage::Folder},
    {"a named pipe", Damage::Pipe},
    {"a link to a device", Damage::LinkToDevice},
};

class DamagedFilesTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(reports.isValid());
    }

    QString documents() const { return home.path() + "/Documents"; }
    QString archivePath() const { return documents() + "/user.data"; }
    QString defaultsPath() const { return home.path() + "/Library/Preferences/defaults.json"; }

    // A phone that has been used: not the first launch, a remembered account, a practice
    // position, a signed-in user record with a cached banner.
    void writeUsedPhone()
    {
        QDir().mkpath(documents());
        QDir().mkpath(QFileInfo(defaultsPath()).absolutePath());
        QFile defaults(defaultsPath());
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        defaults.write(QJsonDocument(QJsonObject{{"FirstLaunch", true},
                                                 {"kHaveSaveKey", true},
                                                 {"kUidSaveKey", "xueyuan01"},
                                                 {"subject1.practice", "37"}})
                           .toJson());
        defaults.close();

        QMUserModel user;
        user.setUid("xueyuan01");
        user.setUsername("李明");
        user.setHasLogin(true);
        user.setImagesJson(QJsonObject{{"code", "1"}, {"datas", QJsonArray{}}});
        KeyedArchiver archiver(user.className());
        user.encode(archiver);
        ASSERT_TRUE(archiver.writeToFile(archivePath()));
    }

    // Damages the file at `path`; returns the bytes it holds afterwards (for a regular file).
    static QByteArray damage(const QString& path, Damage how)
    {
        const QByteArray original = fileBytes(path);
        QFile::remove(path);
        QByteArray left;
        switch (how) {
        case Damage::Empty:
            break;
        case Damage::TruncatedByOne:
            // The last byte of the contents (a final line break alone leaves them whole).
            left = original.trimmed().chopped(1);
            break;
        case Damage::RandomBytes:
            left.resize(4096);
            QRandomGenerator(20240601).fillRange(reinterpret_cast<quint32*>(left.data()), left.size() / 4);
            break;
        case Damage::Folder:
            EXPECT_TRUE(QDir().mkpath(path));
            {
                QFile inside(path + "/inside.txt");
                EXPECT_TRUE(inside.open(QIODevice::WriteOnly));
                inside.write(original);
            }
            return {};
        case Damage::Pipe:
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return {};
        case Damage::LinkToDevice:
            EXPECT_TRUE(QFile::link("/dev/zero", path));
            return {};
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left);
        return left;
    }

    // Whatever was at `path` is kept beside it under one damaged-file name, of the same kind
    // and with the same contents.
    static void expectKeptAside(const QString& path, Damage how, const QByteArray& bytes, const QByteArray& original)
    {
        const QFileInfo info(path);
        const QStringList kept =
            info.dir().entryList({info.fileName() + ".damaged-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
        ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
        const QString keptPath = info.dir().filePath(kept.first());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(keptPath).constData(), &st), 0);
        switch (how) {
        case Damage::Folder:
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(fileBytes(keptPath + "/inside.txt"), original);
            break;
        case Damage::Pipe:
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
            break;
        case Damage::LinkToDevice:
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            EXPECT_EQ(QFileInfo(keptPath).symLinkTarget(), "/dev/zero");
            break;
        default:
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(fileBytes(keptPath), bytes);
        }
    }

    static QStringList damagedEntries(const QString& path)
    {
        const QFileInfo info(path);
        return info.dir().entryList({info.fileName() + ".damaged-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }

    // Launches the application in a new process in the home folder; the report of what it saw.
    QJsonObject launch()
    {
        QProcessEnvironment env;
        env.insert(kChildHome, home.path());
        const QString reportPath = reports.filePath("report.json");
        QFile::remove(reportPath);
        env.insert(kChildReport, reportPath);
        QString output;
        const int code = test::runChild("DamagedFilesChild.*", env, &output, 60000);
        EXPECT_EQ(code, 0) << "the launch did not finish normally:\n" << output.toStdString();
        return QJsonDocument::fromJson(fileBytes(reportPath)).object();
    }

    void clearHome()
    {
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
    }

    QTemporaryDir home;
    QTemporaryDir reports;
};

// The settings file: the launch is a first launch, as without the file, and the user record
// is untouched; the old file is kept for the user and never written over.
TEST_F(DamagedFilesTest, ADamagedSettingsFileIsKeptAsideAndTheLaunchIsAFirstLaunch)
{
    clearHome();
    writeUsedPhone();
    QFile::remove(defaultsPath());
    const QJsonObject withoutFile = launch();
    ASSERT_EQ(withoutFile["first screen"], "welcome pages");
    ASSERT_EQ(withoutFile["uid"], "xueyuan01");

    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        clearHome();
        writeUsedPhone();
        const QByteArray original = fileBytes(defaultsPath());
        const QByteArray left = damage(defaultsPath(), c.damage);

        EXPECT_EQ(launch(), withoutFile);
        expectKeptAside(defaultsPath(), c.damage, left, original);
        EXPECT_TRUE(QFileInfo(defaultsPath()).isFile()) << "no new settings file";

        // The next launch reads the new file: no welcome pages, nothing more set aside.
        const QStringList kept = damagedEntries(defaultsPath());
        const QJsonObject next = launch();
        EXPECT_EQ(next["first screen"], "root");
        EXPECT_EQ(next["uid"], "xueyuan01");
        EXPECT_EQ(damagedEntries(defaultsPath()), kept);
    }
}

// The archive: the launch starts with no user record, as without the file, and the settings
// are untouched; the old archive is kept for the user and never written over.
TEST_F(DamagedFilesTest, ADamagedArchiveIsKeptAsideAndTheLaunchStartsWithoutAUserRecord)
{
    clearHome();
    writeUsedPhone();
    QFile::remove(archivePath());
    const QJsonObject withoutFile = launch();
    ASSERT_EQ(withoutFile["first screen"], "root");
    ASSERT_EQ(withoutFile["uid"], QJsonValue());
    ASSERT_EQ(withoutFile["remembered uid"], "xueyuan01");

    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        clearHome();
        writeUsedPhone();
        const QByteArray original = fileBytes(archivePath());
        const QByteArray settings = fileBytes(defaultsPath());
        const QByteArray left = damage(archivePath(), c.damage);

        EXPECT_EQ(launch(), withoutFile);
        expectKeptAside(archivePath(), c.damage, left, original);
        EXPECT_EQ(QJsonDocument::fromJson(fileBytes(defaultsPath())).object(),
                  QJsonDocument::fromJson(settings).object());

        // The next launch reads the archive the first one wrote.
        const QStringList kept = damagedEntries(archivePath());
        EXPECT_EQ(launch(), withoutFile);
        EXPECT_EQ(damagedEntries(archivePath()), kept);
        EXPECT_TRUE(KeyedUnarchiver::fromData(fileBytes(archivePath()), "QMUserModel").has_value());
    }
}

// The device identifier's spare file, read at launch when the secret store holds none: a pipe
// or a device in its place neither holds up nor floods the launch.
TEST_F(DamagedFilesTest, ThePlaceOfTheDeviceIdentifiersFileHoldsNothingUp)
{
    clearHome();
    writeUsedPhone();
    const QJsonObject normal = launch();
    const QString identifierFile = home.path() + "/Library/device-identifier";
    for (const DamageCase& c : kDamages) {
        if (c.damage != Damage::Pipe && c.damage != Damage::LinkToDevice)
            continue;
        SCOPED_TRACE(c.name);
        QFile::remove(identifierFile);
        damage(identifierFile, c.damage);
        EXPECT_EQ(launch(), normal);
    }
}

}  // namespace
