// The archived user record "user.data": what survives a restart of the process, what a
// damaged file gives, and the record cache.
#include "SessionFixture.h"

#include "core/QMUserModel.h"
#include "platform/data/FileSystem.h"
#include "platform/data/KeyedArchive.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>

using namespace session_test;

namespace {

const char* const kChildHome = "SESSION_TEST_ARCHIVE_HOME";
const char* const kChildDump = "SESSION_TEST_ARCHIVE_DUMP";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every field of the record, absent ones left out, the password included.
QJsonObject dump(const QMUserModel& user)
{
    QJsonObject out;
    auto text = [&](const char* key, const QString& value) {
        if (!value.isNull())
            out.insert(key, value);
    };
    text("email", user.email());
    text("icard", user.icard());
    if (!user.moreschool().isUndefined())
        out.insert("moreschool", user.moreschool());
    text("name", user.name());
    text("phone", user.phone());
    text("pwd", user.pwd());
    text("sex", user.sex());
    text("uid", user.uid());
    text("username", user.username());
    out.insert("hasLogin", user.hasLogin());
    if (!user.imagesJson().isUndefined())
        out.insert("imagesJson", user.imagesJson());
    text("appid", user.appid());
    text("channel_id", user.channel_id());
    text("user_id", user.user_id());
    return out;
}

}  // namespace

// Runs only as the child of the restart test: a new process reads the archive in the home
// folder it is given and writes what it found.
TEST(ArchiveChild, DISABLED_ReadsTheArchiveInANewProcess)
{
    if (qEnvironmentVariableIsEmpty(kChildHome))
        GTEST_SKIP() << "runs only as a child process of the restart test";
    ui::FileSystem::setHomeDirectory(qEnvironmentVariable(kChildHome));
    const auto user = QMBaseTool::currentUserInfo();
    QFile out(qEnvironmentVariable(kChildDump));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(dump(*user)).toJson());
}

class ArchiveTest : public SessionTest {
protected:
    // Reads the archive of the current home folder in a new process.
    QJsonObject readInNewProcess()
    {
        QProcessEnvironment env;
        env.insert(kChildHome, ui::FileSystem::homeDirectory());
        const QString dumpPath = dumpDir.filePath("dump.json");
        QFile::remove(dumpPath);
        env.insert(kChildDump, dumpPath);
        QString output;
        const int code = runChild("ArchiveChild.*", env, &output);
        EXPECT_EQ(code, 0) << output.toStdString();
        return QJsonDocument::fromJson(fileBytes(dumpPath)).object();
    }
    QTemporaryDir dumpDir;
};

TEST_F(ArchiveTest, TheSignedInUserSurvivesARestartWithoutItsPassword)
{
    const QJsonObject banners{
        {"code", "1"},
        {"datas", QJsonArray{QJsonObject{{"img", "${ROOT}/images/banner1.png"}, {"url", "http://x/1"}},
                             QJsonObject{{"img", "b.png"}, {"n", 2}, {"tags", QJsonArray{"a", QJsonValue::Null}}}}},
    };
    auto user = QMBaseTool::currentUserInfo();
    user->setImagesJson(banners);
    user->setAppid("push-app");
    user->setChannel_id("4242");
    user->setUser_id("push-user");
    QMBaseTool::saveUserInfo(user);

    answerSignIn(QJsonObject{{"uid", "xueyuan01"},
                             {"username", "学员一号"},
                             {"pwd", "answer-secret"},
                             {"moreschool", 1},
                             {"phone", QJsonValue::Null}});
    ASSERT_EQ(signIn("xueyuan01", "typed-secret"), 1);
    ASSERT_EQ(QMBaseTool::currentUserInfo()->pwd(), "answer-secret") << "kept in memory";

    const QJsonObject restored = readInNewProcess();
    EXPECT_EQ(restored, (QJsonObject{{"uid", "xueyuan01"},
                                     {"username", "学员一号"},
                                     {"moreschool", 1},
                                     {"hasLogin", true},
                                     {"imagesJson", banners},
                                     {"appid", "push-app"},
                                     {"channel_id", "4242"},
                                     {"user_id", "push-user"}}));

    const QByteArray bytes = fileBytes(QMBaseTool::archivePath());
    EXPECT_FALSE(bytes.contains("secret"));
    EXPECT_FALSE(bytes.contains("_pwd"));
    // Keys are the fields' full names.
    const auto archive = ui::KeyedUnarchiver::fromData(bytes, "QMUserModel");
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(archive->decodeObjectForKey("_uid"), QJsonValue("xueyuan01"));
    EXPECT_TRUE(archive->decodeBoolForKey("_hasLogin"));
    EXPECT_FALSE(archive->containsValueForKey("_phone"));
}

