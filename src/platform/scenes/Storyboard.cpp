#include "platform/scenes/Storyboard.h"

#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/StyleSheet.h"
#include "platform/navigation/ViewController.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace ui {

struct Storyboard::Data {
    QString directory;
    QHash<QString, QString> files;  // scene identifier → file
    QHash<QString, std::shared_ptr<const SceneFile>> scenes;
    QHash<QString, QString> sceneErrors;
    QString initial;
    QString initialError;
    // The style sheet of the bundle when the storyboard was opened: its scenes, read later,
    // use it even if the bundle's roots change meanwhile.
    std::shared_ptr<const StyleSheet> styles;
};

namespace {

struct Cache {
    QHash<QString, Storyboard*> byName;
    // Storyboards are never freed: screens keep a pointer to theirs.
    std::vector<std::unique_ptr<Storyboard>> all;
};

Cache& cache()
{
    static Cache c;
    return c;
}

QString& lastErrorText()
{
    static QString text;
    return text;
}

void report(const QString& message)
{
    lastErrorText() = message;
    qWarning().noquote() << message;
}

}  // namespace

Storyboard::Storyboard(const QString& name) : name_(name), d_(new Data) {}
Storyboard::~Storyboard() = default;

QString Storyboard::lastError()
{
    return lastErrorText();
}

QString Storyboard::directoryForName(const QString& name)
{
    for (const QString& root : Bundle::main().searchRoots()) {
        const QString dir = QDir(root).filePath(QStringLiteral("storyboard/") + name);
        if (QFileInfo(dir).isDir())
            return dir;
    }
    return {};
}

Storyboard* Storyboard::storyboardWithName(const QString& name)
{
    lastErrorText().clear();
    Cache& c = cache();
    if (Storyboard* known = c.byName.value(name))
        return known;
    const QString dir = directoryForName(name);
    if (dir.isEmpty()) {
        report(QStringLiteral("storyboard '%1' not found: no storyboard/%1 folder under %2")
                   .arg(name, Bundle::main().searchRoots().join(QStringLiteral(", "))));
        return nullptr;
    }
    std::unique_ptr<Storyboard> board(new Storyboard(name));
    board->d_->directory = dir;
    board->d_->styles = StyleSheet::main();
    // Scenes may be grouped in sub-folders; the identifier is the file's base name.
    // Filtered by hand: a name filter would compile a regular expression during the launch.
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".scene"), Qt::CaseInsensitive))
            found << path;
    }
    found.sort();
    for (const QString& path : found) {
        const QString id = QFileInfo(path).completeBaseName();
        if (board->d_->files.contains(id)) {
            report(QStringLiteral("%1: scene '%2' is also in %3; that one is used")
                       .arg(path, id, board->d_->files.value(id)));
            continue;
        }
        board->d_->files.insert(id, path);
    }
    // The first screen: the identifier written in the file "_initial".
    const QString initialPath = QDir(dir).filePath(QStringLiteral("_initial"));
    QFile initial(initialPath);
    if (initial.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(initial.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).section(QLatin1Char('#'), 0, 0).trimmed();
            if (line.isEmpty())
                continue;
            if (line.contains(QLatin1Char(' ')) || !board->d_->files.contains(line)) {
                board->d_->initialError =
                    QStringLiteral("%1:%2: '%3' is not a scene of storyboard %4").arg(initialPath).arg(i + 1).arg(line, name);
            } else {
                board->d_->initial = line;
            }
            break;
        }
        if (board->d_->initial.isEmpty() && board->d_->initialError.isEmpty())
            board->d_->initialError = QStringLiteral("%1: names no scene").arg(initialPath);
    } else {
        board->d_->initialError =
            QStringLiteral("storyboard %1 has no initial scene (write its identifier in %2)").arg(name, initialPath);
    }
    Storyboard* result = board.get();
    c.all.push_back(std::move(board));
    c.byName.insert(name, result);
    return result;
}

void Storyboard::clearCache()
{
    cache().byName.clear();
}

QStringList Storyboard::sceneIdentifiers() const
{
    QStringList ids = d_->files.keys();
    ids.sort();
    return ids;
}

bool Storyboard::hasScene(const QString& identifier) const
{
    return d_->files.contains(identifier);
}

QString Storyboard::initialSceneIdentifier() const
{
    return d_->initial;
}

std::shared_ptr<const SceneFile> Storyboard::scene(const QString& identifier) const
{
    if (auto found = d_->scenes.value(identifier))
        return found;
    const auto known = d_->sceneErrors.constFind(identifier);
    if (known != d_->sceneErrors.constEnd()) {
        report(known.value());
        return nullptr;
    }
    const QString path = d_->files.value(identifier);
    if (path.isEmpty()) {
        report(QStringLiteral("storyboard %1 has no scene '%2' (no %2.scene under %3)")
                   .arg(name_, identifier, d_->directory));
        return nullptr;
    }
    QString error;
    auto file = SceneFile::load(path, SceneFile::Kind::Scene, &error, d_->styles.get());
    if (!file) {
        d_->sceneErrors.insert(identifier, error);
        report(error);
        return nullptr;
    }
    d_->scenes.insert(identifier, file);
    return file;
}

