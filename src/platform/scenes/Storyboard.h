#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace ui {

class SceneFile;
class ViewController;

struct StoryboardSegue {
    QString identifier;
    QString kind;  // "push" or "modal"
    ViewController* source = nullptr;
    ViewController* destination = nullptr;
};

// A storyboard: scenes as data files under resources/storyboard/<name>/, one per scene
// (<Identifier>.scene, in sub-folders if wished), and the file "_initial" naming the first
// scene. The format is described in resources/storyboard/README.md.
//
// Screens are made by identifier (a screen's identifier is its class name); segues are
// performed by identifier from code or by a control of the scene.
//
// Errors (a missing storyboard or scene, a malformed scene file, an unregistered class)
// never stop the program: they are written with qWarning, kept in lastError() as
// "<file>:<line>: <what>", and the call returns nullptr or does nothing.
class Storyboard {
public:
    // The storyboard of that name, found under the bundle's search roots, read once and
    // kept; nullptr (with lastError()) when missing. Scene files are read on first use, with
    // the bundle's style sheet as it was when the storyboard was opened.
    static Storyboard* storyboardWithName(const QString& name);
    // The last error of any storyboard call; empty when the last call went well.
    static QString lastError();
    // Forgets the storyboards read so far (for tests that change the bundle's roots);
    // storyboards already handed out stay valid.
    static void clearCache();
    // The storyboard/<name> folder under the first bundle root that has one, or empty.
    static QString directoryForName(const QString& name);

    QString name() const { return name_; }
    // The scene named in "_initial"; nullptr (with lastError()) when there is none.
    ViewController* instantiateInitialViewController();
    // A new screen of the scene's class, with the storyboard, identifier and title set and
    // its view made from the scene when first asked for (outlets, actions and segues bound
    // to the screen). A navigation scene gives a NavigationController whose root is made
    // from its root scene. nullptr (with lastError()) when the scene is missing, malformed
    // or its class is not registered.
    ViewController* instantiateViewControllerWithIdentifier(const QString& identifier);
    // Looks the segue up in the source's scene (by the source's storyboard identifier),
    // makes the destination, lets the source prepare it, then pushes it on the source's
    // navigation controller ("push") or presents it from the source ("modal"). Unknown
    // segues are reported, never fatal. A control's segue= first asks the screen's
    // shouldPerformSegue; a call from code goes ahead unasked, as on the phone.
    void performSegue(ViewController* source, const QString& identifier, QObject* sender);
    bool hasScene(const QString& identifier) const;
    QStringList sceneIdentifiers() const;
    QString initialSceneIdentifier() const;
    // The scene read from its file (read once), or nullptr with lastError().
    std::shared_ptr<const SceneFile> scene(const QString& identifier) const;
    // Reads every scene and checks what one scene alone cannot show: that the initial
    // scene, segue destinations and navigation roots are scenes of this storyboard and that
    // every screen class is registered. One "<file>:<line>: <what>" per problem; empty
    // when all is well. For tests of the application's storyboards.
    QStringList check() const;

    ~Storyboard();

private:
    explicit Storyboard(const QString& name);
    ViewController* instantiate(const QString& identifier, int depth);
    struct Data;
    QString name_;
    std::unique_ptr<Data> d_;
};

}  // namespace ui
