#pragma once
#include <QString>

namespace ui {

// The application's own folders. The home folder is APP_HOME when set, otherwise the
// user's application-data folder; tests point it at a temporary folder. The folders below
// hold personal data: the ones made here are open to their owner only (0700).
class FileSystem {
public:
    // Makes the folder, and each missing folder above it, open to its owner only (0700); a
    // folder that is already there keeps its mode. False when the folder is not there after.
    static bool makePrivatePath(const QString& path);

    static QString homeDirectory();
    static void setHomeDirectory(const QString& path);
    static QString documentsDirectory();
    static QString libraryDirectory();
    static QString cachesDirectory();
};

}  // namespace ui
