#pragma once
#include "platform/views/View.h"

#include <QString>
#include <memory>

namespace ui {

class OutletOwner;
class SceneFile;

// View files: resources/views/<Name>.view, one root element (often a cell or a custom view
// class registered with UI_REGISTER_VIEW) with its subviews, in the storyboard format
// (resources/storyboard/README.md). A file is read once and kept; each load makes new views.
class ViewLoader {
public:
    // The root view of the file "<name>.view", its outlets and actions bound to owner, or,
    // when owner is null, to the root itself if it is an OutletOwner (a cell binding its
    // own labels). nullptr (with lastError() and a qWarning naming the file and line) when
    // the file is missing or malformed.
    static View* load(const QString& name, OutletOwner* owner = nullptr);
    template <class T> static T* load(const QString& name, OutletOwner* owner = nullptr)
    {
        View* view = load(name, owner);
        T* typed = qobject_cast<T*>(view);
        if (view && !typed)
            delete view;
        return typed;
    }
    // The same from a file given by its path.
    static View* loadFile(const QString& path, OutletOwner* owner = nullptr);
    // The last error of a load; empty when the last load went well.
    static QString lastError();
    // Path of the view file: views/<name>.view under the first bundle root that has it,
    // else "<name>.view" anywhere in the bundle; empty when there is none.
    static QString pathForName(const QString& name);
    // The file read and checked (kept after the first read), or nullptr with lastError().
    static std::shared_ptr<const SceneFile> file(const QString& name);
    // Reads every views/*.view under the bundle's roots; one "<file>:<line>: <what>" per
    // file that cannot be read. For tests of the application's view files.
    static QStringList check();
    // Forgets the files read so far (for tests that rewrite them).
    static void clearCache();
};

}  // namespace ui
