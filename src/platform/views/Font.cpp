#include "platform/views/Font.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>
#include <QThread>

#include <cmath>

namespace ui {

QFont systemFont(float size, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    return font;
}

QFont boldSystemFont(float size)
{
    return systemFont(size, true);
}

FontDatabaseWarmUp::FontDatabaseWarmUp() : configuration_([] { FcInit(); })
{
}

void FontDatabaseWarmUp::applicationReady()
{
    if (database_)
        return;
    database_.reset(QThread::create([this] {
        configuration_.join();
        QFontDatabase::families();
    }));
    database_->start();
}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    if (database_)
        database_->wait();
    else
        configuration_.join();
}

}  // namespace ui
