#pragma once
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/SceneFile.h"

#include <memory>
#include <vector>

namespace ui {

// One element of a scene or view file as read and checked: what to make and how to set it up.
// Shared by the reader, which fills it, and SceneFile::instantiate, which makes views from it.
struct SceneFile::Element {
    QString kind;
    QString className;
    int line = 0;
    ClassRegistry::ViewFactory factory;
    ClassRegistry::SubviewHost host;  // where children go; the view itself when empty
    bool hasFrame = false;
    Rect frame;
    std::vector<ClassRegistry::ViewSetter> setters;
    QString outlet;
    QString action;
    ControlEvents event = 0;  // 0: the control's own (Control::primaryActionEvent)
    QString segue;
    std::vector<std::unique_ptr<Element>> children;
    int childIndent = -1;  // indentation of the first child; the others must match
};

}  // namespace ui
