#pragma once
#include "platform/views/Control.h"
#include "platform/views/Geometry.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// Value readers shared by the attribute handlers; each returns false on a bad value.
namespace scene {
bool toNumber(const QString& text, float* out);
bool toInt(const QString& text, int* out);
bool toBool(const QString& text, bool* out);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("clear", "white", "red", ...).
bool toColor(const QString& text, QColor* out);
// "x,y,width,height"
bool toRect(const QString& text, Rect* out);
// "width,height"
bool toSize(const QString& text, Size* out);
// "15" or "15,bold": the system font.
bool toFont(const QString& text, QFont* out);
// "left", "center", "right"
bool toAlignment(const QString& text, TextAlignment* out);
// "scaleToFill", "aspectFit", "aspectFill", "center", "top", "left"
bool toContentMode(const QString& text, ContentMode* out);
// "normal", "highlighted", "selected", "disabled"
bool toControlState(const QString& text, ControlStates* out);
// "touchUpInside", "touchDown", "valueChanged", "editingChanged", "editingDidBegin",
// "editingDidEnd", "editingDidEndOnExit"
bool toControlEvent(const QString& text, ControlEvents* out);
// Splits "title.highlighted" into "title" and the state; a key without a suffix is the
// normal state. False when the suffix is not a state.
bool splitStateKey(const QString& key, QString* base, ControlStates* state);
}  // namespace scene

}  // namespace ui
