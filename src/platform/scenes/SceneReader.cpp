#include "platform/scenes/SceneReader.h"

#include "platform/scenes/SceneElement.h"

#include "platform/scenes/StyleSheet.h"

#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <vector>

namespace ui {

using scene::isIdentifier;
using scene::parameterUses;
using scene::ParameterUse;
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
        return fail(line, QStringLiteral("'%1' lines belong in storyboard scenes, not in view files").arg(word));
    int& first = navigation ? navigationLine_ : sceneLine_;
    if (first)
        return fail(line, QStringLiteral("second '%1' line (the first is line %2)").arg(word).arg(first));
    first = line.number;
    if (navigation) {
        file_->navigation_ = true;
        file_->navigationLine_ = line.number;
    }
    bool named = false;
    for (const Token& t : line.tokens) {
        if (t.bare && !named) {
            if (t.key != file_->identifier_)
                return fail(line, QStringLiteral("the scene is named '%1' but its file makes it '%2'")
                                             .arg(t.key, file_->identifier_));
            named = true;
        } else if (!t.bare && navigation && t.key == QLatin1String("root")) {
            if (!isIdentifier(t.value))
                return fail(line, QStringLiteral("bad scene identifier '%1'").arg(t.value));
            file_->navigationRoot_ = t.value;
        } else if (!t.bare && t.key == QLatin1String("class")) {
            if (!isIdentifier(t.value))
                return fail(line, QStringLiteral("bad class name '%1'").arg(t.value));
            file_->className_ = t.value;
        } else if (!t.bare && t.key == QLatin1String("title")) {
            file_->title_ = t.value;
        } else {
            return fail(line, QStringLiteral("'%1' takes [identifier] %2class= title=, not '%3'")
                                         .arg(word, navigation ? QStringLiteral("root= ") : QString(), t.key));
        }
    }
    if (navigation && file_->navigationRoot_.isEmpty())
        return fail(line, QStringLiteral("'navigation' needs root=<scene identifier>"));
    return true;
}

bool SceneReader::readSegueLine(const Line& line)
{
    if (kind_ != SceneFile::Kind::Scene)
        return fail(line, QStringLiteral("segues belong in storyboard scenes, not in view files"));
    const QString usage = QStringLiteral("expected 'segue <identifier> push|modal <destination scene>'");
    if (line.tokens.size() != 3)
        return fail(line, usage);
    for (const Token& t : line.tokens)
        if (!t.bare)
            return fail(line, usage);
    SceneFile::Segue segue;
    segue.identifier = line.tokens.at(0).key;
    segue.kind = line.tokens.at(1).key;
    segue.destination = line.tokens.at(2).key;
    segue.line = line.number;
    if (segue.kind != QLatin1String("push") && segue.kind != QLatin1String("modal"))
        return fail(line, QStringLiteral("segue kind '%1': expected push or modal").arg(segue.kind));
    if (!isIdentifier(segue.destination))
        return fail(line, QStringLiteral("bad destination scene '%1'").arg(segue.destination));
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
            return fail(line, QStringLiteral("'%1' is given twice").arg(t.key));
        seen << t.key;
        const QString value = t.bare ? QStringLiteral("true") : t.value;
        if (t.key == QLatin1String("frame")) {
            if (!scene::toRect(value, &element->frame))
                return fail(line, QStringLiteral("bad frame '%1': expected x,y,width,height in points").arg(value));
            element->hasFrame = true;
        } else if (t.key == QLatin1String("outlet") || t.key == QLatin1String("action") ||
                   t.key == QLatin1String("segue")) {
            if (!isIdentifier(value) || t.bare)
                return fail(line, QStringLiteral("bad %1 name '%2'").arg(t.key, value));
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
                    return fail(line, QStringLiteral("segue= works in storyboard scenes only"));
                element->segue = value;
                segueUses_ << std::make_pair(value, line.number);
            }
        } else if (t.key == QLatin1String("event")) {
            if (!isControl)
                return fail(line, QStringLiteral("event= needs a control, not a %1").arg(line.word));
            if (!scene::toControlEvent(value, &element->event))
                return fail(line, QStringLiteral("unknown control event '%1'").arg(value));
        } else if (auto construct = ClassRegistry::constructionAttribute(element->className, t.key)) {
            QString why;
            ClassRegistry::ViewFactory factory = construct(value, &why);
            if (!factory)
                return fail(line, badValue(t.key, value, why));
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
                return fail(line, QStringLiteral("'%1' is not an attribute of %2").arg(t.key, line.word));
            case ClassRegistry::Attribute::Invalid:
                return fail(line, badValue(t.key, value, why));
            }
        }
    }
    if (seen.contains(QStringLiteral("event")) && element->action.isEmpty())
        return fail(line, QStringLiteral("event= without action="));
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

