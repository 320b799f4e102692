#include "platform/scenes/SceneReader.h"

#include "platform/scenes/SceneElement.h"

#include <QFileInfo>
#include <QMetaObject>
#include <vector>

namespace ui {

using scene::identifierPattern;
using scene::Line;
using scene::Token;

namespace {

// "bad <key> '<value>'", and why when the handler said.
QString badValue(const QString& key, const QString& value, const QString& why)
{
    return QStringLiteral("bad %1 '%2'%3").arg(key, value, why.isEmpty() ? QString() : QStringLiteral(": ") + why);
}

bool inherits(const QMetaObject* meta, const QMetaObject* base)
{
    for (const QMetaObject* m = meta; m; m = m->superClass())
        if (m == base)
            return true;
    return false;
}

}  // namespace


// "scene [identifier] class= title=" and "navigation [identifier] root= class= title=".
bool SceneReader::readHeaderLine(const Line& line, bool navigation)
{
    const QString& word = line.word;
    if (kind_ != SceneFile::Kind::Scene)
        return fail(line.number, QStringLiteral("'%1' lines belong in storyboard scenes, not in view files").arg(word));
    int& first = navigation ? navigationLine_ : sceneLine_;
    if (first)
        return fail(line.number, QStringLiteral("second '%1' line (the first is line %2)").arg(word).arg(first));
    first = line.number;
    if (navigation) {
        file_->navigation_ = true;
        file_->navigationLine_ = line.number;
    }
    bool named = false;
    for (const Token& t : line.tokens) {
        if (t.bare && !named) {
            if (t.key != file_->identifier_)
                return fail(line.number, QStringLiteral("the scene is named '%1' but its file makes it '%2'")
                                             .arg(t.key, file_->identifier_));
            named = true;
        } else if (!t.bare && navigation && t.key == QLatin1String("root")) {
            if (!identifierPattern().match(t.value).hasMatch())
                return fail(line.number, QStringLiteral("bad scene identifier '%1'").arg(t.value));
            file_->navigationRoot_ = t.value;
        } else if (!t.bare && t.key == QLatin1String("class")) {
            if (!identifierPattern().match(t.value).hasMatch())
                return fail(line.number, QStringLiteral("bad class name '%1'").arg(t.value));
            file_->className_ = t.value;
        } else if (!t.bare && t.key == QLatin1String("title")) {
            file_->title_ = t.value;
        } else {
            return fail(line.number, QStringLiteral("'%1' takes [identifier] %2class= title=, not '%3'")
                                         .arg(word, navigation ? QStringLiteral("root= ") : QString(), t.key));
        }
    }
    if (navigation && file_->navigationRoot_.isEmpty())
        return fail(line.number, QStringLiteral("'navigation' needs root=<scene identifier>"));
    return true;
}

bool SceneReader::readSegueLine(const Line& line)
{
    if (kind_ != SceneFile::Kind::Scene)
        return fail(line.number, QStringLiteral("segues belong in storyboard scenes, not in view files"));
    const QString usage = QStringLiteral("expected 'segue <identifier> push|modal <destination scene>'");
    if (line.tokens.size() != 3)
        return fail(line.number, usage);
    for (const Token& t : line.tokens)
        if (!t.bare)
            return fail(line.number, usage);
    SceneFile::Segue segue;
    segue.identifier = line.tokens.at(0).key;
    segue.kind = line.tokens.at(1).key;
    segue.destination = line.tokens.at(2).key;
    segue.line = line.number;
    if (segue.kind != QLatin1String("push") && segue.kind != QLatin1String("modal"))
        return fail(line.number, QStringLiteral("segue kind '%1': expected push or modal").arg(segue.kind));
    if (!identifierPattern().match(segue.destination).hasMatch())
        return fail(line.number, QStringLiteral("bad destination scene '%1'").arg(segue.destination));
    if (const SceneFile::Segue* other = file_->segue(segue.identifier))
        return fail(line.number,
                    QStringLiteral("segue '%1' is declared twice (also line %2)").arg(segue.identifier).arg(other->line));
    file_->segues_ << segue;
    return true;
}

bool SceneReader::readElement(const Line& line, SceneFile::Element* element)
{
    element->kind = line.word;
    element->line = line.number;
    const QMetaObject* meta = nullptr;
    if (!ClassRegistry::findViewClass(line.word, &element->className, &meta, &element->factory))
        return fail(line.number,
                    QStringLiteral("unknown kind '%1' (not a built-in kind nor a registered view class)").arg(line.word));
    const bool isControl = inherits(meta, &Control::staticMetaObject);
    element->host = ClassRegistry::subviewHost(meta);

    QStringList seen;  // a handful of keys: a list beats hashing them
    for (const Token& t : line.tokens) {
        if (seen.contains(t.key))
            return fail(line.number, QStringLiteral("'%1' is given twice").arg(t.key));
        seen << t.key;
        const QString value = t.bare ? QStringLiteral("true") : t.value;
        if (t.key == QLatin1String("frame")) {
            if (!scene::toRect(value, &element->frame))
                return fail(line.number, QStringLiteral("bad frame '%1': expected x,y,width,height in points").arg(value));
            element->hasFrame = true;
        } else if (t.key == QLatin1String("outlet") || t.key == QLatin1String("action") ||
                   t.key == QLatin1String("segue")) {
            if (!identifierPattern().match(value).hasMatch() || t.bare)
                return fail(line.number, QStringLiteral("bad %1 name '%2'").arg(t.key, value));
            if (t.key == QLatin1String("outlet")) {
                element->outlet = value;
                continue;
            }
            if (!isControl)
                return fail(line.number,
                            QStringLiteral("%1= needs a control (a button), not a %2").arg(t.key, line.word));
            if (t.key == QLatin1String("action")) {
                element->action = value;
            } else {
                if (kind_ != SceneFile::Kind::Scene)
                    return fail(line.number, QStringLiteral("segue= works in storyboard scenes only"));
                element->segue = value;
                segueUses_ << std::make_pair(value, line.number);
            }
        } else if (t.key == QLatin1String("event")) {
            if (!isControl)
                return fail(line.number, QStringLiteral("event= needs a control, not a %1").arg(line.word));
            if (!scene::toControlEvent(value, &element->event))
                return fail(line.number, QStringLiteral("unknown control event '%1'").arg(value));
        } else if (auto construct = ClassRegistry::constructionAttribute(element->className, t.key)) {
            QString why;
            ClassRegistry::ViewFactory factory = construct(value, &why);
            if (!factory)
                return fail(line.number, badValue(t.key, value, why));
            element->factory = std::move(factory);
        } else {
            ClassRegistry::ViewSetter setter;
            QString why;
            switch (ClassRegistry::resolveAttribute(meta, t.key, value, &setter, &why)) {
            case ClassRegistry::Attribute::Applied:
                if (setter)
                    element->setters.push_back(std::move(setter));
                break;
            case ClassRegistry::Attribute::Unknown:
                return fail(line.number, QStringLiteral("'%1' is not an attribute of %2").arg(t.key, line.word));
            case ClassRegistry::Attribute::Invalid:
                return fail(line.number, badValue(t.key, value, why));
            }
        }
    }
    if (seen.contains(QStringLiteral("event")) && element->action.isEmpty())
        return fail(line.number, QStringLiteral("event= without action="));
    return true;
}

bool SceneReader::finish()
{
    for (const auto& [segue, line] : segueUses_) {
        if (!file_->segue(segue))
            return fail(line, QStringLiteral("segue '%1' is not declared in this scene (add: segue %1 push|modal "
                                             "<destination>)")
                                  .arg(segue));
    }
    if (file_->navigation_ && file_->root_)
        return fail(file_->root_->line, QStringLiteral("a navigation scene has no views of its own"));
    if (file_->navigation_ && sceneLine_)
        return fail(sceneLine_, QStringLiteral("a file is either a 'scene' or a 'navigation', not both"));
    if (kind_ == SceneFile::Kind::View && !file_->root_)
        return fail(0, QStringLiteral("the view file has no elements"));
    return true;
}

std::shared_ptr<const SceneFile> SceneReader::read(const QString& text, QString* error)
{
    file_.reset(new SceneFile);
    file_->path_ = path_;
    file_->kind_ = kind_;
    file_->identifier_ = QFileInfo(path_).completeBaseName();

    struct Open {
        int indent;
        SceneFile::Element* element;
    };
    std::vector<Open> open;
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool ok = true;
    for (int index = 0; ok && index < lines.size(); ++index) {
        QString raw = lines.at(index);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        Line line;
        line.number = index + 1;
        QString why;
        if (!tokenize(raw, &line, &why)) {
            ok = fail(line.number, why);
            break;
        }
        if (line.word.isEmpty())
            continue;  // blank or comment

        const bool statement = line.word == QLatin1String("scene") || line.word == QLatin1String("segue") ||
                               line.word == QLatin1String("navigation");
        if (statement) {
            if (line.indent != 0) {
                ok = fail(line.number, QStringLiteral("'%1' lines are not indented").arg(line.word));
                break;
            }
            open.clear();
            if (line.word == QLatin1String("segue"))
                ok = readSegueLine(line);
            else
                ok = readHeaderLine(line, line.word == QLatin1String("navigation"));
            continue;
        }

        auto element = std::make_unique<SceneFile::Element>();
        if (!readElement(line, element.get())) {
            ok = false;
            break;
        }
        if (line.indent == 0) {
            if (file_->root_) {
                ok = fail(line.number, QStringLiteral("second root element '%1' (a file has one root, line %2)")
                                           .arg(line.word)
                                           .arg(file_->root_->line));
                break;
            }
            file_->root_ = std::shared_ptr<SceneFile::Element>(element.release());
            open.clear();
            open.push_back({0, file_->root_.get()});
            continue;
        }
        while (!open.empty() && open.back().indent >= line.indent)
            open.pop_back();
        if (open.empty()) {
            ok = fail(line.number, QStringLiteral("indented line with no element above it to nest in"));
            break;
        }
        SceneFile::Element* parent = open.back().element;
        if (parent->childIndent >= 0 && parent->childIndent != line.indent) {
            ok = fail(line.number, QStringLiteral("bad indentation: %1 spaces where the elements beside it have %2")
                                       .arg(line.indent)
                                       .arg(parent->childIndent));
            break;
        }
        parent->childIndent = line.indent;
        SceneFile::Element* raw_ = element.get();
        parent->children.push_back(std::move(element));
        open.push_back({line.indent, raw_});
    }
    if (ok)
        ok = finish();
    if (!ok) {
        if (error)
            *error = error_;
        return nullptr;
    }
    if (error)
        error->clear();
    return file_;
}

}  // namespace ui
