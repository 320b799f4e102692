#include "platform/text/KeyboardView.h"

#include "platform/navigation/Window.h"
#include "platform/text/Keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>
#include <algorithm>

namespace ui {

namespace {
constexpr const char* kObjectName = "phoneKeyboard";
constexpr float kRowPitch = 54;
constexpr float kTop = 6;
constexpr float kKeyHeight = 42;
constexpr int kFrameMs = 16;

const QColor kBackground(209, 212, 217);
const QColor kKey(255, 255, 255);
const QColor kFunctionKey(172, 179, 188);
const QColor kPressedKey(160, 166, 176);
const QColor kShadow(137, 139, 143);

const QStringList kLetterRows = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
const QStringList kDigitRows = {QStringLiteral("1234567890"), QStringLiteral("-/:;()@&\""), QStringLiteral(".,?!'")};

// The widget that takes the keys of the first responder: the line or text editor inside it.
QWidget* editorOf(View* input)
{
    if (!input)
        return nullptr;
    if (auto* line = input->findChild<QLineEdit*>())
        return line;
    return input->findChild<QTextEdit*>();
}

void sendKey(QWidget* editor, int code, const QString& text)
{
    QPointer<QWidget> target(editor);
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}
}  // namespace

KeyboardView::KeyboardView(Window* window) : View(window)
{
    setObjectName(QLatin1String(kObjectName));
    setFocusPolicy(Qt::NoFocus);
    setBackgroundColor(kBackground);
    slideTimer_ = std::make_unique<Timer>(kFrameMs / 1000.0, [this](Timer*) { step(); }, true, this);
    const Rect strip = Keyboard::frame();
    setFrame({strip.x, strip.y + strip.height, strip.width, strip.height});
    setHidden(true);
    window->addOverlay(this);
    layoutKeys();
}

KeyboardView* KeyboardView::of(Window* window)
{
    if (!window)
        return nullptr;
    if (auto* existing = window->findChild<KeyboardView*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeyboardView(window);
}

void KeyboardView::layoutKeys()
{
    keys_.clear();
    const float width = frame().width;
    const float pitch = width / 10;
    const QStringList& rows = digits_ ? kDigitRows : kLetterRows;
    for (int row = 0; row < 3; ++row) {
        const QString& chars = rows[row];
        const float y = kTop + row * kRowPitch;
        // The third row leaves room for delete; its keys share what is left between them.
        const float rowPitch = row < 2 ? pitch : std::min(pitch * 1.4f, (width - 3 * pitch) / float(chars.size()));
        const float start = (width - rowPitch * float(chars.size())) / 2;
        for (int i = 0; i < chars.size(); ++i)
            keys_.append({Kind::Character, chars.mid(i, 1), QRectF(start + i * rowPitch + 3, y, rowPitch - 6, kKeyHeight)});
    }
    const float third = kTop + 2 * kRowPitch;
    const float bottom = kTop + 3 * kRowPitch;
    keys_.append({Kind::Delete, QStringLiteral("删除"), QRectF(width - 3 - pitch * 1.3, third, pitch * 1.3, kKeyHeight)});
    keys_.append({Kind::Pages, digits_ ? QStringLiteral("ABC") : QStringLiteral("123"), QRectF(3, bottom, pitch * 2.3, kKeyHeight)});
    keys_.append({Kind::Space, QStringLiteral("空格"), QRectF(pitch * 2.5, bottom, width - pitch * 5, kKeyHeight)});
    keys_.append({Kind::Return, QStringLiteral("换行"), QRectF(width - 3 - pitch * 2.3, bottom, pitch * 2.3, kKeyHeight)});
    update();
}

const KeyboardView::Key* KeyboardView::key(const QString& text) const
{
    for (const Key& k : keys_)
        if (k.text == text)
            return &k;
    return nullptr;
}

QRectF KeyboardView::rectInWindow(const Key& key) const
{
    return key.rect.translated(frame().x, frame().y);
}

int KeyboardView::keyAt(QPointF point) const
{
    for (int i = 0; i < keys_.size(); ++i)
        if (keys_[i].rect.adjusted(-3, -6, 3, 6).contains(point))
            return i;
    return -1;
}

void KeyboardView::mousePressEvent(QMouseEvent* event)
{
    // The keyboard takes every touch on it; none reaches the screen below.
    event->accept();
    pressed_ = keyAt(event->position());
    update();
}

void KeyboardView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const int pressed = pressed_;
    pressed_ = -1;
    update();
    if (pressed >= 0 && pressed == keyAt(event->position()))
        press(keys_[pressed]);
}

void KeyboardView::press(const Key& key)
{
    if (key.kind == Kind::Pages) {
        digits_ = !digits_;
        layoutKeys();
        return;
    }
    QWidget* editor = editorOf(Keyboard::firstResponder());
    if (!editor)
        return;
    switch (key.kind) {
    case Kind::Character: {
        const QChar c = key.text.at(0);
        int code = Qt::Key_unknown;
        if (c.isLetter())
            code = Qt::Key_A + (c.toLower().unicode() - 'a');
        else if (c.isDigit())
            code = Qt::Key_0 + c.digitValue();
        sendKey(editor, code, key.text);
        break;
    }
    case Kind::Space: sendKey(editor, Qt::Key_Space, QStringLiteral(" ")); break;
    case Kind::Delete: sendKey(editor, Qt::Key_Backspace, {}); break;
    case Kind::Return: sendKey(editor, Qt::Key_Return, QStringLiteral("\r")); break;
    case Kind::Pages: break;
    }
}

void KeyboardView::slide(bool up)
{
    up_ = up;
    const Rect strip = Keyboard::frame();
    if (!qFuzzyCompare(frame().width, strip.width)) {
        setFrame({strip.x, frame().y, strip.width, strip.height});
        layoutKeys();
    }
    from_ = hidden() ? strip.y + strip.height : frame().y;
    to_ = up ? strip.y : strip.y + strip.height;
    // On its way down it is already gone for the finger.
    setAttribute(Qt::WA_TransparentForMouseEvents, !up);
    if (up) {
        if (digits_) {
            digits_ = false;
            layoutKeys();
        }
        setFrame({strip.x, from_, strip.width, strip.height});
        setHidden(false);
        raise();
    }
    slideStart_ = Scheduler::instance().now();
    slideTimer_->setFireDateAfter(kFrameMs / 1000.0);
}

void KeyboardView::step()
{
    const double duration = Keyboard::animationDuration * 1000;
    const double elapsed = double(Scheduler::instance().now() - slideStart_);
    // The last frame lands on the end of the slide rather than after it.
    const double t = elapsed + kFrameMs > duration ? 1.0 : std::clamp(elapsed / duration, 0.0, 1.0);
    const double eased = 1 - (1 - t) * (1 - t);
    setFrame({frame().x, float(from_ + (to_ - from_) * eased), frame().width, frame().height});
    if (t < 1)
        return;
    slideTimer_->setFireDateDistantFuture();
    if (!up_)
        setHidden(true);
}

void KeyboardView::paintEvent(QPaintEvent* event)
{
    View::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    for (int i = 0; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        const bool function = k.kind != Kind::Character && k.kind != Kind::Space;
        QColor face = function ? kFunctionKey : kKey;
        if (i == pressed_)
            face = function ? kKey : kPressedKey;
        QPainterPath shadow;
        shadow.addRoundedRect(k.rect.translated(0, 1), 5, 5);
        painter.fillPath(shadow, kShadow);
        QPainterPath path;
        path.addRoundedRect(k.rect, 5, 5);
        painter.fillPath(path, face);
        font.setPixelSize(k.kind == Kind::Character ? 20 : 14);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(k.rect, Qt::AlignCenter, k.text);
    }
}

}  // namespace ui
