#pragma once
#include <QString>
#include <memory>

class QMUserModel;

// Holder of the current user record: read once from "user.data" in the documents folder (or
// a new empty record) and kept for the life of the process.
class QMBaseTool {
public:
    // The kept record; the first call reads the archive, and a missing, damaged or foreign
    // file gives a new empty record. Later calls return the same record.
    static std::shared_ptr<QMUserModel> currentUserInfo();
    // Makes `user` the kept record and rewrites the archive with it (a failed write is not
    // reported). No record: nothing happens.
    static void saveUserInfo(std::shared_ptr<QMUserModel> user);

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