TEST_F(ArchiveTest, ASecondAccountsRecordHoldsNoneOfTheFirstAfterARestart)
{
    answerSignIn(QJsonObject{{"uid", "first-user"},
                             {"username", "第一个"},
                             {"name", "张三"},
                             {"email", "first@example.com"},
                             {"moreschool", "1"}});
    ASSERT_EQ(signIn("first-user", "pw1"), 1);
    answerSignIn(QJsonObject{{"uid", "second-user"}, {"username", "第二个"}});
    ASSERT_EQ(signIn("second-user", "pw2"), 1);

    EXPECT_EQ(readInNewProcess(),
              (QJsonObject{{"uid", "second-user"}, {"username", "第二个"}, {"hasLogin", true}}));
}

TEST_F(ArchiveTest, AMissingOrDamagedArchiveReadsAsANewEmptyRecordAndTheFileIsKeptAside)
{
    QMUserModel sample;
    sample.setUid("someone");
    sample.setHasLogin(true);
    sample.setImagesJson(QJsonObject{{"code", "1"}});
    ui::KeyedArchiver archiver(sample.className());
    sample.encode(archiver);
    const QByteArray good = archiver.encodedData();
    ASSERT_TRUE(ui::KeyedUnarchiver::fromData(good, "QMUserModel").has_value());

    QByteArray otherVersion = good;
    otherVersion.replace("\"version\":1", "\"version\":7");
    ASSERT_NE(otherVersion, good);

    const struct {
        const char* name;
        std::optional<QByteArray> bytes;  // nullopt: no file
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"not JSON", QByteArray("\x00\x01bplist00\xff\xfe", 12)},
        {"a JSON list", "[1,2,3]"},
        {"another class", ui::KeyedArchiver("QMUserAppsModel").encodedData()},
        {"another version", otherVersion},
        {"foreign JSON object", R"({"_uid":"x","_hasLogin":1})"},
        {"values not an object",
         R"({"archive":"ui.keyed","version":1,"class":"QMUserModel","values":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMBaseTool::resetForTesting();
        QDir documents(ui::FileSystem::documentsDirectory());
        for (const QString& name : documents.entryList(QDir::Files))
            documents.remove(name);
        if (c.bytes)
            writeFile(QMBaseTool::archivePath(), *c.bytes);

        const auto user = QMBaseTool::currentUserInfo();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(dump(*user), (QJsonObject{{"hasLogin", false}}));
        // What was there is kept, whole, under a name that says so.
        const QStringList kept = documents.entryList({"user.data.damaged-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), c.bytes ? 1 : 0);
        if (c.bytes) {
            EXPECT_EQ(fileBytes(documents.filePath(kept.first())), *c.bytes);
        }
        EXPECT_FALSE(QFile::exists(QMBaseTool::archivePath()));

        // The record can be saved, and the kept file stays as it was.
        user->setUid("after");
        EXPECT_TRUE(QMBaseTool::saveUserInfo(user));
        QMBaseTool::resetForTesting();
        EXPECT_EQ(QMBaseTool::currentUserInfo()->uid(), "after");
        EXPECT_EQ(documents.entryList({"user.data.damaged-*"}, QDir::Files), kept);
    }
}

TEST_F(ArchiveTest, ADamagedArchiveNeverReplacesOneKeptEarlier)
{
    // Two damaged archives at the same moment keep two files.
    const QByteArray first = "first damaged";
    const QByteArray second = "second damaged";
    for (const QByteArray& bytes : {first, second}) {
        QMBaseTool::resetForTesting();
        writeFile(QMBaseTool::archivePath(), bytes);
        EXPECT_TRUE(QMBaseTool::currentUserInfo()->uid().isNull());
    }
    QDir documents(ui::FileSystem::documentsDirectory());
    QList<QByteArray> kept;
    for (const QString& name : documents.entryList({"user.data.damaged-*"}, QDir::Files))
        kept << fileBytes(documents.filePath(name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<QByteArray>{first, second}));
}

TEST_F(ArchiveTest, ARecordThatWouldNotReadBackLeavesTheArchiveAsItWas)
{
    auto user = QMBaseTool::currentUserInfo();
    user->setUid("kept");
    user->setHasLogin(true);
    ASSERT_TRUE(QMBaseTool::saveUserInfo(user));
    const QByteArray before = fileBytes(QMBaseTool::archivePath());

    // A banner answer nested as deep as an answer may be: the archive puts it two levels
    // deeper, past what can be read.
    QByteArray deep = QByteArray(1022, '[') + QByteArray(1022, ']');
    deep = "{\"code\":\"1\",\"datas\":" + deep + "}";
    const auto answer = QJsonDocument::fromJson(deep);
    ASSERT_TRUE(answer.isObject()) << "the answer itself is readable";
    user->setImagesJson(answer.object());
    EXPECT_FALSE(QMBaseTool::saveUserInfo(user));
    EXPECT_EQ(fileBytes(QMBaseTool::archivePath()), before);

    QMBaseTool::resetForTesting();
    EXPECT_EQ(QMBaseTool::currentUserInfo()->uid(), "kept");
    EXPECT_TRUE(QMBaseTool::currentUserInfo()->hasLogin());
}

TEST_F(ArchiveTest, FieldsOfTheWrongKindReadAsTheirFieldsType)
{
    writeFile(QMBaseTool::archivePath(),
              R"({"archive":"ui.keyed","version":1,"class":"QMUserModel","values":)"
              R"({"_uid":12345,"_username":null,"_name":["x"],"_hasLogin":"yes","_imagesJson":null}})");
    const auto user = QMBaseTool::currentUserInfo();
    EXPECT_EQ(user->uid(), "12345");
    EXPECT_TRUE(user->username().isNull());
    EXPECT_TRUE(user->name().isNull());
    EXPECT_TRUE(user->hasLogin());
    EXPECT_TRUE(user->imagesJson().isUndefined());
}

TEST_F(ArchiveTest, TheRecordIsReadOnceAndKeptForTheProcess)
{
    const auto first = QMBaseTool::currentUserInfo();
    EXPECT_EQ(QMBaseTool::currentUserInfo(), first);

    // Another writer changing the file later is not seen.
    QMUserModel other;
    other.setUid("written-behind-our-back");
    ui::KeyedArchiver archiver(other.className());
    other.encode(archiver);
    ASSERT_TRUE(archiver.writeToFile(QMBaseTool::archivePath()));
    EXPECT_EQ(QMBaseTool::currentUserInfo(), first);
    EXPECT_TRUE(QMBaseTool::currentUserInfo()->uid().isNull());

    // No record: neither the cache nor the file changes.
    const QByteArray bytes = fileBytes(QMBaseTool::archivePath());
    QMBaseTool::saveUserInfo(nullptr);
    EXPECT_EQ(QMBaseTool::currentUserInfo(), first);
    EXPECT_EQ(fileBytes(QMBaseTool::archivePath()), bytes);

    // Saving another record makes it the kept one.
    auto replacement = std::make_shared<QMUserModel>();
    replacement->setUid("replacement");
    QMBaseTool::saveUserInfo(replacement);
    EXPECT_EQ(QMBaseTool::currentUserInfo(), replacement);
}

TEST_F(ArchiveTest, SavingReplacesTheFileWholeAndLeavesNoTemporaryFiles)
{
    auto user = QMBaseTool::currentUserInfo();
    user->setUid(QString(5000, QChar(u'长')));
    QMBaseTool::saveUserInfo(user);
    user->setUid("short");
    QMBaseTool::saveUserInfo(user);

    QMBaseTool::resetForTesting();
    EXPECT_EQ(QMBaseTool::currentUserInfo()->uid(), "short");
    const QStringList files = QDir(ui::FileSystem::documentsDirectory()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{"user.data"});
}
