// The application, launched as a program of its own (offscreen, in a home folder of its own),
// against a service that answers every request with the same bad answer: it stays up and
// responsive, shows what it shows for a network failure or a refusal, keeps its memory
// bounded and the user's files sound. Each bad answer gets two launches in a row.
#include "app/AppDelegate.h"
#include "core/Messages.h"
#include "core/RememberedLogin.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "platform/data/FileSystem.h"
#include "platform/data/UserDefaults.h"
#include "platform/views/TextLayout.h"
#include "standin/HostileAnswers.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"
#include "support/Sanitized.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

using ui::test::kSanitized;

// Peak resident memory a launch may reach. A launch against a sound service peaks near
// 50 MB; one that held a whole huge or endless answer went past a gigabyte. The sanitizer
// build keeps shadow memory and quarantined blocks beside every allocation.
constexpr qint64 kPeakResidentLimitKB = (kSanitized ? 1200 : 200) * 1024;
// Each launch quits through its own event loop once its screen has settled: nothing to come
// on the scheduler (no request in flight, no overlay waiting to go, no retry) for kQuietMs;
// the longest overlay stays 5 s. One that has not settled by kSettleLimitMs quits then and
// fails; one that has not quit kQuitSlackMs after that counts as unresponsive.
constexpr int kQuietMs = 300;
constexpr int kSettleLimitMs = kSanitized ? 30000 : 15000;
constexpr int kQuitSlackMs = 30000;

const QString kUid = QStringLiteral("xueyuan01");
const QString kName = QStringLiteral("李明");

struct Case {
    const char* answer;  // the stand-in's bad answer
    const char* sees;    // the test's name: what the user sees
    QString overlayError;  // the overlay's error message at launch; null: no overlay at all
};

QString cutMessage()
{
    return ui::TextLayout::shownText(QString(1024 * 1024, QLatin1Char('m')));
}

const Case kCases[] = {
    {"empty", "EmptyBody_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"truncated", "TruncatedBody_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"content-type", "WrongContentType_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"wrong-types", "AcceptedWithWrongTypedFields_NoOverlayAndAnEmptyBanner", QString()},
    {"wrong-types-refused", "RefusalWithWrongTypedFields_EmptyErrorOverlay", QStringLiteral("")},
    {"long-message", "RefusalWithAMegabyteMessage_MessageCutInTheOverlay", cutMessage()},
    {"huge", "HugeBody_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"endless", "EndlessBody_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"reset", "ConnectionReset_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"garbage-status", "GarbageStatusLine_NetworkTimeoutOverlay", Messages::kTimedOut},
    {"redirect", "RedirectElsewhere_NetworkTimeoutOverlay", Messages::kTimedOut},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.answer;
}

struct Launch {
    bool finished = false;  // quit by itself in time
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    qint64 peakResidentKB = 0;
    QStringList screen;  // the screen log: what was put in front of the user
    QString output;
};

qint64 peakResidentKB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

class HostileServiceTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.start(0), 0);
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QFile::exists(program())) << "build the application first";
        seedHome();
    }
    void TearDown() override { QMBaseTool::resetForTesting(); }

    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/drivingschool"); }

    // A learner signed in on an earlier run, with the banner archived and remember-me on.
    void seedHome()
    {
        ui::FileSystem::setHomeDirectory(home.path());
        QMBaseTool::resetForTesting();
        auto user = QMBaseTool::currentUserInfo();
        user->setUid(kUid);
        user->setName(kName);
        user->setHasLogin(true);
        user->setImagesJson(QJsonObject{{"code", "1"}, {"msg", ""}, {"datas", QJsonArray()}});
        QMBaseTool::saveUserInfo(user);
        ui::UserDefaults::resetStandard();
        ui::UserDefaults& defaults = ui::UserDefaults::standard();
        defaults.setBool(true, QLatin1String(AppDelegate::kFirstLaunchKey));
        defaults.setBool(true, QLatin1String(RememberedLogin::kHaveSaveKey));
        defaults.setString(kUid, QLatin1String(RememberedLogin::kUidSaveKey));
        defaults.synchronize();
        ui::UserDefaults::resetStandard();
    }

    // The user's files read back as the next launch reads them.
    void expectHomeSound()
    {
        QMBaseTool::resetForTesting();
        const auto user = QMBaseTool::currentUserInfo();
        EXPECT_EQ(user->uid(), kUid) << "user.data lost the signed-in user";
        EXPECT_EQ(user->name(), kName);
        EXPECT_LT(QFileInfo(QMBaseTool::archivePath()).size(), 64 * 1024) << "an answer was archived whole";
        ui::UserDefaults::resetStandard();
        EXPECT_TRUE(ui::UserDefaults::standard().boolForKey(QLatin1String(RememberedLogin::kHaveSaveKey)));
        EXPECT_EQ(ui::UserDefaults::standard().stringForKey(QLatin1String(RememberedLogin::kUidSaveKey)), kUid);
        ui::UserDefaults::resetStandard();
    }

    Launch launch(int number)
    {
        Launch result;
        const QString log = home.filePath(QStringLiteral("screen-%1.log").arg(number));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("APP_HOME"), home.path());
        env.insert(QStringLiteral("APP_SERVICE_BASE_URL"), server.baseUrl());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No secret store: the test never touches a desktop's keyring.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        if (kSanitized) {
            // What this test looks at is the program staying up and bounded; leaks at its exit
            // are the in-process tests' business.
            const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (options.isEmpty() ? QString() : options + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        }
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program(), {QStringLiteral("--exit-when-settled"), QString::number(kQuietMs),
                                QStringLiteral("--exit-after"), QString::number(kSettleLimitMs),
                                QStringLiteral("--screen-log"), log});
        if (!child.waitForStarted(10000)) {
            ADD_FAILURE() << "the application did not start";
            return result;
        }
        const qint64 pid = child.processId();

        // Wait for it to quit by itself, reading its peak resident memory while it runs.
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            result.peakResidentKB = std::max(result.peakResidentKB, peakResidentKB(pid));
        });
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        deadline.start(kSettleLimitMs + kQuitSlackMs);
        poll.start(25);
        if (child.state() != QProcess::NotRunning)
            loop.exec();
        poll.stop();

        result.finished = child.state() == QProcess::NotRunning;
        if (!result.finished) {
            child.kill();
            child.waitForFinished(5000);
        }
        result.exitStatus = child.exitStatus();
        result.exitCode = child.exitCode();
        result.output = QString::fromUtf8(child.readAll());
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            result.screen = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return result;
    }

    standin::ServiceStandin server{QString::fromLatin1(standin::ServiceStandin::kDefaultAuthid)};
    QTemporaryDir home;
};

