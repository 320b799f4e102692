#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct QMetaObject;

namespace ui {

class View;
class ViewController;

// Screen classes and view classes by name, so that storyboard scenes and view files can
// make them. Application classes register themselves with the macros at the end of this
// header (one line in the class's source file); the platform's own kinds (View, Label,
// Button, ImageView, ...) are registered by the platform itself on first use.
//
// A view class also brings the attributes its elements accept in scene and view files:
// attribute handlers are registered per class and found along the class chain, so a
// custom cell derived from a label-like class accepts everything a Label accepts.
class ClassRegistry {
public:
    using ControllerFactory = std::function<ViewController*()>;
    using ViewFactory = std::function<View*()>;
    // Applies one attribute to a newly made view; made once when a file is read.
    using ViewSetter = std::function<void(View*)>;

    enum class Attribute { Unknown, Applied, Invalid };
    // Turns "key=value" into a setter. Unknown: not an attribute of this class (the next
    // class up the chain is asked); Invalid: the value is wrong (say why in *error).
    // Flags written without a value ("hidden") arrive as the value "true".
    using AttributeHandler =
        std::function<Attribute(const QString& key, const QString& value, ViewSetter* setter, QString* error)>;

    static void registerViewController(const QString& name, ControllerFactory factory);
    // metaObject is the class's static meta-object (&T::staticMetaObject): it tells which
    // attribute handlers apply to the class's elements.
    static void registerView(const QString& name, const QMetaObject* metaObject, ViewFactory factory);
    template <class T> static void registerViewController(const QString& name)
    {
        registerViewController(name, [] { return static_cast<ViewController*>(new T); });
    }
    template <class T> static void registerView(const QString& name)
    {
        registerView(name, &T::staticMetaObject, [] { return static_cast<View*>(new T); });
    }
    // Attributes of elements whose class is (or derives from) the class of metaObject.
    static void registerAttributes(const QMetaObject* metaObject, AttributeHandler handler);

    // An attribute that chooses how a view is made, for classes that take it only in their
    // constructor (a table's style): turns the value into the factory, or gives an empty
    // one and says why in *error. Applies to elements of exactly that class, not to classes
    // derived from it.
    using ConstructionAttribute = std::function<ViewFactory(const QString& value, QString* error)>;
    static void registerConstructionAttribute(const QString& className, const QString& key,
                                              ConstructionAttribute attribute);
    static ConstructionAttribute constructionAttribute(const QString& className, const QString& key);

    // Where the children of an element of the class (or of a derived class) go: a cell's
    // children go into its content view. Without one they are added to the view itself.
    using SubviewHost = std::function<View*(View*)>;
    static void registerSubviewHost(const QMetaObject* metaObject, SubviewHost host);
    static SubviewHost subviewHost(const QMetaObject* metaObject);

    static bool hasViewController(const QString& name);
    static bool hasView(const QString& name);
    // A new instance, or nullptr when the name is not registered.
    static ViewController* makeViewController(const QString& name);
    static View* makeView(const QString& name);
    static ViewFactory viewFactory(const QString& name);
    static const QMetaObject* viewMetaObject(const QString& name);
    // The registered class a scene kind names: "label" → "Label", "tableview" → "TableView",
    // or the name itself when it is registered; an empty text when neither.
    static QString viewClassForKind(const QString& kind);
    // All of it at once: the class a kind names, its meta-object and factory; false when
    // the kind names no registered class.
    static bool findViewClass(const QString& kind, QString* className, const QMetaObject** metaObject,
                              ViewFactory* factory);

    // Asks the handlers of the class and of its bases, most derived first.
    static Attribute resolveAttribute(const QMetaObject* metaObject, const QString& key, const QString& value,
                                      ViewSetter* setter, QString* error);

    static QStringList viewControllerNames();
    static QStringList viewNames();
};

}  // namespace ui

#define UI_REGISTRY_CONCAT_INNER(a, b) a##b
#define UI_REGISTRY_CONCAT(a, b) UI_REGISTRY_CONCAT_INNER(a, b)

// Registers a screen class under its own name, for scenes: UI_REGISTER_VIEW_CONTROLLER(KTLoginViewController).
#define UI_REGISTER_VIEW_CONTROLLER(Class)                                                           \
    [[maybe_unused]] static const bool UI_REGISTRY_CONCAT(uiRegisteredController_, __COUNTER__) =   \
        (::ui::ClassRegistry::registerViewController<Class>(QStringLiteral(#Class)), true)

// Registers a view class (custom view or cell) under its own name: UI_REGISTER_VIEW(KTTypeCell).
#define UI_REGISTER_VIEW(Class)                                                                \
    [[maybe_unused]] static const bool UI_REGISTRY_CONCAT(uiRegisteredView_, __COUNTER__) =   \
        (::ui::ClassRegistry::registerView<Class>(QStringLiteral(#Class)), true)
