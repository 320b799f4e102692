#include "core/RememberedLogin.h"

#include "platform/system/SecretStore.h"
#include "platform/data/UserDefaults.h"

namespace {
// The process's secret store; the system's own unless another one was installed.
std::shared_ptr<ui::SecretStore> secretStore()
{
    std::shared_ptr<ui::SecretStore> store = ui::SecretStore::current();
    if (!store) {
        store = std::make_shared<ui::SystemSecretStore>(QString::fromLatin1(RememberedLogin::kSecretSchema));
        ui::SecretStore::setCurrent(store);
    }
    return store;
}
}  // namespace

bool RememberedLogin::isRememberOn()
{
    return ui::UserDefaults::standard().boolForKey(QLatin1String(kHaveSaveKey));
}

void RememberedLogin::setRememberOn(bool on)
{
    ui::UserDefaults::standard().setBool(on, QLatin1String(kHaveSaveKey));
}

QString RememberedLogin::rememberedUid()
{
    return ui::UserDefaults::standard().stringForKey(QLatin1String(kUidSaveKey));
}

QString RememberedLogin::rememberedPassword()
{
    return secretStore()->secretForKey(QLatin1String(kPwdSaveKey));
}

void RememberedLogin::rememberedPassword(QObject* context, std::function<void(const QString& password)> completion)
{
    secretStore()->lookUpSecret(QLatin1String(kPwdSaveKey), context, std::move(completion));
}

void RememberedLogin::remember(const QString& uid, const QString& password)
{
    ui::UserDefaults::standard().setString(uid, QLatin1String(kUidSaveKey));
    // Never leaves an older password paired with the newer user id.
    secretStore()->replaceSecret(password, QLatin1String(kPwdSaveKey), nullptr, {});
}

bool RememberedLogin::rememberPassword(const QString& password)
{
    const std::shared_ptr<ui::SecretStore> store = secretStore();
    if (store->setSecret(password, QLatin1String(kPwdSaveKey)))
        return true;
    // Never leave an older password paired with a newer user id.
    store->removeSecretForKey(QLatin1String(kPwdSaveKey));
    return false;
}
