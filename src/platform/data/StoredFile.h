#pragma once
#include <QByteArray>
#include <QString>

namespace ui {

// Reading a file the application keeps in its home folder, where anything may have been left:
// only a regular file (a link to one is followed) of at most a given size is read. A pipe, a
// device, a folder or a file over the size is never read from, so reading never blocks and
// never grows without bound.
//
// Writing one is all or nothing (a reader, or the next launch after a kill, finds the old file
// or the whole new one) and leaves it readable by its owner only (0600).
//
// A file that cannot be used is set aside, not overwritten: it is renamed beside itself to
// "<name>.damaged-<yyyyMMdd-HHmmss>" (with "-2", "-3", ... when that name is taken), so the
// user can still recover it, and the store starts as if the file were missing.
class StoredFile {
public:
    enum class State {
        Missing,   // nothing at the path
        Read,      // a regular file, whole, in `bytes`
        Unusable,  // something is there that is not read: not a regular file, too big, unreadable
    };
    struct Contents {
        State state = State::Missing;
        QByteArray bytes;
    };

    static Contents read(const QString& path, qint64 maxSize);

    // Replaces the file at `path` with `bytes` atomically, owner-only. The folder must be
    // there already. False when nothing was written (the old file is then left as it was).
    // Safe to call from any thread.
    static bool write(const QString& path, const QByteArray& bytes);

    // Renames whatever is at `path` (the link itself for a link) to the first free damaged-file
    // name beside it and returns that name; an empty text when nothing could be moved (the
    // path is then left as it was).
    static QString setAside(const QString& path);

    StoredFile() = delete;
};

}  // namespace ui
