// Entry point: the application's main loop with the phone window.
#include "platform/Window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::Window window;
    window.makeKeyAndVisible();
    return app.exec();
}