bool SceneReader::readLines(const QString& text, std::vector<Line>* out)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int includeIndent = -1;  // the indentation of the include line just read
    for (int index = 0; index < lines.size(); ++index) {
        QString raw = lines.at(index);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        Line line;
        line.number = index + 1;
        QString why;
        if (!tokenize(raw, &line, &why))
            return fail(line, why);
        if (line.word.isEmpty())
            continue;  // blank or comment
        if (includeIndent >= 0 && line.indent > includeIndent)
            return fail(line, QStringLiteral("an include line has no elements nested under it"));
        includeIndent = -1;
        const bool statement = line.word == QLatin1String("scene") || line.word == QLatin1String("segue") ||
                               line.word == QLatin1String("navigation");
        if (statement) {
            out->push_back(line);
            continue;
        }
        for (Token& t : line.tokens) {
            if (!styles_->resolve(&t, &why))
                return fail(line, why);
        }
        if (line.word == QLatin1String("include")) {
            includeIndent = line.indent;
            if (!expand(line, 0, out))
                return false;
            continue;
        }
        out->push_back(line);
    }
    return true;
}

// The lines of a template in place of the line that includes it, arguments put in.
bool SceneReader::expand(const Line& include, int depth, std::vector<Line>* out)
{
    if (include.tokens.isEmpty() || !include.tokens.first().bare)
        return fail(include, QStringLiteral("expected 'include <Template> [parameter=value ...]'"));
    const QString name = include.tokens.first().key;
    const StyleSheet::Template* t = styles_->findTemplate(name);
    if (!t) {
        QString message = QStringLiteral("unknown template '%1'").arg(name);
        if (!styles_->loadError().isEmpty())
            message += QStringLiteral(" (the style sheet did not load: %1)").arg(styles_->loadError());
        return fail(include, message);
    }
    if (depth > 16)
        return fail(include, QStringLiteral("templates include each other too deep"));
    QHash<QString, QString> arguments = t->defaults;
    for (int i = 1; i < include.tokens.size(); ++i) {
        const Token& a = include.tokens.at(i);
        if (a.bare)
            return fail(include, QStringLiteral("include takes parameter=value, not '%1'").arg(a.key));
        if (!t->parameters.contains(a.key))
            return fail(include, QStringLiteral("'%1' is not a parameter of template %2 (%3:%4)")
                                     .arg(a.key, name, t->path)
                                     .arg(t->line));
        arguments.insert(a.key, a.value);
    }
    for (const QString& parameter : t->parameters) {
        if (!arguments.contains(parameter))
            return fail(include, QStringLiteral("template %1 needs %2=").arg(name, parameter));
    }
    const QString origin =
        (include.origin.isEmpty() ? QString() : include.origin + QStringLiteral(", ")) +
        QStringLiteral("in template %1 (%2:%3)").arg(name, t->path).arg(t->line);
    for (const Line& body : t->body) {
        Line line;
        line.number = include.number;
        line.indent = include.indent + body.indent;
        line.word = body.word;
        line.origin = origin;
        for (Token token : body.tokens) {
            if (!token.bare && token.value.contains(QLatin1Char('$'))) {
                const std::vector<ParameterUse> uses = parameterUses(token.value);
                // An attribute whose whole value is a parameter left empty is left out.
                if (uses.size() == 1 && uses.front().start == 0 && uses.front().end == token.value.size() &&
                    arguments.value(uses.front().name.toString()).isEmpty())
                    continue;
                QString value;
                qsizetype at = 0;
                for (const ParameterUse& use : uses) {
                    value += token.value.mid(at, use.start - at) + arguments.value(use.name.toString());
                    at = use.end;
                }
                token.value = value + token.value.mid(at);
            }
            token.quoted = true;  // arguments are final: no style names are looked up again
            line.tokens << token;
        }
        if (line.word == QLatin1String("include")) {
            if (!expand(line, depth + 1, out))
                return false;
        } else {
            out->push_back(line);
        }
    }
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
    std::vector<Line> lines;
    bool ok = readLines(text, &lines);
    for (size_t index = 0; ok && index < lines.size(); ++index) {
        const Line& line = lines[index];
        const bool statement = line.word == QLatin1String("scene") || line.word == QLatin1String("segue") ||
                               line.word == QLatin1String("navigation");
        if (statement) {
            if (line.indent != 0) {
                ok = fail(line, QStringLiteral("'%1' lines are not indented").arg(line.word));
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
                ok = fail(line, QStringLiteral("second root element '%1' (a file has one root, line %2)")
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
            ok = fail(line, QStringLiteral("indented line with no element above it to nest in"));
            break;
        }
        SceneFile::Element* parent = open.back().element;
        if (parent->childIndent >= 0 && parent->childIndent != line.indent) {
            ok = fail(line, QStringLiteral("bad indentation: %1 spaces where the elements beside it have %2")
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
