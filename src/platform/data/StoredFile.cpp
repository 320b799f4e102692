#include "platform/data/StoredFile.h"

#include "platform/system/Clock.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Renames without ever replacing what is at `to`; false with errno EEXIST when `to` is taken.
bool renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace flag: look first.
    struct stat taken {};
    if (::lstat(to.constData(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

}  // namespace

StoredFile::Contents StoredFile::read(const QString& path, qint64 maxSize)
{
    Contents contents;
    const QByteArray name = QFile::encodeName(path);

    // Look before opening: a pipe, a device or a folder is never opened, a link only when it
    // leads to a regular file.
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        contents.state = errno == ENOENT ? State::Missing : State::Unusable;
        return contents;
    }
    contents.state = State::Unusable;
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return contents;
    if (!S_ISREG(info.st_mode) || info.st_size > maxSize)
        return contents;

    // Whatever replaced the file since, opening cannot block and what was opened is checked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return contents;
    QByteArray bytes;
    bool sound = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxSize;
    if (sound)
        bytes.reserve(qsizetype(info.st_size));
    char chunk[64 * 1024];
    while (sound) {
        // One byte more than allowed tells a file that grew past the limit.
        const qint64 room = maxSize + 1 - bytes.size();
        const ssize_t n = ::read(fd, chunk, size_t(qMin<qint64>(qint64(sizeof chunk), room)));
        if (n < 0) {
            if (errno != EINTR)
                sound = false;
        } else if (n == 0) {
            break;
        } else {
            bytes.append(chunk, qsizetype(n));
            sound = bytes.size() <= maxSize;
        }
    }
    ::close(fd);
    if (!sound)
        return contents;
    contents.state = State::Read;
    contents.bytes = bytes;
    return contents;
}

bool StoredFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new file is written beside the old one under a temporary name and renamed over it:
    // its mode is set before any byte is in it, whatever the old file's mode was.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString StoredFile::setAside(const QString& path)
{
    const QByteArray from = QFile::encodeName(path);
    const QString base = path + QStringLiteral(".damaged-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (renameNoReplace(from, QFile::encodeName(candidate)))
            return candidate;
        if (errno != EEXIST && errno != ENOTEMPTY)
            return QString();
    }
    return QString();
}

}  // namespace ui
