#include "platform/scenes/SceneFile.h"

#include "platform/navigation/Screen.h"
#include "platform/navigation/ViewController.h"
#include "platform/scenes/SceneElement.h"
#include "platform/scenes/SceneReader.h"
#include "platform/scenes/StyleSheet.h"

#include <QDebug>
#include <QFile>
#include <QPointer>

namespace ui {

std::shared_ptr<const SceneFile> SceneFile::load(const QString& path, Kind kind, QString* error,
                                                 const StyleSheet* styles)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot read the file (%2)").arg(path, file.errorString());
        return nullptr;
    }
    return parse(QString::fromUtf8(file.readAll()), path, kind, error, styles);
}

std::shared_ptr<const SceneFile> SceneFile::parse(const QString& text, const QString& path, Kind kind,
                                                  QString* error, const StyleSheet* styles)
{
    const std::shared_ptr<const StyleSheet> main = styles ? nullptr : StyleSheet::main();
    SceneReader reader(path, kind, styles ? styles : main.get());
    return reader.read(text, error);
}

const SceneFile::Segue* SceneFile::segue(const QString& identifier) const
{
    for (const Segue& s : segues_)
        if (s.identifier == identifier)
            return &s;
    return nullptr;
}

namespace {

int countElements(const SceneFile::Element& e)
{
    int n = 1;
    for (const auto& c : e.children)
        n += countElements(*c);
    return n;
}

struct Binding {
    View* view;
    const SceneFile::Element* element;
};

View* build(const SceneFile::Element& e, std::vector<Binding>& bindings, bool sceneRoot)
{
    View* v = e.factory();
    v->setClassName(e.className);
    if (sceneRoot)
        v->setBackgroundColor(Qt::white);
    if (e.hasFrame)
        v->setFrame(e.frame);
    else if (sceneRoot)
        v->setFrame(Screen::main().bounds());
    for (const auto& setter : e.setters)
        setter(v);
    if (!e.outlet.isEmpty() || !e.action.isEmpty() || !e.segue.isEmpty())
        bindings.push_back({v, &e});
    if (!e.children.empty()) {
        View* host = e.host ? e.host(v) : v;
        for (const auto& child : e.children)
            host->addSubview(build(*child, bindings, false));
    }
    return v;
}

}  // namespace

int SceneFile::elementCount() const
{
    return root_ ? countElements(*root_) : 0;
}

View* SceneFile::instantiate(OutletOwner* owner, ViewController* controller) const
{
    const bool scene = kind_ == Kind::Scene;
    if (!root_) {
        auto* view = new View(Screen::main().bounds());
        view->setBackgroundColor(Qt::white);
        return view;
    }
    std::vector<Binding> bindings;
    View* root = build(*root_, bindings, scene);
    if (!owner)
        owner = dynamic_cast<OutletOwner*>(root);
    if (!owner && !bindings.empty()) {
        bool needsOwner = false;
        for (const Binding& b : bindings)
            needsOwner = needsOwner || !b.element->outlet.isEmpty() || !b.element->action.isEmpty();
        if (needsOwner)
            qWarning("%s: outlets and actions are not bound: no owner was given", qPrintable(path_));
    }
    QObject* guard = dynamic_cast<QObject*>(owner);
    for (const Binding& b : bindings) {
        const SceneFile::Element& e = *b.element;
        if (owner && !e.outlet.isEmpty())
            owner->bindOutlet(e.outlet, b.view);
        auto* control = qobject_cast<Control*>(b.view);
        if (!control)
            continue;
        if (owner && !e.action.isEmpty()) {
            const QString name = e.action;
            const QString where = QStringLiteral("%1:%2").arg(path_).arg(e.line);
            control->addTarget(
                guard,
                [owner, name, where](Control* sender) {
                    if (!owner->performAction(name, sender))
                        qWarning("%s: no action '%s' is registered for this control", qPrintable(where),
                                 qPrintable(name));
                },
                e.event ? e.event : control->primaryActionEvent());
        }
        if (controller && !e.segue.isEmpty()) {
            const QString identifier = e.segue;
            QPointer<ViewController> source(controller);
            control->addTarget(
                controller,
                [source, identifier](Control* sender) {
                    if (source && source->shouldPerformSegue(identifier, sender))
                        source->performSegue(identifier, sender);
                },
                ControlEvent::TouchUpInside);
        }
    }
    return root;
}

}  // namespace ui