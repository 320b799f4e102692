#pragma once
#include "platform/system/Timer.h"
#include "platform/views/View.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

namespace ui {

class Window;

// The phone keyboard drawn in the keyboard's strip at the foot of the window: letters, a
// page of digits and signs, space, delete and return. A key types into the first responder
// as the desktop keyboard's key would (so return reaches the input's own return handling).
// It never takes the focus from the input being edited; it slides in and out with the
// keyboard's notices.
class KeyboardView : public View {
    Q_OBJECT
public:
    enum class Kind { Character, Delete, Return, Space, Pages };
    struct Key {
        Kind kind;
        QString text;  // what it types (characters) or shows
        QRectF rect;   // in the keyboard's coordinates
    };

    explicit KeyboardView(Window* window);

    // The keyboard of this window, made on first use.
    static KeyboardView* of(Window* window);

    // Slides up into the strip (or down out of it); the slide takes the keyboard's duration.
    void slide(bool up);
    bool isUp() const { return up_; }
    // True on the page of digits and signs.
    bool showsDigits() const { return digits_; }
    const QList<Key>& keys() const { return keys_; }
    // The key that types this text (or shows it), or nullptr.
    const Key* key(const QString& text) const;
    // Where a key lies in the window's coordinates.
    QRectF rectInWindow(const Key& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutKeys();
    void press(const Key& key);
    int keyAt(QPointF point) const;
    void step();

    QList<Key> keys_;
    bool digits_ = false;
    bool up_ = false;
    int pressed_ = -1;
    float from_ = 0, to_ = 0;
    qint64 slideStart_ = 0;
    std::unique_ptr<Timer> slideTimer_;
};

}  // namespace ui
