#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

namespace ui {

class ViewController;

struct StoryboardSegue {
    QString identifier;
    QString kind;  // "push" or "modal"
    ViewController* source = nullptr;
    ViewController* destination = nullptr;
};

// A storyboard: scenes as data files under resources/storyboard/<name>/, one per scene.
// Screens are made by identifier (a screen's identifier is its class name); segues are
// performed by identifier from code or by a control of the scene.
class Storyboard {
public:
    // The storyboard of that name, read once and kept; nullptr (with lastError()) when missing.
    static Storyboard* storyboardWithName(const QString& name);
    static QString lastError();

    QString name() const { return name_; }
    ViewController* instantiateInitialViewController();
    ViewController* instantiateViewControllerWithIdentifier(const QString& identifier);
    // Looks the segue up in the source's scene, makes the destination, lets the source
    // prepare it, then pushes or presents it. Unknown segues are reported, never fatal.
    void performSegue(ViewController* source, const QString& identifier, QObject* sender);
    bool hasScene(const QString& identifier) const;

    ~Storyboard();

private:
    explicit Storyboard(const QString& name);
    struct Data;
    QString name_;
    std::unique_ptr<Data> d_;
};

}  // namespace ui
