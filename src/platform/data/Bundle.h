#pragma once
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ui {

// The application package's resources: everything under the root folders, the folder named by
// the environment variable APP_RESOURCES first, then those the application sets. A resource
// is found by its name and type wherever it lies in those folders.
class Bundle {
public:
    static Bundle& main();

    // Full path of the resource "name.type", or an empty text when there is none.
    QString pathForResource(const QString& name, const QString& type) const;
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
};

}  // namespace ui
