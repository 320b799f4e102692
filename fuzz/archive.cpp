// The archived user record as read at start-up: the file's bytes as an archive, the user
// record decoded from it, then archived again.
#include "FuzzInput.h"
#include "core/QMUserModel.h"
#include "platform/data/KeyedArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMUserModel user;
    const auto archive = ui::KeyedUnarchiver::fromData(fuzz::bytes(data, size), user.className());
    if (!archive)
        return 0;
    user.decode(*archive);
    ui::KeyedArchiver archiver(user.className());
    user.encode(archiver);
    if (archiver.readsBack() && !ui::KeyedUnarchiver::fromData(archiver.encodedData(), user.className()))
        fuzz::broken("an archive that reads back could not be read");
    return 0;
}
