#pragma once
#include <QByteArray>
#include <QString>

namespace ui {

// The Secret Service calls behind SystemSecretStore. They are built as a module of their own
// (src/platform/modules/secrets, the one place that links libsecret) and loaded by the store's
// own thread with its first call, so the main thread never loads libsecret and GLib's D-Bus
// side. Items live in the default collection under the schema `schema` with one attribute
// "key"; every call blocks and gives up after `timeoutMs`.
struct SecretServiceCalls {
    // The secret under `key`; a null text when there is none or the service does not answer.
    QString (*lookup)(const QByteArray& schema, const QByteArray& key, int timeoutMs);
    // Stores `secret` under `key` with the item label `label`; false when it was not stored.
    bool (*store)(const QByteArray& schema, const QByteArray& label, const QByteArray& secret,
                  const QByteArray& key, int timeoutMs);
    // Removes the secret under `key`; true when none is left behind.
    bool (*clear)(const QByteArray& schema, const QByteArray& key, int timeoutMs);
    // Whether a service answers and its default collection exists and is unlocked.
    bool (*available)(int timeoutMs);
};

// The module's entry point (a `const SecretServiceCalls* (*)()`).
inline constexpr char kSecretsModuleFile[] = "libplatform_secrets.so";
inline constexpr char kSecretServiceCallsSymbol[] = "ui_secretServiceCalls";

}  // namespace ui
