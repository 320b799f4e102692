#include "support/Harness.h"

#include "platform/text/Keyboard.h"
#include "platform/text/KeyboardView.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"

#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/CustomAlertView.h"
#include "platform/data/HttpClient.h"
#include "platform/data/HttpClientPrivate.h"
#include "standin/ServiceStandin.h"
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
#include "platform/views/CustomAlertViewPrivate.h"
#include "platform/views/AlertViewPrivate.h"
#include "platform/data/ReachabilityPrivate.h"
#include "platform/navigation/ApplicationPrivate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <map>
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
    // Web addresses and calls stay inside the test: nothing reaches the desktop.
    ApplicationPrivate::setOpensURLsExternally(false);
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
    ReachabilityPrivate::setForced(true);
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
    for (AlertView* alert : AlertViewPrivate::visibleAlerts())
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
    const QDeadlineTimer deadline(timeoutMs);
    // The loop sleeps until an event comes; the ticker only makes sure the deadline is seen
    // when nothing else happens.
    QTimer ticker;
    ticker.start(50);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void advance(qint64 ms)
{
    Scheduler::instance().advance(ms);
    processEvents();
}

bool requestsInFlight()
{
    // An answer that has come in but is still being read counts as on its way.
    if (HttpClientPrivate::answersWaiting() > 0)
        return true;
    const auto replies = HttpClient::sharedManager()->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (const QNetworkReply* reply : replies)
        if (!reply->isFinished())
            return true;
    return false;
}

::testing::AssertionResult waitForIdle(int timeoutMs)
{
    processEvents();
    if (!waitUntil([] { return !requestsInFlight(); }, timeoutMs))
        return ::testing::AssertionFailure() << "a request was still on its way after " << timeoutMs << " ms";
    // A completion delivered through a queued call runs now.
    processEvents();
    return ::testing::AssertionSuccess();
}

