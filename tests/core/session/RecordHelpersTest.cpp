// The record operations that have no caller in the screens yet: the session's own archive,
// the school-application record, the record dictionary, the signed-in flag's removal, the
// UUID helper and the user-record factory.
#include "SessionFixture.h"

#include "core/KTUserInfo.h"
#include "core/QMUserAppsModel.h"
#include "core/QMUserModel.h"
#include "platform/data/KeyedArchive.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace session_test;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sign-in answer's school application.
const QJsonObject kApp{{"appcode", "app01_nm"},   {"appname", "学员端"},          {"auth", "1"},
                       {"durl", ""},              {"recordcode", "XY2015000123"}, {"schoolcode", "JX0571001"},
                       {"schoolname", "杭州顺通驾校"}, {"syscode", "SYS01"},          {"usercode", "U0000123"},
                       {"weburl", "http://example.com/school"}};

TEST_F(SessionTest, SessionArchiveHoldsAnEmptyRecordAndRestoresAnEmptyOne)
{
    auto user = std::make_unique<KTUserInfo>();
    user->setStr_uid(QStringLiteral("xueyuan01"));
    user->setStr_pwd(QStringLiteral("secret-pw"));
    user->setStr_username(QStringLiteral("李明"));
    KTSingletonClass::shareSingletonClass()->setObj_UserInfo(std::move(user));

    KTSingletonClass::saveUserInfo();
    const QString path = KTSingletonClass::userInfoArchivePath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Documents/infoPlist.plist"))) << path.toStdString();
    const QByteArray bytes = fileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    const auto archive = ui::KeyedUnarchiver::fromData(bytes, QStringLiteral("KTUserInfo"));
    ASSERT_TRUE(archive.has_value()) << "a keyed archive of the session user";
    for (const char* value : {"xueyuan01", "secret-pw", "李明"})
        EXPECT_FALSE(bytes.contains(QByteArray(value))) << value;

    struct Case {
        const char* what;
        bool removeFile;
    };
    for (const Case c : {Case{"from the file", false}, Case{"without a file", true}}) {
        SCOPED_TRACE(c.what);
        if (c.removeFile)
            QFile::remove(path);
        const auto before = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
        KTSingletonClass::getUserInfo();
        const auto restored = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
        ASSERT_NE(restored, nullptr);
        EXPECT_NE(restored, before) << "a new record";
        EXPECT_TRUE(restored->str_uid().isNull());
        EXPECT_TRUE(restored->str_pwd().isNull());
        EXPECT_TRUE(restored->arr_userapps().isEmpty());
    }
}

