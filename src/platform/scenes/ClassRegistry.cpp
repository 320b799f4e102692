#include "platform/scenes/ClassRegistry.h"

#include "platform/scenes/AttributeRules.h"
#include "platform/views/BannerCarousel.h"
#include "platform/views/Button.h"
#include "platform/views/DatePicker.h"
#include "platform/views/MapView.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/ScrollView.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/views/View.h"
#include "platform/views/WebView.h"
#include "platform/navigation/ViewController.h"

#include <QDebug>
#include <QHash>
#include <QMetaObject>
#include <functional>
#include <vector>

namespace ui {

namespace {

struct ViewEntry {
    const QMetaObject* meta = nullptr;
    ClassRegistry::ViewFactory factory;
};

struct Registry {
    QHash<QString, ClassRegistry::ControllerFactory> controllers;
    QHash<QString, ViewEntry> views;
    QHash<const QMetaObject*, QList<ClassRegistry::AttributeHandler>> attributes;
    QHash<QString, ClassRegistry::ConstructionAttribute> construction;  // "Class.key"
    QHash<const QMetaObject*, ClassRegistry::SubviewHost> hosts;
};

// Kinds written in lower case in scene files, and the class each one makes.
QString kindAlias(const QString& kind)
{
    static const std::pair<const char*, const char*> aliases[] = {
        {"view", "View"},
        {"label", "Label"},
        {"button", "Button"},
        {"imageview", "ImageView"},
        {"scrollview", "ScrollView"},
        {"tableview", "TableView"},
        {"tableviewcell", "TableViewCell"},
        {"textfield", "TextField"},
        {"textview", "TextView"},
        {"mapview", "MapView"},
        {"datepicker", "DatePicker"},
        {"segmentedcontrol", "SegmentedControl"},
    };
    for (const auto& [alias, name] : aliases)
        if (kind == QLatin1String(alias))
            return QString::fromLatin1(name);
    return {};
}

void addView(Registry& r, const QString& name, const QMetaObject* meta, ClassRegistry::ViewFactory factory)
{
    r.views.insert(name, {meta, std::move(factory)});
}

// The platform's own kinds. Registered here, on first use of the registry, rather than by
// static objects that the linker may leave out of a static library.
void registerBuiltins(Registry& r)
{
    r.controllers.insert(QStringLiteral("ViewController"), [] { return new ViewController; });
    r.controllers.insert(QStringLiteral("NavigationController"),
                         [] { return static_cast<ViewController*>(new NavigationController); });

    addView(r, QStringLiteral("View"), &View::staticMetaObject, [] { return new View; });
    addView(r, QStringLiteral("Label"), &Label::staticMetaObject, [] { return static_cast<View*>(new Label); });
    addView(r, QStringLiteral("Button"), &Button::staticMetaObject, [] { return static_cast<View*>(new Button); });
    addView(r, QStringLiteral("ImageView"), &ImageView::staticMetaObject,
            [] { return static_cast<View*>(new ImageView); });

    addView(r, QStringLiteral("ScrollView"), &ScrollView::staticMetaObject,
            [] { return static_cast<View*>(new ScrollView); });
    addView(r, QStringLiteral("TableView"), &TableView::staticMetaObject,
            [] { return static_cast<View*>(new TableView); });
    addView(r, QStringLiteral("TableViewCell"), &TableViewCell::staticMetaObject,
            [] { return static_cast<View*>(new TableViewCell); });
    addView(r, QStringLiteral("TextField"), &TextField::staticMetaObject,
            [] { return static_cast<View*>(new TextField); });
    addView(r, QStringLiteral("TextView"), &TextView::staticMetaObject,
            [] { return static_cast<View*>(new TextView); });
    addView(r, QStringLiteral("MapView"), &MapView::staticMetaObject, [] { return static_cast<View*>(new MapView); });
    addView(r, QStringLiteral("DatePicker"), &DatePicker::staticMetaObject,
            [] { return static_cast<View*>(new DatePicker); });
    addView(r, QStringLiteral("SegmentedControl"), &SegmentedControl::staticMetaObject,
            [] { return static_cast<View*>(new SegmentedControl); });
    addView(r, QStringLiteral("BannerCarousel"), &BannerCarousel::staticMetaObject,
            [] { return static_cast<View*>(new BannerCarousel); });
    addView(r, QStringLiteral("WebView"), &WebView::staticMetaObject, [] { return static_cast<View*>(new WebView); });

    r.hosts.insert(&TableViewCell::staticMetaObject,
                   [](View* v) { return static_cast<TableViewCell*>(v)->contentView(); });

    for (auto& [meta, handler] : builtinAttributeHandlers())
        r.attributes[meta] << std::move(handler);
    for (auto& [key, attribute] : builtinConstructionAttributes())
        r.construction.insert(key, std::move(attribute));
}
Registry& registry()
{
    static Registry r;
    static const bool builtins = (registerBuiltins(r), true);
    (void)builtins;
    return r;
}

}  // namespace

void ClassRegistry::registerViewController(const QString& name, ControllerFactory factory)
{
    Registry& r = registry();
    if (r.controllers.contains(name))
        qWarning("screen class %s is registered twice; the last registration wins", qPrintable(name));
    r.controllers.insert(name, std::move(factory));
}

void ClassRegistry::registerView(const QString& name, const QMetaObject* metaObject, ViewFactory factory)
{
    Registry& r = registry();
    if (r.views.contains(name))
        qWarning("view class %s is registered twice; the last registration wins", qPrintable(name));
    addView(r, name, metaObject, std::move(factory));
}

void ClassRegistry::registerAttributes(const QMetaObject* metaObject, AttributeHandler handler)
{
    registry().attributes[metaObject].prepend(std::move(handler));
}

void ClassRegistry::registerConstructionAttribute(const QString& className, const QString& key,
                                                  ConstructionAttribute attribute)
{
    registry().construction.insert(className + QLatin1Char('.') + key, std::move(attribute));
}

ClassRegistry::ConstructionAttribute ClassRegistry::constructionAttribute(const QString& className,
                                                                          const QString& key)
{
    const Registry& r = registry();
    if (r.construction.isEmpty())
        return {};
    return r.construction.value(className + QLatin1Char('.') + key);
}

void ClassRegistry::registerSubviewHost(const QMetaObject* metaObject, SubviewHost host)
{
    registry().hosts.insert(metaObject, std::move(host));
}

ClassRegistry::SubviewHost ClassRegistry::subviewHost(const QMetaObject* metaObject)
{
    const Registry& r = registry();
    for (const QMetaObject* m = metaObject; m; m = m->superClass()) {
        auto it = r.hosts.constFind(m);
        if (it != r.hosts.constEnd())
            return it.value();
    }
    return {};
}

bool ClassRegistry::hasViewController(const QString& name)
{
    return registry().controllers.contains(name);
}

bool ClassRegistry::hasView(const QString& name)
{
    return registry().views.contains(name);
}

ViewController* ClassRegistry::makeViewController(const QString& name)
{
    const auto& controllers = registry().controllers;
    auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : it.value()();
}

View* ClassRegistry::makeView(const QString& name)
{
    const ViewFactory factory = viewFactory(name);
    return factory ? factory() : nullptr;
}

ClassRegistry::ViewFactory ClassRegistry::viewFactory(const QString& name)
{
    return registry().views.value(name).factory;
}

const QMetaObject* ClassRegistry::viewMetaObject(const QString& name)
{
    return registry().views.value(name).meta;
}

QString ClassRegistry::viewClassForKind(const QString& kind)
{
    QString name;
    const QMetaObject* meta = nullptr;
    ViewFactory factory;
    return findViewClass(kind, &name, &meta, &factory) ? name : QString();
}

bool ClassRegistry::findViewClass(const QString& kind, QString* className, const QMetaObject** metaObject,
                                  ViewFactory* factory)
{
    const Registry& r = registry();
    const QString alias = kindAlias(kind);
    const QString& name = alias.isEmpty() ? kind : alias;
    auto it = r.views.constFind(name);
    if (it == r.views.constEnd())
        return false;
    *className = name;
    *metaObject = it->meta;
    *factory = it->factory;
    return true;
}

ClassRegistry::Attribute ClassRegistry::resolveAttribute(const QMetaObject* metaObject, const QString& key,
                                                         const QString& value, ViewSetter* setter, QString* error)
{
    const Registry& r = registry();
    for (const QMetaObject* m = metaObject; m; m = m->superClass()) {
        auto it = r.attributes.find(m);
        if (it == r.attributes.end())
            continue;
        for (const AttributeHandler& handler : it.value()) {
            const Attribute result = handler(key, value, setter, error);
            if (result != Attribute::Unknown)
                return result;
        }
    }
    return Attribute::Unknown;
}

QStringList ClassRegistry::viewControllerNames()
{
    QStringList names = registry().controllers.keys();
    names.sort();
    return names;
}

QStringList ClassRegistry::viewNames()
{
    QStringList names = registry().views.keys();
    names.sort();
    return names;
}

}  // namespace ui
