// Entry point: the application's main loop with AppDelegate as the application delegate.
#include "AppConfig.h"
#include "app/AppDelegate.h"
#include "core/RememberedLogin.h"
#include "platform/data/HttpClient.h"
#include "platform/data/ImageLoader.h"
#include "platform/navigation/Application.h"
#include "platform/system/SecretStore.h"

int main(int argc, char** argv)
{
    // One secret store for the whole process (device identifier, remembered password): the
    // system's credential store under the application's schema.
    ui::SecretStore::setCurrent(
        std::make_shared<ui::SystemSecretStore>(QString::fromLatin1(RememberedLogin::kSecretSchema)));
    // The longest answers read from the network, from the build settings.
    ui::HttpClient::setDefaultMaximumBodySize(APP_ANSWER_LIMIT_BYTES);
    ui::ImageLoader& pictures = ui::ImageLoader::shared();
    pictures.setMaximumPictureSize(APP_PICTURE_LIMIT_BYTES);
    // The picture caches' bounds and the largest picture decoded.
    pictures.setMemoryCacheSize(APP_PICTURE_MEMORY_CACHE_BYTES);
    pictures.setDiskCacheSize(APP_PICTURE_DISK_CACHE_BYTES);
    pictures.setMaximumPixelCount(APP_PICTURE_PIXEL_LIMIT);
    return ui::applicationMain(argc, argv, [] { return new AppDelegate(); });
}
