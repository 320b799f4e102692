#include "platform/scenes/SceneValues.h"

#include "platform/views/Font.h"

#include <QStringList>
#include <cmath>
#include <utility>

namespace ui {

namespace scene {

bool toNumber(const QString& text, float* out)
{
    bool ok = false;
    const int whole = text.toInt(&ok);  // most values are whole points
    if (ok) {
        *out = float(whole);
        return true;
    }
    const float v = text.toFloat(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool toInt(const QString& text, int* out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        return false;
    *out = v;
    return true;
}

bool toBool(const QString& text, bool* out)
{
    const QString t = text.toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1")) {
        *out = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("0")) {
        *out = false;
        return true;
    }
    return false;
}

bool toColor(const QString& text, QColor* out)
{
    if (text.startsWith(QLatin1Char('#'))) {
        const QString hex = text.mid(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (!ok)
            return false;
        if (hex.size() == 6)
            *out = QColor((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        else
            *out = QColor((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        return true;
    }
    if (text.compare(QLatin1String("clear"), Qt::CaseInsensitive) == 0) {
        *out = QColor(0, 0, 0, 0);
        return true;
    }
    const QColor named = QColor::fromString(text);
    if (!named.isValid() || text.isEmpty() || !text.at(0).isLetter())
        return false;
    *out = named;
    return true;
}

static bool toNumbers(const QString& text, int count, float* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!toNumber(parts.at(i), &out[i]))
            return false;
    }
    return true;
}

bool toRect(const QString& text, Rect* out)
{
    float v[4];
    if (!toNumbers(text, 4, v) || v[2] < 0 || v[3] < 0)
        return false;
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool toSize(const QString& text, Size* out)
{
    float v[2];
    if (!toNumbers(text, 2, v) || v[0] < 0 || v[1] < 0)
        return false;
    *out = {v[0], v[1]};
    return true;
}

bool toFont(const QString& text, QFont* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    float size = 0;
    if (!toNumber(parts.at(0), &size) || size <= 0)
        return false;
    bool bold = false;
    if (parts.size() == 2) {
        if (parts.at(1) != QLatin1String("bold"))
            return false;
        bold = true;
    }
    *out = systemFont(size, bold);
    return true;
}

// Looks a word up in a short table, ignoring case.
template <class T, size_t N> bool lookupName(const QString& text, const std::pair<const char*, T> (&names)[N], T* out)
{
    for (const auto& [name, value] : names) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            *out = value;
            return true;
        }
    }
    return false;
}

bool toAlignment(const QString& text, TextAlignment* out)
{
    static const std::pair<const char*, TextAlignment> names[] = {
        {"left", TextAlignment::Left},
        {"center", TextAlignment::Center},
        {"right", TextAlignment::Right},
    };
    return lookupName(text, names, out);
}

bool toContentMode(const QString& text, ContentMode* out)
{
    static const std::pair<const char*, ContentMode> names[] = {
        {"scaleToFill", ContentMode::ScaleToFill}, {"aspectFit", ContentMode::ScaleAspectFit},
        {"aspectFill", ContentMode::ScaleAspectFill}, {"center", ContentMode::Center},
        {"top", ContentMode::Top},                 {"left", ContentMode::Left},
    };
    return lookupName(text, names, out);
}

bool toControlState(const QString& text, ControlStates* out)
{
    static const std::pair<const char*, ControlStates> names[] = {
        {"normal", ControlState::Normal},
        {"highlighted", ControlState::Highlighted},
        {"selected", ControlState::Selected},
        {"disabled", ControlState::Disabled},
    };
    return lookupName(text, names, out);
}

bool toControlEvent(const QString& text, ControlEvents* out)
{
    static const std::pair<const char*, ControlEvents> names[] = {
        {"touchUpInside", ControlEvent::TouchUpInside},
        {"touchDown", ControlEvent::TouchDown},
        {"valueChanged", ControlEvent::ValueChanged},
        {"editingDidBegin", ControlEvent::EditingDidBegin},
        {"editingChanged", ControlEvent::EditingChanged},
        {"editingDidEnd", ControlEvent::EditingDidEnd},
        {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit},
    };
    return lookupName(text, names, out);
}

bool splitStateKey(const QString& key, QString* base, ControlStates* state)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        *base = key;
        *state = ControlState::Normal;
        return true;
    }
    *base = key.left(dot);
    return toControlState(key.mid(dot + 1), state);
}

}  // namespace scene

}  // namespace ui
