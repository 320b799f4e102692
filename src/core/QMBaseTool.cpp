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
}  // namespace

QString QMBaseTool::archivePath()
{
    return ui::FileSystem::documentsDirectory() + QStringLiteral("/user.data");
}

std::shared_ptr<QMUserModel> QMBaseTool::currentUserInfo()
{
    if (!cache()) {
        auto user = std::make_shared<QMUserModel>();
        if (const auto archive = ui::KeyedUnarchiver::fromFile(archivePath(), user->className()))
            user->decode(*archive);
        cache() = user;
    }
    return cache();
}

void QMBaseTool::saveUserInfo(std::shared_ptr<QMUserModel> user)
{
    if (!user)
        return;
    cache() = user;
    ui::KeyedArchiver archiver(user->className());
    user->encode(archiver);
    archiver.writeToFile(archivePath());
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
}
