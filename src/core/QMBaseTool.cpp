#include "core/QMBaseTool.h"

#include "core/QMUserModel.h"
#include "platform/data/FileSystem.h"
#include "platform/data/KeyedArchive.h"

#include <QUuid>

namespace {
std::shared_ptr<QMUserModel>& cache()
{
    static std::shared_ptr<QMUserModel> user;
    return user;
}

// Set when a damaged archive could not be moved aside: it is then never written over.
bool& archiveLeftInPlace()
{
    static bool left = false;
    return left;
}
}  // namespace

QString QMBaseTool::archivePath()
{
    return ui::FileSystem::documentsDirectory() + QStringLiteral("/user.data");
}

std::shared_ptr<QMUserModel> QMBaseTool::currentUserInfo()
{
    if (!cache()) {
        auto user = std::make_shared<QMUserModel>();
        ui::KeyedUnarchiver::FileState state = ui::KeyedUnarchiver::FileState::Missing;
        if (const auto archive = ui::KeyedUnarchiver::fromFile(archivePath(), user->className(), &state))
            user->decode(*archive);
        archiveLeftInPlace() = state == ui::KeyedUnarchiver::FileState::LeftInPlace;
        cache() = user;
    }
    return cache();
}

bool QMBaseTool::saveUserInfo(std::shared_ptr<QMUserModel> user)
{
    if (!user)
        return false;
    cache() = user;
    if (archiveLeftInPlace())
        return false;
    ui::KeyedArchiver archiver(user->className());
    user->encode(archiver);
    return archiver.writeToFile(archivePath());
}

void QMBaseTool::removeUserInfo()
{
    const std::shared_ptr<QMUserModel> user = currentUserInfo();
    user->setHasLogin(false);
    saveUserInfo(user);
}

QString QMBaseTool::uuidGenWithTimeLimit(bool)
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void QMBaseTool::resetForTesting()
{
    cache().reset();
    archiveLeftInPlace() = false;
}
