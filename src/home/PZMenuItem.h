#pragma once
#include "platform/views/Image.h"

#include <QString>
#include <memory>

// One row of the user menu: icon, title and the item's code.
class PZMenuItem {
public:
    static std::shared_ptr<PZMenuItem> itemMake(const QString& imageName, const QString& title, qint64 tag);

    ui::Image img_Icon;
    QString str_Title;
    qint64 index_Item = 0;
};
