#include "platform/navigation/Screen.h"

#include <QString>
#include <QStringList>

namespace ui {

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

Screen::Screen()
{
    reset();
}

void Screen::reset()
{
    size_ = {320, 568};
    scale_ = 2;
    const QStringList parts = qEnvironmentVariable("APP_SCREEN").split('x');
    if (parts.size() == 2 && parts[0].toFloat() > 0 && parts[1].toFloat() > 0)
        size_ = {parts[0].toFloat(), parts[1].toFloat()};
}

}  // namespace ui
