#pragma once
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace ui {

// The application package's resources: everything under the root folders, the folder named by
// the environment variable APP_RESOURCES first, then those the application sets. A resource
// is found by its name and type wherever it lies in those folders.
class Bundle {
public:
    static Bundle& main();

    // Full path of the resource "name.type", or an empty text when there is none.
    QString pathForResource(const QString& name, const QString& type) const;
    // The package folder as a file address ending in "/": the first root folder (an empty
    // address without roots). Relative addresses resolve inside it (QUrl::resolved keeps the
    // last segment's folder only when the address ends in "/").
    QUrl bundleURL() const;
    // The folder of the package that holds the resource at `path` (a path pathForResource
    // gave), as a file address ending in "/"; an empty address for a path outside every
    // root. Resources are found by name wherever they lie, so a page's relative addresses
    // name files of its own folder: this is the base address for such a page.
    QUrl folderURLForResourcePath(const QString& path) const;
    // The info dictionary (resources/Info.json): "CFBundleShortVersionString" and friends.
    QJsonObject infoDictionary() const;
    // Root folders searched, the first one winning.
    QStringList searchRoots() const { return roots_; }
    void setSearchRoots(const QStringList& roots);

private:
    Bundle();
    void index() const;
    QStringList roots_;
    mutable bool indexed_ = false;
    mutable QHash<QString, QString> files_;
    mutable std::optional<QJsonObject> info_;
};

}  // namespace ui
