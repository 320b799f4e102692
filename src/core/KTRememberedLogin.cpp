#include "core/KTRememberedLogin.h"

#include "platform/system/SecretStore.h"
#include "platform/data/UserDefaults.h"

namespace {
// The process's secret store; the system's own unless another one was installed.
std::shared_ptr<ui::SecretStore> secretStore()
{
    std::shared_ptr<ui::SecretStore> store = ui::SecretStore::current();
    if (!store) {
        store = std::make_shared<ui::SystemSecretStore>(QString::fromLatin1(KTRememberedLogin::kSecretSchema));
        ui::SecretStore::setCurrent(store);
    }
    return store;
}
}  // namespace

bool KTRememberedLogin::isRememberOn()
{
    return ui::UserDefaults::standard().boolForKey(QLatin1String(kHaveSaveKey));
}

void KTRememberedLogin::setRememberOn(bool on)
{
    ui::UserDefaults::standard().setBool(on, QLatin1String(kHaveSaveKey));
}

QString KTRememberedLogin::rememberedUid()
{
    return ui::UserDefaults::standard().stringForKey(QLatin1String(kUidSaveKey));
}

QString KTRememberedLogin::rememberedPassword()
{
    return secretStore()->secretForKey(QLatin1String(kPwdSaveKey));
}

void KTRememberedLogin::rememberedPassword(QObject* context, std::function<void(const QString& password)> completion)
{
    secretStore()->lookUpSecret(QLatin1String(kPwdSaveKey), context, std::move(completion));
}

void KTRememberedLogin::remember(const QString& uid, const QString& password)
{
    ui::UserDefaults::standard().setString(uid, QLatin1String(kUidSaveKey));
    // Never leaves an older password paired with the newer user id.
    secretStore()->replaceSecret(password, QLatin1String(kPwdSaveKey), nullptr, {});
}

bool KTRememberedLogin::rememberPassword(const QString& password)
{
    const std::shared_ptr<ui::SecretStore> store = secretStore();
    if (store->setSecret(password, QLatin1String(kPwdSaveKey)))
        return true;
    // Never leave an older password paired with a newer user id.
    store->removeSecretForKey(QLatin1String(kPwdSaveKey));
    return false;
}
