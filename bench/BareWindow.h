#pragma once
// The bare Qt Widgets program of the cold-start benchmark: one window of the phone's size that
// quits after its first frame.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class FirstFrameWindow : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        const bool result = QWidget::event(e);
        if (e->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return result;
    }

private:
    bool quitting_ = false;
};

inline int runBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstFrameWindow window;
    window.resize(320, 568);
    window.setAutoFillBackground(true);
    window.show();
    return app.exec();
}
