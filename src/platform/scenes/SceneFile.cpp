#include "platform/scenes/SceneFile.h"

#include "platform/views/Font.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/ViewController.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>

namespace ui {

struct SceneFile::Element {
    QString kind;
    QString className;
    int line = 0;
    ClassRegistry::ViewFactory factory;
    ClassRegistry::SubviewHost host;  // where children go; the view itself when empty
    bool hasFrame = false;
    Rect frame;
    std::vector<ClassRegistry::ViewSetter> setters;
    QString outlet;
    QString action;
    ControlEvents event = 0;  // 0: the control's own (Control::primaryActionEvent)
    QString segue;
    std::vector<std::unique_ptr<Element>> children;
    int childIndent = -1;  // indentation of the first child; the others must match
};

// ---------------------------------------------------------------------------------------
// Value readers

namespace scene {

bool toNumber(const QString& text, float* out)
{
    bool ok = false;
    const int whole = text.toInt(&ok);  // most values are whole points
    if (ok) {
        *out = float(whole);
        return true;
    }
    const float v = text.toFloat(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool toInt(const QString& text, int* out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        return false;
    *out = v;
    return true;
}

bool toBool(const QString& text, bool* out)
{
    const QString t = text.toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1")) {
        *out = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("0")) {
        *out = false;
        return true;
    }
    return false;
}

bool toColor(const QString& text, QColor* out)
{
    if (text.startsWith(QLatin1Char('#'))) {
        const QString hex = text.mid(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (!ok)
            return false;
        if (hex.size() == 6)
            *out = QColor((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        else
            *out = QColor((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        return true;
    }
    if (text.compare(QLatin1String("clear"), Qt::CaseInsensitive) == 0) {
        *out = QColor(0, 0, 0, 0);
        return true;
    }
    const QColor named = QColor::fromString(text);
    if (!named.isValid() || text.isEmpty() || !text.at(0).isLetter())
        return false;
    *out = named;
    return true;
}

static bool toNumbers(const QString& text, int count, float* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!toNumber(parts.at(i), &out[i]))
            return false;
    }
    return true;
}

bool toRect(const QString& text, Rect* out)
{
    float v[4];
    if (!toNumbers(text, 4, v) || v[2] < 0 || v[3] < 0)
        return false;
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool toSize(const QString& text, Size* out)
{
    float v[2];
    if (!toNumbers(text, 2, v) || v[0] < 0 || v[1] < 0)
        return false;
    *out = {v[0], v[1]};
    return true;
}

bool toFont(const QString& text, QFont* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    float size = 0;
    if (!toNumber(parts.at(0), &size) || size <= 0)
        return false;
    bool bold = false;
    if (parts.size() == 2) {
        if (parts.at(1) != QLatin1String("bold"))
            return false;
        bold = true;
    }
    *out = systemFont(size, bold);
    return true;
}

// Looks a word up in a short table, ignoring case.
template <class T, size_t N> bool lookupName(const QString& text, const std::pair<const char*, T> (&names)[N], T* out)
{
    for (const auto& [name, value] : names) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            *out = value;
            return true;
        }
    }
    return false;
}

bool toAlignment(const QString& text, TextAlignment* out)
{
    static const std::pair<const char*, TextAlignment> names[] = {
        {"left", TextAlignment::Left},
        {"center", TextAlignment::Center},
        {"right", TextAlignment::Right},
    };
    return lookupName(text, names, out);
}

bool toContentMode(const QString& text, ContentMode* out)
{
    static const std::pair<const char*, ContentMode> names[] = {
        {"scaleToFill", ContentMode::ScaleToFill}, {"aspectFit", ContentMode::ScaleAspectFit},
        {"aspectFill", ContentMode::ScaleAspectFill}, {"center", ContentMode::Center},
        {"top", ContentMode::Top},                 {"left", ContentMode::Left},
    };
    return lookupName(text, names, out);
}

bool toControlState(const QString& text, ControlStates* out)
{
    static const std::pair<const char*, ControlStates> names[] = {
        {"normal", ControlState::Normal},
        {"highlighted", ControlState::Highlighted},
        {"selected", ControlState::Selected},
        {"disabled", ControlState::Disabled},
    };
    return lookupName(text, names, out);
}

bool toControlEvent(const QString& text, ControlEvents* out)
{
    static const std::pair<const char*, ControlEvents> names[] = {
        {"touchUpInside", ControlEvent::TouchUpInside},
        {"touchDown", ControlEvent::TouchDown},
        {"valueChanged", ControlEvent::ValueChanged},
        {"editingDidBegin", ControlEvent::EditingDidBegin},
        {"editingChanged", ControlEvent::EditingChanged},
        {"editingDidEnd", ControlEvent::EditingDidEnd},
        {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit},
    };
    return lookupName(text, names, out);
}

bool splitStateKey(const QString& key, QString* base, ControlStates* state)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        *base = key;
        *state = ControlState::Normal;
        return true;
    }
    *base = key.left(dot);
    return toControlState(key.mid(dot + 1), state);
}

}  // namespace scene

// ---------------------------------------------------------------------------------------
// Reading

namespace {

struct Token {
    QString key;    // the word before '=', or the bare word
    QString value;  // after '=' (unquoted)
    bool bare = true;
};

struct Line {
    int number = 0;
    int indent = 0;
    QString word;
    QList<Token> tokens;
};

bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           c == QLatin1Char(':');
}

// Splits one line into its indentation, first word and tokens. False with *error set on
// a malformed line; true with an empty word for blank and comment lines.
bool tokenize(const QString& text, Line* line, QString* error)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) {
        if (text.at(i) == QLatin1Char('\t')) {
            *error = QStringLiteral("tab in indentation; indent with spaces");
            return false;
        }
        ++i;
    }
    line->indent = int(i);
    bool first = true;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#'))
            break;  // comment to the end of the line
        if (c == QLatin1Char('"')) {
            *error = QStringLiteral("quoted text needs a key in front (key=\"...\")");
            return false;
        }
        const qsizetype start = i;
        while (i < n && isKeyChar(text.at(i)))
            ++i;
        Token token;
        token.key = text.mid(start, i - start);
        if (token.key.isEmpty()) {
            *error = QStringLiteral("unexpected character '%1'").arg(c);
            return false;
        }
        if (i < n && text.at(i) == QLatin1Char('=')) {
            ++i;
            token.bare = false;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                ++i;
                QString value;
                bool closed = false;
                while (i < n) {
                    const QChar q = text.at(i);
                    if (q == QLatin1Char('\\') && i + 1 < n) {
                        const QChar e = text.at(i + 1);
                        value += e == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                                 : e == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                                          : e;
                        i += 2;
                        continue;
                    }
                    ++i;
                    if (q == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    value += q;
                }
                if (!closed) {
                    *error = QStringLiteral("unterminated quote in the value of '%1'").arg(token.key);
                    return false;
                }
                if (i < n && text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t')) {
                    *error = QStringLiteral("text right after the closing quote of '%1'").arg(token.key);
                    return false;
                }
                token.value = value;
            } else {
                const qsizetype vstart = i;
                while (i < n && text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t'))
                    ++i;
                token.value = text.mid(vstart, i - vstart);
                if (token.value.isEmpty()) {
                    *error = QStringLiteral("'%1=' has no value (write %1=\"\" for an empty text)").arg(token.key);
                    return false;
                }
                if (token.value.contains(QLatin1Char('"'))) {
                    *error = QStringLiteral("stray quote in the value of '%1'").arg(token.key);
                    return false;
                }
            }
        } else if (i < n && text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t')) {
            *error = QStringLiteral("unexpected character '%1' after '%2'").arg(text.at(i)).arg(token.key);
            return false;
        }
        if (first) {
            if (!token.bare) {
                *error = QStringLiteral("a line starts with a kind, not with '%1='").arg(token.key);
                return false;
            }
            line->word = token.key;
            first = false;
        } else {
            line->tokens << token;
        }
    }
    return true;
}

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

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

