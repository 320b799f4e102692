#include "lessons/KTHistoryContain.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"

UI_REGISTER_VIEW(KTHistoryContain);

KTHistoryContain::KTHistoryContain(QWidget* parent) : ui::View(parent) {}

KTHistoryContain* KTHistoryContain::load()
{
    return ui::ViewLoader::load<KTHistoryContain>(QStringLiteral("KTHistoryContain"));
}
