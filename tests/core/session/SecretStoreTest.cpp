// The remembered password: kept in a secret store, never in the defaults. The desktop's
// store is tested for real over D-Bus; everything else uses the in-memory store.
#include "SessionFixture.h"

#include "core/RememberedLogin.h"
#include "platform/data/FileSystem.h"
#include "platform/data/UserDefaults.h"

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QUuid>

using namespace session_test;

namespace {

// A schema of the tests' own, so a run on a developer's desktop never touches the
// application's real items.
const QString kTestSchema = QStringLiteral("app.drivingschool.secret.test");
const char* const kChildBus = "SESSION_TEST_UNREACHABLE_BUS";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store that answers nothing but still holds what it had.
class BrokenSecretStore : public ui::MemorySecretStore {
public:
    QString secretForKey(const QString& key) override { return readable ? MemorySecretStore::secretForKey(key) : QString(); }
    bool setSecret(const QString&, const QString&) override { return false; }
    bool removeSecretForKey(const QString& key) override { return MemorySecretStore::removeSecretForKey(key); }
    bool readable = true;
};

bool inCI()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

}  // namespace

TEST(SystemSecretStore, KeepsReplacesAndRemovesSecretsInTheSecretService)
{
    ui::SystemSecretStore store(kTestSchema);
    if (!store.isAvailable()) {
        if (inCI())
            FAIL() << "no Secret Service with an unlocked default collection on the session bus; "
                      "run the tests through scripts/test";
        GTEST_SKIP() << "no Secret Service reachable (run through scripts/test)";
    }
    const QString key = QStringLiteral("kPwdSaveKey-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString other = key + QStringLiteral("-other");

    EXPECT_TRUE(store.secretForKey(key).isNull());
    ASSERT_TRUE(store.setSecret(QStringLiteral("密码 with blanks & ümlaut"), key));
    ASSERT_TRUE(store.setSecret(QStringLiteral("other"), other));
    EXPECT_EQ(store.secretForKey(key), QStringLiteral("密码 with blanks & ümlaut"));

    // A second store object (a later launch) finds it; a new value replaces the old one.
    ui::SystemSecretStore later(kTestSchema);
    EXPECT_EQ(later.secretForKey(key), QStringLiteral("密码 with blanks & ümlaut"));
    ASSERT_TRUE(later.setSecret(QStringLiteral("new"), key));
    EXPECT_EQ(store.secretForKey(key), QStringLiteral("new"));

    // Another schema does not see it.
    EXPECT_TRUE(ui::SystemSecretStore(kTestSchema + QStringLiteral(".elsewhere")).secretForKey(key).isNull());

    EXPECT_TRUE(store.removeSecretForKey(key));
    EXPECT_TRUE(store.secretForKey(key).isNull());
    EXPECT_EQ(store.secretForKey(other), QStringLiteral("other"));
    EXPECT_TRUE(store.removeSecretForKey(key)) << "removing what is not there";
    EXPECT_TRUE(store.removeSecretForKey(other));
}

TEST(SystemSecretStore, TheRememberedPasswordGoesToTheSecretServiceNotTheDefaults)
{
    auto store = std::make_shared<ui::SystemSecretStore>(kTestSchema);
    if (!store->isAvailable()) {
        if (inCI())
            FAIL() << "no Secret Service with an unlocked default collection on the session bus";
        GTEST_SKIP() << "no Secret Service reachable (run through scripts/test)";
    }
    QTemporaryDir home;
    ui::FileSystem::setHomeDirectory(home.path());
    ui::UserDefaults::resetStandard();
    const auto previous = ui::SecretStore::current();
    ui::SecretStore::setCurrent(store);

    RememberedLogin::remember(QStringLiteral("xueyuan01"), QStringLiteral("real-store-pw"));
    ui::UserDefaults::standard().synchronize();
    EXPECT_EQ(RememberedLogin::rememberedUid(), QStringLiteral("xueyuan01"));
    EXPECT_EQ(RememberedLogin::rememberedPassword(), QStringLiteral("real-store-pw"));
    EXPECT_EQ(ui::SystemSecretStore(kTestSchema).secretForKey(QStringLiteral("kPwdSaveKey")),
              QStringLiteral("real-store-pw"));
    EXPECT_FALSE(fileBytes(ui::UserDefaults::standard().filePath()).contains("real-store-pw"));

    EXPECT_TRUE(store->removeSecretForKey(QStringLiteral("kPwdSaveKey")));
    ui::SecretStore::setCurrent(previous);
    ui::UserDefaults::resetStandard();
}

// Runs only as a child process, on a session bus that does not answer.
TEST(SecretStoreChild, DISABLED_GivesUpOnAServiceThatDoesNotAnswer)
{
    if (qEnvironmentVariableIsEmpty(kChildBus))
        GTEST_SKIP() << "runs only as a child process";
    ui::SystemSecretStore store(kTestSchema, /*timeoutMs=*/300);
    EXPECT_FALSE(store.isAvailable());
    EXPECT_FALSE(store.setSecret(QStringLiteral("pw"), QStringLiteral("k")));
    EXPECT_TRUE(store.secretForKey(QStringLiteral("k")).isNull());
    EXPECT_FALSE(store.removeSecretForKey(QStringLiteral("k")));
}

TEST(SystemSecretStore, FailsQuietlyWhenTheServiceIsMissingOrSilent)
{
    QTemporaryDir dir;
    // A bus socket with nobody behind it, and one that takes the connection but never answers.
    const QString missing = dir.filePath(QStringLiteral("missing-bus"));
    QLocalServer silent;
    silent.setMaxPendingConnections(16);
    ASSERT_TRUE(silent.listen(dir.filePath(QStringLiteral("silent-bus"))));

    for (const QString& socket : {missing, silent.fullServerName()}) {
        SCOPED_TRACE(socket.toStdString());
        QProcessEnvironment env;
        env.insert(kChildBus, QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + socket);
        QString output;
        EXPECT_EQ(runChild(QStringLiteral("SecretStoreChild.*"), env, &output), 0) << output.toStdString();
    }
}

TEST_F(SessionTest, WithoutAWorkingSecretStoreTheSignInWorksAndNoPasswordIsRemembered)
{
    auto broken = std::make_shared<BrokenSecretStore>();
    broken->MemorySecretStore::setSecret(QStringLiteral("older-account-pw"), QStringLiteral("kPwdSaveKey"));
    ui::SecretStore::setCurrent(broken);

    answerSignIn(QJsonObject{{"uid", "u2"}});
    EXPECT_EQ(signIn(QStringLiteral("u2"), QStringLiteral("pw2")), 1);
    EXPECT_TRUE(KTSingletonClass::shareSingletonClass()->isLogin());
    EXPECT_EQ(RememberedLogin::rememberedUid(), QStringLiteral("u2"));
    // The older account's password is not left paired with the new id.
    EXPECT_TRUE(RememberedLogin::rememberedPassword().isNull());
    ui::UserDefaults::standard().synchronize();
    EXPECT_FALSE(fileBytes(ui::UserDefaults::standard().filePath()).contains("pw2"));
    EXPECT_FALSE(RememberedLogin::rememberPassword(QStringLiteral("pw3")));
}

TEST_F(SessionTest, RememberedCredentialsForTheAccountScreens)
{
    EXPECT_FALSE(RememberedLogin::isRememberOn());
    EXPECT_TRUE(RememberedLogin::rememberedUid().isNull());
    EXPECT_TRUE(RememberedLogin::rememberedPassword().isNull());

    RememberedLogin::setRememberOn(true);
    RememberedLogin::remember(QStringLiteral("13800138000"), QStringLiteral("first"));
    EXPECT_TRUE(RememberedLogin::rememberPassword(QStringLiteral("changed")));

    // A restart: the defaults are read again from the file, the secret store keeps its items.
    ui::UserDefaults::standard().synchronize();
    ui::UserDefaults::resetStandard();
    KTSingletonClass::resetForTesting();
    EXPECT_TRUE(RememberedLogin::isRememberOn());
    EXPECT_EQ(RememberedLogin::rememberedUid(), QStringLiteral("13800138000"));
    EXPECT_EQ(RememberedLogin::rememberedPassword(), QStringLiteral("changed"));
    EXPECT_EQ(ui::UserDefaults::standard().objectForKey(QStringLiteral("kPwdSaveKey")).type(), QJsonValue::Undefined);
}