QStringList Storyboard::check() const
{
    QStringList problems;
    if (!d_->styles->loadError().isEmpty())
        problems << d_->styles->loadError();
    if (d_->initial.isEmpty())
        problems << d_->initialError;
    const QString saved = lastErrorText();
    for (const QString& id : sceneIdentifiers()) {
        const auto file = scene(id);
        if (!file) {
            problems << lastErrorText();
            continue;
        }
        if (file->isNavigation()) {
            if (!hasScene(file->navigationRoot()))
                problems << QStringLiteral("%1:%2: navigation root '%3' is not a scene of storyboard %4")
                                .arg(file->path())
                                .arg(file->navigationLine())
                                .arg(file->navigationRoot(), name_);
            if (file->hasExplicitClass() && !ClassRegistry::hasViewController(file->className()))
                problems << QStringLiteral("%1:%2: class %3 is not registered")
                                .arg(file->path())
                                .arg(file->navigationLine())
                                .arg(file->className());
        } else if (!ClassRegistry::hasViewController(file->className())) {
            problems << QStringLiteral("%1: screen class %2 is not registered").arg(file->path(), file->className());
        }
        for (const SceneFile::Segue& segue : file->segues()) {
            if (!hasScene(segue.destination))
                problems << QStringLiteral("%1:%2: segue %3 leads to '%4', which is not a scene of storyboard %5")
                                .arg(file->path())
                                .arg(segue.line)
                                .arg(segue.identifier, segue.destination, name_);
        }
    }
    lastErrorText() = saved;
    return problems;
}

ViewController* Storyboard::instantiateInitialViewController()
{
    lastErrorText().clear();
    if (d_->initial.isEmpty()) {
        report(d_->initialError);
        return nullptr;
    }
    return instantiate(d_->initial, 0);
}

ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier)
{
    lastErrorText().clear();
    return instantiate(identifier, 0);
}

ViewController* Storyboard::instantiate(const QString& identifier, int depth)
{
    const auto file = scene(identifier);
    if (!file)
        return nullptr;
    if (file->isNavigation()) {
        if (depth > 8) {
            report(QStringLiteral("%1: navigation scenes nest too deep").arg(file->path()));
            return nullptr;
        }
        const QString className =
            file->hasExplicitClass() ? file->className() : QStringLiteral("NavigationController");
        ViewController* made = ClassRegistry::makeViewController(className);
        auto* nav = qobject_cast<NavigationController*>(made);
        if (!nav) {
            delete made;
            report(QStringLiteral("%1: class %2 is not a registered navigation controller")
                       .arg(file->path(), className));
            return nullptr;
        }
        ViewController* root = instantiate(file->navigationRoot(), depth + 1);
        if (!root) {
            delete nav;
            return nullptr;
        }
        nav->setStoryboard(this);
        nav->setStoryboardIdentifier(identifier);
        if (!file->title().isEmpty())
            nav->setTitle(file->title());
        nav->setRootViewController(root);
        return nav;
    }
    ViewController* controller = ClassRegistry::makeViewController(file->className());
    if (!controller) {
        report(QStringLiteral("%1: screen class %2 is not registered (UI_REGISTER_VIEW_CONTROLLER(%2) in its "
                              "source file)")
                   .arg(file->path(), file->className()));
        return nullptr;
    }
    controller->setStoryboard(this);
    controller->setStoryboardIdentifier(identifier);
    if (!file->title().isEmpty())
        controller->setTitle(file->title());
    controller->setViewFactory([file](ViewController* owner) { return file->instantiate(owner, owner); });
    return controller;
}

void Storyboard::performSegue(ViewController* source, const QString& identifier, QObject* sender)
{
    lastErrorText().clear();
    if (!source)
        return;
    const QString sceneId = source->storyboardIdentifier();
    const auto file = hasScene(sceneId) ? scene(sceneId) : nullptr;
    if (!file) {
        if (lastErrorText().isEmpty())
            report(QStringLiteral("segue %1: the screen %2 is not a scene of storyboard %3")
                       .arg(identifier, sceneId.isEmpty() ? QStringLiteral("(no identifier)") : sceneId, name_));
        return;
    }
    const SceneFile::Segue* segue = file->segue(identifier);
    if (!segue) {
        report(QStringLiteral("%1: scene %2 has no segue '%3'").arg(file->path(), sceneId, identifier));
        return;
    }
    NavigationController* nav = nullptr;
    if (segue->kind == QLatin1String("push")) {
        nav = source->navigationController();
        if (!nav) {
            report(QStringLiteral("%1:%2: push segue '%3' from a screen that is not in a navigation stack")
                       .arg(file->path())
                       .arg(segue->line)
                       .arg(identifier));
            return;
        }
    }
    ViewController* destination = instantiate(segue->destination, 0);
    if (!destination)
        return;
    StoryboardSegue info{identifier, segue->kind, source, destination};
    source->prepareForSegue(info, sender);
    if (nav)
        nav->pushViewController(destination, true);
    else
        source->presentViewController(destination, true);
}

}  // namespace ui
