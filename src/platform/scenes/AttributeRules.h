#pragma once
#include "platform/scenes/ClassRegistry.h"

#include <QString>
#include <utility>
#include <vector>

struct QMetaObject;

namespace ui {

// The attributes that the platform's own kinds take in scene and view files (a view's
// frame-independent keys, a label's text keys, a button's per-state keys, ...), one rule
// table per class, and the attributes that choose how a view is made (a table's style,
// keyed "Class.key"). The registry installs them on first use.
std::vector<std::pair<const QMetaObject*, ClassRegistry::AttributeHandler>> builtinAttributeHandlers();
std::vector<std::pair<QString, ClassRegistry::ConstructionAttribute>> builtinConstructionAttributes();

}  // namespace ui