TEST_P(HostileServiceTest, StaysUpBoundedAndKeepsTheUsersFiles)
{
    const Case& c = GetParam();
    const standin::HostileAnswers::Case hostile = standin::HostileAnswers::named(QString::fromLatin1(c.answer));
    ASSERT_FALSE(hostile.name.isEmpty()) << c.answer;
    standin::HostileAnswers::install(server, hostile);

    for (int number = 1; number <= 2; ++number) {
        SCOPED_TRACE(testing::Message() << "launch " << number);
        server.clearRequests();
        const Launch run = launch(number);
        ASSERT_TRUE(run.finished) << "did not quit within " << kQuitSlackMs << " ms of its time: busy or hung\n"
                                  << run.output.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("application: settled")))
            << "still busy after " << kSettleLimitMs << " ms\n"
            << run.output.toStdString();
        EXPECT_GT(run.peakResidentKB, 0);
        EXPECT_LT(run.peakResidentKB, kPeakResidentLimitKB) << "peak resident memory in KB";
        std::printf("[ memory   ] %s launch %d: peak resident %lld KB\n", c.answer, number,
                    static_cast<long long>(run.peakResidentKB));

        QStringList asked;
        for (const standin::Request& request : server.requests())
            asked << request.method + QLatin1Char(' ') + request.path;
        EXPECT_EQ(server.requestsFor(QStringLiteral("KRQM1070")).size(), 1)
            << "the banner, asked once; asked: " << asked.join(QStringLiteral(", ")).toStdString() << "\n"
            << run.output.toStdString();
        QStringList errors;
        for (const QString& line : run.screen) {
            if (line.startsWith(QStringLiteral("overlay error: ")))
                errors << line.mid(15);
        }
        if (c.overlayError.isNull())
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_EQ(errors, QStringList{c.overlayError});
        expectHomeSound();
    }
}

// Every bad answer of the stand-in's table is tried here.
TEST(HostileServiceTable, EveryBadAnswerHasACase)
{
    QStringList tried;
    for (const Case& c : kCases)
        tried << QString::fromLatin1(c.answer);
    QStringList table;
    for (const auto& hostile : standin::HostileAnswers::table())
        table << hostile.name;
    tried.sort();
    table.sort();
    EXPECT_EQ(tried, table);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileServiceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.sees); });

}  // namespace
