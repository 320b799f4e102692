#pragma once
#include <QString>

namespace ui {

// The application's own folders. The home folder is APP_HOME when set, otherwise the
// user's application-data folder; tests point it at a temporary folder.
class FileSystem {
public:
    static QString homeDirectory();
    static void setHomeDirectory(const QString& path);
    static QString documentsDirectory();
    static QString libraryDirectory();
    static QString cachesDirectory();
};

}  // namespace ui
