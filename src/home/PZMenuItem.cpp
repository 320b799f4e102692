#include "home/PZMenuItem.h"

std::shared_ptr<PZMenuItem> PZMenuItem::itemMake(const QString& imageName, const QString& title, qint64 tag)
{
    auto item = std::make_shared<PZMenuItem>();
    item->img_Icon = ui::Image::named(imageName);
    item->str_Title = title;
    item->index_Item = tag;
    return item;
}
