#include "platform/views/Font.h"

#include <QFontDatabase>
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

FontDatabaseWarmUp::FontDatabaseWarmUp() : thread_(QThread::create([] { QFontDatabase::families(); }))
{
    thread_->start();
}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    thread_->wait();
}

}  // namespace ui
