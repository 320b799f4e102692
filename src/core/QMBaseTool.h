#pragma once
#include <QString>
#include <memory>

class QMUserModel;

// Holder of the current user record: read once from "user.data" in the documents folder (or
// a new empty record) and kept for the life of the process.
class QMBaseTool {
public:
    // The kept record; the first call reads the archive, and a missing, damaged or foreign
    // file gives a new empty record (a file that is there is first set aside under a damaged-
    // file name, see ui::KeyedUnarchiver::fromFile). Later calls return the same record.
    static std::shared_ptr<QMUserModel> currentUserInfo();
    // Makes `user` the kept record and rewrites the archive with it. False when the archive was
    // not written: the write failed, the record would not read back (the old file is then
    // left as it was), or a damaged archive that could not be set aside is in the way. No
    // record: nothing happens.
    static bool saveUserInfo(std::shared_ptr<QMUserModel> user);

    // Clears the kept record's signed-in flag and saves it.
    static void removeUserInfo();
    // A new random UUID text (upper-case, with hyphens); the flag is not used.
    static QString uuidGenWithTimeLimit(bool timeLimit);

    // Full path of the archive.
    static QString archivePath();

    // Tests only: forget the kept record, as after a restart (the file stays).
    static void resetForTesting();

    QMBaseTool() = delete;
};
