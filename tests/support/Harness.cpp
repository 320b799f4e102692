#include "support/Harness.h"

#include "platform/views/AlertView.h"
#include "platform/system/Clock.h"
#include "platform/data/FileSystem.h"
#include "platform/views/ProgressHUD.h"
#include "platform/data/Reachability.h"
#include "platform/system/Scheduler.h"
#include "platform/navigation/Screen.h"
#include "platform/system/SecretStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace ui::test {

namespace {
std::unique_ptr<QTemporaryDir>& homeDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
}  // namespace

void prepareProcess()
{
    homeDir() = std::make_unique<QTemporaryDir>();
    FileSystem::setHomeDirectory(homeDir()->path());
}

void AppTest::SetUp()
{
    homeDir() = std::make_unique<QTemporaryDir>();
    FileSystem::setHomeDirectory(homeDir()->path());
    UserDefaults::resetStandard();
    // A fresh phone has an empty keychain; tests never touch the desktop's credential store.
    SecretStore::setCurrent(std::make_shared<MemorySecretStore>());
    // The phone is online unless a test says otherwise.
    Reachability::setForcedForTesting(true);
    Scheduler::instance().reset();
    Scheduler::instance().setManualClock(true);
    Clock::resetTimeZone();
    Screen::main().reset();
    ProgressHUD::dismiss();
    ProgressHUD::clearHistory();
    window_ = new Window();
    window_->makeKeyAndVisible();
    processEvents();
}

void AppTest::TearDown()
{
    for (AlertView* alert : AlertView::visibleAlerts())
        alert->deleteLater();
    ProgressHUD::dismiss();
    delete window_;
    window_ = nullptr;
    processEvents();
    Scheduler::instance().reset();
    UserDefaults::resetStandard();
}

ViewController* AppTest::showRoot(ViewController* controller)
{
    window_->setRootViewController(controller);
    processEvents();
    return controller;
}

void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void advance(qint64 ms)
{
    Scheduler::instance().advance(ms);
    processEvents();
}

static QPoint centreInWindow(View* view, QWidget** windowOut)
{
    QWidget* window = view->window();
    *windowOut = window;
    return view->mapTo(window, view->rect().center());
}

namespace {
// Delivers a mouse event the way the window system does: to the topmost widget under the
// point that takes mouse events, then up its parents until one accepts it.
QWidget* deliverPress(QWidget* window, QPoint p)
{
    QWidget* target = window->childAt(p);
    if (!target)
        target = window;
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QPointF local = w->mapFrom(window, p);
        QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, {});
        press.setAccepted(false);
        QCoreApplication::sendEvent(w, &press);
        if (press.isAccepted())
            return w;
        if (w == window)
            break;
    }
    return nullptr;
}

void deliverToGrabber(QWidget* grabber, QWidget* window, QEvent::Type type, QPoint p)
{
    if (!grabber)
        return;
    const QPointF local = grabber->mapFrom(window, p);
    QMouseEvent event(type, local, grabber->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QCoreApplication::sendEvent(grabber, &event);
}
}  // namespace

void tap(View* view)
{
    ASSERT_NE(view, nullptr);
    QWidget* window = nullptr;
    const QPoint p = centreInWindow(view, &window);
    QPointer<QWidget> grabber = deliverPress(window, p);
    deliverToGrabber(grabber, window, QEvent::MouseButtonRelease, p);
    processEvents();
}

void tapAt(Window* window, Point point)
{
    const QPoint p(int(point.x), int(point.y));
    QPointer<QWidget> grabber = deliverPress(window, p);
    deliverToGrabber(grabber, window, QEvent::MouseButtonRelease, p);
    processEvents();
}

void tapTag(View* root, int tag)
{
    ASSERT_NE(root, nullptr);
    View* view = root->viewWithTag(tag);
    ASSERT_NE(view, nullptr) << "no view with tag " << tag;
    tap(view);
}

void dragTap(View* view, float dx, float dy)
{
    ASSERT_NE(view, nullptr);
    QWidget* window = nullptr;
    const QPoint p = centreInWindow(view, &window);
    const QPoint q = p + QPoint(int(dx), int(dy));
    QPointer<QWidget> grabber = deliverPress(window, p);
    deliverToGrabber(grabber, window, QEvent::MouseMove, q);
    deliverToGrabber(grabber, window, QEvent::MouseButtonRelease, q);
    processEvents();
}

void typeInto(QWidget* editor, const QString& text)
{
    ASSERT_NE(editor, nullptr);
    QWidget* target = editor;
    if (!qobject_cast<QLineEdit*>(target) && !qobject_cast<QTextEdit*>(target)
        && !qobject_cast<QPlainTextEdit*>(target)) {
        if (auto* line = editor->findChild<QLineEdit*>())
            target = line;
        else if (auto* edit = editor->findChild<QTextEdit*>())
            target = edit;
    }
    target->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QWidget* receiver = qobject_cast<QTextEdit*>(target) ? static_cast<QTextEdit*>(target)->viewport() : target;
    QCoreApplication::sendEvent(qobject_cast<QTextEdit*>(target) ? target : receiver, &event);
    processEvents();
}

AlertView* topAlert()
{
    const QList<AlertView*> alerts = AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

void pressAlertButton(const QString& title)
{
    AlertView* alert = topAlert();
    ASSERT_NE(alert, nullptr) << "no alert on screen";
    ASSERT_TRUE(alert->pressButtonWithTitle(title)) << "no button " << title.toStdString();
    processEvents();
}

QString outputDir()
{
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

QString screenshot(Window* window, const QString& name)
{
    const QString dir = outputDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    processEvents();
    window->grab().save(path);
    return path;
}

}  // namespace ui::test
