// The settings reach their file soon after each change, without a synchronize or a clean exit,
// a burst of changes in one write; the file is the owner's alone, whatever it was before.
#include "platform/data/UserDefaults.h"
#include "support/Harness.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>

namespace {

using namespace ui;
using ui::test::advance;

QJsonObject onDisk()
{
    QFile file(UserDefaults::standard().filePath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class UserDefaultsTest : public ui::test::AppTest {};

TEST_F(UserDefaultsTest, ChangesReachTheFileAMomentLaterInOneWrite)
{
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setString("xueyuan01", "kUidSaveKey");
    advance(UserDefaults::kWriteDelayMs - 1);
    EXPECT_FALSE(onDisk().contains("kUidSaveKey")) << "written at once: a burst would be many writes";
    advance(1);
    EXPECT_EQ(onDisk().value("kUidSaveKey").toString(), "xueyuan01");

    // A burst: nothing until the delay after its first change, then all of it.
    for (int i = 0; i < 1000; ++i)
        defaults.setInteger(i, "subject1.practice");
    defaults.removeObjectForKey("kUidSaveKey");
    EXPECT_TRUE(onDisk().contains("kUidSaveKey"));
    advance(UserDefaults::kWriteDelayMs);
    EXPECT_EQ(onDisk(), (QJsonObject{{"subject1.practice", 999}}));
}

TEST_F(UserDefaultsTest, TheFileIsTheOwnersAloneEvenWhenItWasNot)
{
    const QString path = UserDefaults::standard().filePath();
    UserDefaults::standard().setBool(true, "FirstLaunch");
    advance(UserDefaults::kWriteDelayMs);
    EXPECT_EQ(modeOf(path), 0600u);
    // A file an earlier version left readable by everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    UserDefaults::standard().setBool(false, "FirstLaunch");
    advance(UserDefaults::kWriteDelayMs);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(onDisk().value("FirstLaunch"), false);
}

}  // namespace