namespace {
bool holds(const QJsonObject& params, const QJsonObject& wanted)
{
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (params.value(it.key()) != it.value())
            return false;
    return true;
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

::testing::AssertionResult missing(const standin::ServiceStandin& standin, const QString& what, int timeoutMs)
{
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << "no " << what.toStdString() << " within " << timeoutMs << " ms; the stand-in received:";
    const QList<standin::Request> requests = standin.requests();
    if (requests.isEmpty())
        result << " nothing";
    for (const standin::Request& request : requests)
        result << "\n  " << (request.code.isEmpty() ? request.path : request.code).toStdString() << " "
               << compact(request.params()).toStdString();
    return result;
}
}  // namespace

::testing::AssertionResult waitForRequest(const standin::ServiceStandin& standin, const QString& code,
                                          const QJsonObject& params, int timeoutMs)
{
    const auto found = [&] {
        for (const standin::Request& request : standin.requestsFor(code))
            if (holds(request.params(), params))
                return true;
        return false;
    };
    if (waitUntil(found, timeoutMs))
        return ::testing::AssertionSuccess();
    return missing(standin, params.isEmpty() ? QStringLiteral("request %1").arg(code)
                                             : QStringLiteral("request %1 with %2").arg(code, compact(params)),
                   timeoutMs);
}

::testing::AssertionResult waitForRequest(const standin::ServiceStandin& standin, const QString& code,
                                          qsizetype count, int timeoutMs)
{
    if (waitUntil([&] { return standin.requestsFor(code).size() >= count; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return missing(standin, QStringLiteral("request %1 number %2").arg(code).arg(count), timeoutMs);
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

namespace {
QString lastOverlayText(ProgressHUD::Kind kind)
{
    const QList<ProgressHUD::Event> events = ProgressHUD::history();
    for (auto it = events.crbegin(); it != events.crend(); ++it)
        if (it->kind == kind)
            return it->text;
    return QString();
}
}  // namespace

QString lastOverlayError()
{
    return lastOverlayText(ProgressHUD::Kind::Error);
}

QString lastOverlaySuccess()
{
    return lastOverlayText(ProgressHUD::Kind::Success);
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

// The widget that took the press gets the rest of the gesture wherever it is by then: a drag
// may have scrolled it out of its table (into a reuse queue, or off the table for good) or
// freed it, so it is held weakly and reached through screen coordinates.
void deliverToGrabber(const QPointer<QWidget>& grabber, QWidget* window, QEvent::Type type, QPoint p)
{
    if (!grabber)
        return;
    const QPointF local = grabber->mapFromGlobal(window->mapToGlobal(QPointF(p)));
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
    Finger finger(view);
    finger.moveTo(dx, dy);
    finger.lift();
}

Finger::Finger(QWidget* view) : Finger(view, view ? view->rect().center() : QPoint()) {}

Finger::Finger(QWidget* view, QPoint at)
{
    EXPECT_NE(view, nullptr);
    if (!view)
        return;
    window_ = view->window();
    start_ = at_ = view->mapTo(window_, at);
    grabber_ = deliverPress(window_, start_);
    down_ = true;
}

Finger::~Finger()
{
    lift();
}

void Finger::moveTo(float dx, float dy)
{
    if (!down_)
        return;
    at_ = start_ + QPoint(int(dx), int(dy));
    deliverToGrabber(grabber_, window_, QEvent::MouseMove, at_);
}

void Finger::lift()
{
    if (!down_)
        return;
    down_ = false;
    deliverToGrabber(grabber_, window_, QEvent::MouseButtonRelease, at_);
    processEvents();
}

namespace {

// A paint engine that keeps the text drawn through it, where it was drawn, and nothing else.
class TextRecorder : public QPaintEngine {
public:
    struct Piece {
        QPointF at;  // the baseline's start, in the device's coordinates
        QString text;
    };
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Piece> pieces;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & QPaintEngine::DirtyTransform)
            transform_ = changed.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        pieces.push_back({transform_.map(p), item.text()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

private:
    QTransform transform_;
};

// A device of the widget's size and resolution that paints into a TextRecorder.
class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(const QWidget* like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return like_->width();
        case PdmHeight:
            return like_->height();
        case PdmWidthMM:
            return like_->widthMM();
        case PdmHeightMM:
            return like_->heightMM();
        case PdmNumColors:
            return like_->colorCount();
        case PdmDepth:
            return like_->depth();
        case PdmDpiX:
            return like_->logicalDpiX();
        case PdmDpiY:
            return like_->logicalDpiY();
        case PdmPhysicalDpiX:
            return like_->physicalDpiX();
        case PdmPhysicalDpiY:
            return like_->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget* like_;
};

}  // namespace

QStringList drawnLines(QWidget* view)
{
    if (!view)
        return {};
    TextDevice device(view);
    view->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    // Pieces on one baseline form a line, read left to right.
    std::map<int, std::vector<TextRecorder::Piece>> lines;
    for (const TextRecorder::Piece& piece : device.recorder.pieces)
        lines[int(std::lround(piece.at.y()))].push_back(piece);
    QStringList result;
    for (auto& [y, pieces] : lines) {
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const TextRecorder::Piece& a, const TextRecorder::Piece& b) { return a.at.x() < b.at.x(); });
        QString line;
        for (const TextRecorder::Piece& piece : pieces)
            line += piece.text;
        result << line;
    }
    return result;
}

void settleKeyboard()
{
    advance(qint64(Keyboard::animationDuration * 1000));
}

void screenshotWithKeyboard(Window* window, View* input, const QString& name)
{
    ASSERT_NE(input, nullptr);
    if (!qobject_cast<TextField*>(input) && !qobject_cast<TextView*>(input)) {
        View* found = nullptr;
        for (View* view : input->findChildren<View*>()) {
            if ((qobject_cast<TextField*>(view) || qobject_cast<TextView*>(view)) && view->isVisible()) {
                found = view;
                break;
            }
        }
        ASSERT_NE(found, nullptr) << "no text input on " << name.toStdString();
        input = found;
    }
    tap(input);
    settleKeyboard();
    EXPECT_TRUE(Keyboard::isVisible()) << name.toStdString();
    ASSERT_NE(Keyboard::view(), nullptr);
    EXPECT_TRUE(Keyboard::view()->isVisible());
    screenshot(window, name);
    Keyboard::resignCurrent(false);
    processEvents();
    settleKeyboard();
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

Button* buttonTitled(const QWidget* root, const QString& title)
{
    if (!root)
        return nullptr;
    for (Button* button : root->findChildren<Button*>())
        if (button->isVisible() && button->titleForState(ControlState::Normal) == title)
            return button;
    return nullptr;
}

void tapButton(const QWidget* root, const QString& title)
{
    Button* button = buttonTitled(root, title);
    ASSERT_NE(button, nullptr) << "no visible button " << title.toStdString();
    tap(button);
}

AlertView* topAlert()
{
    const QList<AlertView*> alerts = AlertViewPrivate::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

namespace {
// Whether a lies above b: of two siblings the later child is drawn on top.
bool above(const QWidget* a, const QWidget* b)
{
    if (!b)
        return true;
    if (!a || a->parentWidget() != b->parentWidget() || !a->parentWidget())
        return false;
    const QObjectList& siblings = a->parentWidget()->children();
    return siblings.indexOf(a) > siblings.indexOf(b);
}
}  // namespace

void pressAlertButton(const QString& title)
{
    View* alert = topAlert();
    const QList<CustomAlertView*> custom = CustomAlertViewPrivate::visibleAlerts();
    if (!custom.isEmpty() && above(custom.last(), alert))
        alert = custom.last();
    ASSERT_NE(alert, nullptr) << "no alert on screen";
    Button* button = buttonTitled(alert, title);
    ASSERT_NE(button, nullptr) << "the alert has no button " << title.toStdString();
    tap(button);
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