class SceneReader {
public:
    SceneReader(const QString& path, SceneFile::Kind kind) : path_(path), kind_(kind) {}

    std::shared_ptr<const SceneFile> read(const QString& text, QString* error);

private:
    bool fail(int line, const QString& message)
    {
        error_ = line > 0 ? QStringLiteral("%1:%2: %3").arg(path_).arg(line).arg(message)
                          : QStringLiteral("%1: %2").arg(path_, message);
        return false;
    }
    bool readHeaderLine(const Line& line, bool navigation);
    bool readSegueLine(const Line& line);
    bool readElement(const Line& line, SceneFile::Element* element);
    bool finish();

    QString path_;
    SceneFile::Kind kind_;
    QString error_;
    std::shared_ptr<SceneFile> file_;
    int sceneLine_ = 0;
    int navigationLine_ = 0;
    QList<std::pair<QString, int>> segueUses_;
};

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

// ---------------------------------------------------------------------------------------
// SceneFile

std::shared_ptr<const SceneFile> SceneFile::load(const QString& path, Kind kind, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot read the file (%2)").arg(path, file.errorString());
        return nullptr;
    }
    return parse(QString::fromUtf8(file.readAll()), path, kind, error);
}

std::shared_ptr<const SceneFile> SceneFile::parse(const QString& text, const QString& path, Kind kind,
                                                  QString* error)
{
    SceneReader reader(path, kind);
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
