#include "platform/data/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <dirent.h>
#include <sys/stat.h>

namespace ui {

Bundle& Bundle::main()
{
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle()
{
    QStringList roots;
    const QString extra = qEnvironmentVariable("APP_RESOURCES");
    if (!extra.isEmpty())
        roots << extra;
    roots_ = roots;
}

void Bundle::setSearchRoots(const QStringList& roots)
{
    roots_ = roots;
    indexed_ = false;
    files_.clear();
    info_.reset();
}

namespace {

// Every file under `folder` by its name, into `files` unless a file of that name is there
// already; sub-folders are walked as they are met. Hidden entries are left out, and a link
// counts as a file when it leads to one (a linked folder is not walked). A plain walk over
// the directory entries: the launch indexes the package before its first frame.
void indexFolder(const QByteArray& folder, QHash<QString, QString>& files)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat info;
            const int found = type == DT_LNK ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
            if (found != 0)
                continue;
            if (S_ISREG(info.st_mode))
                type = DT_REG;
            else if (S_ISDIR(info.st_mode) && entry->d_type == DT_UNKNOWN)
                type = DT_DIR;
            else
                continue;
        }
        if (type == DT_DIR) {
            indexFolder(path, files);
        } else if (type == DT_REG) {
            const QString name = QFile::decodeName(entry->d_name);
            if (!files.contains(name))
                files.insert(name, QFile::decodeName(path));
        }
    }
    ::closedir(dir);
}

}  // namespace

void Bundle::index() const
{
    if (indexed_)
        return;
    indexed_ = true;
    files_.clear();
    for (const QString& root : roots_) {
        QByteArray folder = QFile::encodeName(root);
        while (folder.size() > 1 && folder.endsWith('/'))
            folder.chop(1);
        if (!folder.isEmpty())
            indexFolder(folder, files_);
    }
}

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty())
        return {};
    index();
    const QString key = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    return files_.value(key);
}

namespace {

QUrl folderURL(const QString& folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QUrl::fromLocalFile(path);
}

}  // namespace

QUrl Bundle::bundleURL() const
{
    if (roots_.isEmpty())
        return {};
    return folderURL(roots_.first());
}

QUrl Bundle::folderURLForResourcePath(const QString& path) const
{
    if (path.isEmpty())
        return {};
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : roots_) {
        const QString folder = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (file.startsWith(folder + QLatin1Char('/')))
            return folderURL(QFileInfo(file).absolutePath());
    }
    return {};
}

QJsonObject Bundle::infoDictionary() const
{
    // Read once: the launch asks for it several times before the first frame.
    if (!info_) {
        QFile file(pathForResource(QStringLiteral("Info"), QStringLiteral("json")));
        info_ = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    return *info_;
}

}  // namespace ui