TEST(QMUserAppsModel, FilledFromTheDictionaryArchivedAndRestoredFieldByField)
{
    struct Case {
        const char* what;
        QJsonObject dict;
        QJsonObject values;  // what the record gives back
    };
    const std::vector<Case> cases = {
        {"all ten fields", kApp, kApp},
        {"numbers become their text, null and unknown entries are left", 
         QJsonObject{{"appcode", "app02_nm"}, {"auth", 2}, {"durl", QJsonValue::Null}, {"other", "x"}},
         QJsonObject{{"appcode", "app02_nm"}, {"auth", "2"}}},
        {"empty", QJsonObject{}, QJsonObject{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto apps = QMUserAppsModel::userAppsWithDict(c.dict);
        EXPECT_EQ(apps->values(), c.values);

        ui::KeyedArchiver archiver(apps->className());
        apps->encode(archiver);
        const auto archive = ui::KeyedUnarchiver::fromData(archiver.encodedData(), QStringLiteral("QMUserAppsModel"));
        ASSERT_TRUE(archive.has_value());
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            EXPECT_EQ(archive->decodeObjectForKey("_" + it.key()), it.value()) << it.key().toStdString();
        QMUserAppsModel restored;
        restored.setSchoolname(QStringLiteral("left over"));
        restored.decode(*archive);
        EXPECT_EQ(restored.values(), c.values);
    }
    EXPECT_EQ(QMUserAppsModel::userAppsWithDict(kApp)->schoolcode(), QStringLiteral("JX0571001"));
}

TEST(ValueValues, EveryFieldWithAValueUnderItsNameWithoutTheFirstCharacter)
{
    struct Case {
        const char* what;
        std::function<void(QMUserModel&)> fill;
        QJsonObject expected;
    };
    const std::vector<Case> cases = {
        // The flag always has a value.
        {"empty record", [](QMUserModel&) {}, QJsonObject{{"hasLogin", 0}}},
        {"texts, flag and the banner answer",
         [](QMUserModel& u) {
             u.setUid(QStringLiteral("xueyuan01"));
             u.setEmail(QStringLiteral(""));
             u.setHasLogin(true);
             u.setImagesJson(QJsonObject{{"code", "1"}});
             u.setChannel_id(QStringLiteral("395"));
             u.setMoreschool(QJsonValue(1));
         },
         QJsonObject{{"uid", "xueyuan01"}, {"email", ""}, {"hasLogin", 1}, {"imagesJson", QJsonObject{{"code", "1"}}},
                     {"channel_id", "395"}, {"moreschool", 1}}},
        // The password is a field like any other here: the dictionary stays in memory.
        {"password", [](QMUserModel& u) { u.setPwd(QStringLiteral("pw")); },
         QJsonObject{{"pwd", "pw"}, {"hasLogin", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMUserModel user;
        c.fill(user);
        EXPECT_EQ(user.values(), c.expected);
        // setValues reads back what values gives.
        QMUserModel copy;
        copy.setValues(user.values());
        EXPECT_EQ(copy.values(), c.expected);
    }
}

TEST_F(SessionTest, RemoveUserInfoClearsTheSignedInFlagAndKeepsTheRest)
{
    auto user = QMBaseTool::currentUserInfo();
    user->setUid(QStringLiteral("xueyuan01"));
    user->setHasLogin(true);
    user->setImagesJson(QJsonObject{{"code", "1"}});
    QMBaseTool::saveUserInfo(user);

    QMBaseTool::removeUserInfo();
    EXPECT_FALSE(QMBaseTool::currentUserInfo()->hasLogin());

    // Also on disk: a restart reads the cleared flag.
    QMBaseTool::resetForTesting();
    const auto restored = QMBaseTool::currentUserInfo();
    EXPECT_FALSE(restored->hasLogin());
    EXPECT_EQ(restored->uid(), QStringLiteral("xueyuan01"));
    EXPECT_EQ(restored->imagesJson(), QJsonValue(QJsonObject{{"code", "1"}}));

    // With no archive at all it writes one with an empty record.
    QFile::remove(QMBaseTool::archivePath());
    QMBaseTool::resetForTesting();
    QMBaseTool::removeUserInfo();
    EXPECT_TRUE(QFile::exists(QMBaseTool::archivePath()));
    EXPECT_TRUE(QMBaseTool::currentUserInfo()->uid().isNull());
}

TEST(QMBaseToolUuid, EachCallGivesANewUuidTextWhateverTheFlag)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (bool flag : {false, true, false, true}) {
        const QString uuid = QMBaseTool::uuidGenWithTimeLimit(flag);
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 4);
}

TEST(QMUserModelFactory, UserWithDictFillsANewRecordByTheFieldRules)
{
    struct Case {
        const char* what;
        QJsonObject dict;
        QJsonObject values;
    };
    const std::vector<Case> cases = {
        {"sign-in record",
         QJsonObject{{"uid", "xueyuan01"}, {"username", "李明"}, {"pwd", ""}, {"moreschool", "1"}, {"userapps", QJsonArray{kApp}}},
         QJsonObject{{"uid", "xueyuan01"}, {"username", "李明"}, {"pwd", ""}, {"moreschool", "1"}, {"hasLogin", 0}}},
        {"flag and numbers", QJsonObject{{"hasLogin", "true"}, {"phone", 13800138000.0}, {"sex", QJsonValue::Null}},
         QJsonObject{{"hasLogin", 1}, {"phone", "13800138000"}}},
        {"entries named with the underscore are not fields", QJsonObject{{"_uid", "x"}}, QJsonObject{{"hasLogin", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto first = QMUserModel::userWithDict(c.dict);
        const auto second = QMUserModel::userWithDict(c.dict);
        EXPECT_NE(first, second) << "a new record each time";
        EXPECT_EQ(first->values(), c.values);
    }
}

}  // namespace
