#pragma once
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/SceneValues.h"
#include "platform/views/Control.h"
#include "platform/views/Geometry.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class OutletOwner;
class StyleSheet;
class ViewController;

// One storyboard scene (*.scene) or view file (*.view), read and checked once, then
// instantiated as often as needed. The format is described in resources/storyboard/README.md:
// indentation-nested elements, one per line, "kind key=value key=\"quoted value\" flag".
//
// Everything that can be wrong with a file (indentation, unknown kinds and attributes, bad
// values, segues that the file does not declare) is found when it is read, so making views
// from a file that was read without an error cannot fail.
class SceneFile {
public:
    enum class Kind { Scene, View };

    struct Segue {
        QString identifier;
        QString kind;  // "push" or "modal"
        QString destination;
        int line = 0;
    };

    // Reads and checks the file; nullptr and "<path>:<line>: <what>" in *error when it can't.
    // Style names and templates come from styles, or from the bundle's sheet
    // (StyleSheet::main()) when it is null.
    static std::shared_ptr<const SceneFile> load(const QString& path, Kind kind, QString* error,
                                                 const StyleSheet* styles = nullptr);
    // The same from text already in memory; path only names the file in messages.
    static std::shared_ptr<const SceneFile> parse(const QString& text, const QString& path, Kind kind,
                                                  QString* error, const StyleSheet* styles = nullptr);

    QString path() const { return path_; }
    Kind kind() const { return kind_; }
    // The file's base name: a scene's identifier, a view file's name.
    QString identifier() const { return identifier_; }
    // The screen class of a scene (its identifier unless the scene line says class=).
    QString className() const { return className_.isEmpty() ? identifier_ : className_; }
    bool hasExplicitClass() const { return !className_.isEmpty(); }
    QString title() const { return title_; }
    bool isNavigation() const { return navigation_; }
    // The scene a navigation scene's stack starts with.
    QString navigationRoot() const { return navigationRoot_; }
    int navigationLine() const { return navigationLine_; }
    const QList<Segue>& segues() const { return segues_; }
    const Segue* segue(const QString& identifier) const;
    bool hasRootElement() const { return root_ != nullptr; }
    // Elements in the view tree (the root included).
    int elementCount() const;

    // Makes the view tree. Outlets and actions are bound to owner (or, without one, to the
    // root view when it is an OutletOwner); controls with a segue perform it from controller. A scene without elements gives a plain white view of the
    // screen's size; a scene's root without a frame gets the screen's bounds.
    View* instantiate(OutletOwner* owner, ViewController* controller) const;

    struct Element;

private:
    SceneFile() = default;
    QString path_;
    Kind kind_ = Kind::Scene;
    QString identifier_;
    QString className_;
    QString title_;
    bool navigation_ = false;
    QString navigationRoot_;
    int navigationLine_ = 0;
    QList<Segue> segues_;
    std::shared_ptr<Element> root_;
    friend class SceneReader;
};

}  // namespace ui
