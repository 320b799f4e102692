#include "platform/scenes/StyleSheet.h"

#include "platform/data/Bundle.h"
#include "platform/scenes/SceneValues.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace ui {

namespace {

bool isKeyword(const QString& word)
{
    for (const char* k : {"color", "font", "template", "scene", "segue", "navigation"})
        if (word == QLatin1String(k))
            return true;
    return false;
}

}  // namespace

class StyleSheetReader {
public:
    StyleSheetReader(const QString& path, const StyleSheet* base) : path_(path), sheet_(new StyleSheet)
    {
        if (base)
            *sheet_ = *base;
    }

    std::shared_ptr<const StyleSheet> read(const QString& text, QString* error);

private:
    bool fail(int line, const QString& message)
    {
        error_ = QStringLiteral("%1:%2: %3").arg(path_).arg(line).arg(message);
        return false;
    }
    QString where(int line) const { return QStringLiteral("%1:%2").arg(path_).arg(line); }
    bool readValues(const scene::Line& line);
    bool readTemplateLine(const scene::Line& line);
    bool readBodyLine(scene::Line line);
    bool finishTemplate();

    QString path_;
    std::shared_ptr<StyleSheet> sheet_;
    QString error_;
    StyleSheet::Template current_;  // the template being read, when current_.line > 0
    int bodyIndent_ = -1;
};

// "color name=value ..." and "font name=value ...".
bool StyleSheetReader::readValues(const scene::Line& line)
{
    const bool color = line.word == QLatin1String("color");
    if (line.tokens.isEmpty())
        return fail(line.number, QStringLiteral("'%1' needs name=value").arg(line.word));
    for (scene::Token t : line.tokens) {
        if (t.bare || !scene::isIdentifier(t.key))
            return fail(line.number, QStringLiteral("'%1' takes name=value, not '%2'").arg(line.word, t.key));
        const auto known = sheet_->values_.constFind(t.key);
        if (known != sheet_->values_.constEnd())
            return fail(line.number, QStringLiteral("style name '%1' is defined twice (also %2)").arg(t.key, known->where));
        QString why;
        if (!sheet_->resolve(&t, &why))
            return fail(line.number, why);
        if (color) {
            QColor c;
            if (!scene::toColor(t.value, &c))
                return fail(line.number, QStringLiteral("bad colour '%1' for '%2': expected #RRGGBB, #RRGGBBAA or a "
                                                        "colour name")
                                             .arg(t.value, t.key));
            sheet_->colors_.insert(t.key, c);
        } else {
            QFont f;
            if (!scene::toFont(t.value, &f))
                return fail(line.number,
                            QStringLiteral("bad font '%1' for '%2': expected size or size,bold").arg(t.value, t.key));
            sheet_->fonts_.insert(t.key, f);
        }
        sheet_->values_.insert(t.key, {t.value, where(line.number)});
    }
    return true;
}

// "template Name param param=default ...".
bool StyleSheetReader::readTemplateLine(const scene::Line& line)
{
    if (line.tokens.isEmpty() || !line.tokens.first().bare)
        return fail(line.number, QStringLiteral("expected 'template <Name> [parameter | parameter=default ...]'"));
    const QString name = line.tokens.first().key;
    if (!scene::isIdentifier(name))
        return fail(line.number, QStringLiteral("bad template name '%1'").arg(name));
    if (const StyleSheet::Template* other = sheet_->findTemplate(name))
        return fail(line.number, QStringLiteral("template '%1' is defined twice (also %2:%3)")
                                     .arg(name, other->path)
                                     .arg(other->line));
    current_ = StyleSheet::Template();
    current_.name = name;
    current_.path = path_;
    current_.line = line.number;
    bodyIndent_ = -1;
    for (int i = 1; i < line.tokens.size(); ++i) {
        scene::Token t = line.tokens.at(i);
        if (!scene::isIdentifier(t.key))
            return fail(line.number, QStringLiteral("bad parameter name '%1'").arg(t.key));
        if (current_.parameters.contains(t.key))
            return fail(line.number, QStringLiteral("parameter '%1' is named twice").arg(t.key));
        current_.parameters << t.key;
        if (!t.bare) {
            QString why;
            if (!sheet_->resolve(&t, &why))
                return fail(line.number, why);
            current_.defaults.insert(t.key, t.value);
        }
    }
    return true;
}

// One line of a template's body: an element or an include of an earlier template.
bool StyleSheetReader::readBodyLine(scene::Line line)
{
    if (bodyIndent_ < 0)
        bodyIndent_ = line.indent;
    if (line.indent < bodyIndent_)
        return fail(line.number, QStringLiteral("bad indentation: %1 spaces where the template's elements have %2")
                                     .arg(line.indent)
                                     .arg(bodyIndent_));
    if (isKeyword(line.word))
        return fail(line.number, QStringLiteral("'%1' lines are not indented").arg(line.word));
    if (line.word == QLatin1String("include")) {
        const QString name = line.tokens.isEmpty() ? QString() : line.tokens.first().key;
        if (!sheet_->findTemplate(name))
            return fail(line.number, QStringLiteral("include of unknown template '%1' (a template includes only "
                                                    "templates defined above it)")
                                         .arg(name));
    }
    for (scene::Token& t : line.tokens) {
        if (t.bare)
            continue;
        for (const scene::ParameterUse& use : scene::parameterUses(t.value)) {
            const QString parameter = use.name.toString();
            if (!current_.parameters.contains(parameter))
                return fail(line.number, QStringLiteral("'$%1' is not a parameter of template %2 (line %3)")
                                             .arg(parameter, current_.name)
                                             .arg(current_.line));
        }
        QString why;
        if (!sheet_->resolve(&t, &why))
            return fail(line.number, why);
    }
    line.indent -= bodyIndent_;
    current_.body << line;
    return true;
}

bool StyleSheetReader::finishTemplate()
{
    if (current_.line == 0)
        return true;
    if (current_.body.isEmpty())
        return fail(current_.line, QStringLiteral("template %1 has no elements (indent them under it)").arg(current_.name));
    sheet_->templates_.insert(current_.name, current_);
    current_ = StyleSheet::Template();
    return true;
}

std::shared_ptr<const StyleSheet> StyleSheetReader::read(const QString& text, QString* error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool ok = true;
    for (int index = 0; ok && index < lines.size(); ++index) {
        QString raw = lines.at(index);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        scene::Line line;
        line.number = index + 1;
        QString why;
        if (!scene::tokenize(raw, &line, &why)) {
            ok = fail(line.number, why);
            break;
        }
        if (line.word.isEmpty())
            continue;
        if (line.indent > 0) {
            if (current_.line == 0) {
                ok = fail(line.number, QStringLiteral("indented line outside a template"));
                break;
            }
            ok = readBodyLine(line);
            continue;
        }
        ok = finishTemplate();
        if (!ok)
            break;
        if (line.word == QLatin1String("color") || line.word == QLatin1String("font"))
            ok = readValues(line);
        else if (line.word == QLatin1String("template"))
            ok = readTemplateLine(line);
        else
            ok = fail(line.number, QStringLiteral("unknown line '%1' (expected color, font or template)").arg(line.word));
    }
    if (ok)
        ok = finishTemplate();
    if (!ok) {
        if (error)
            *error = error_;
        return nullptr;
    }
    if (error)
        error->clear();
    return sheet_;
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<const StyleSheet> StyleSheet::parse(const QString& text, const QString& path, QString* error,
                                                    const StyleSheet* base)
{
    StyleSheetReader reader(path, base);
    return reader.read(text, error);
}

namespace {

struct MainSheet {
    std::shared_ptr<const StyleSheet> sheet;
    QString error;
};

MainSheet& mainSheet()
{
    static MainSheet m;
    return m;
}

}  // namespace

std::shared_ptr<const StyleSheet> StyleSheet::main()
{
    MainSheet& m = mainSheet();
    if (m.sheet)
        return m.sheet;
    // The files by name, the first root that has a name giving it.
    QHash<QString, QString> byName;
    for (const QString& root : Bundle::main().searchRoots()) {
        const QDir dir(QDir(root).filePath(QStringLiteral("styles")));
        // Filtered by hand: a name filter would compile a regular expression during the launch.
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
            if (file.endsWith(QLatin1String(".styles"), Qt::CaseInsensitive) && !byName.contains(file))
                byName.insert(file, dir.filePath(file));
    }
    QStringList names = byName.keys();
    names.sort();
    std::shared_ptr<const StyleSheet> sheet(new StyleSheet);
    m.error.clear();
    for (const QString& name : names) {
        const QString path = byName.value(name);
        QFile file(path);
        QString error;
        std::shared_ptr<const StyleSheet> next;
        if (!file.open(QIODevice::ReadOnly))
            error = QStringLiteral("%1: cannot read the file (%2)").arg(path, file.errorString());
        else
            next = parse(QString::fromUtf8(file.readAll()), path, &error, sheet.get());
        if (!next) {
            m.error = error;
            qWarning().noquote() << error;
            auto empty = std::shared_ptr<StyleSheet>(new StyleSheet);
            empty->loadError_ = error;
            sheet = empty;
            break;
        }
        sheet = next;
    }
    m.sheet = sheet;
    return m.sheet;
}

QString StyleSheet::mainError()
{
    main();
    return mainSheet().error;
}

void StyleSheet::clearCache()
{
    mainSheet() = MainSheet();
}

QColor StyleSheet::color(const QString& name) const
{
    const auto it = colors_.constFind(name);
    if (it != colors_.constEnd())
        return it.value();
    qWarning("no colour named '%s' in the style sheet", qPrintable(name));
    return {};
}

QFont StyleSheet::font(const QString& name) const
{
    const auto it = fonts_.constFind(name);
    if (it != fonts_.constEnd())
        return it.value();
    qWarning("no font named '%s' in the style sheet", qPrintable(name));
    return {};
}

const StyleSheet::Template* StyleSheet::findTemplate(const QString& name) const
{
    const auto it = templates_.constFind(name);
    return it == templates_.constEnd() ? nullptr : &it.value();
}

QStringList StyleSheet::colorNames() const
{
    QStringList names = colors_.keys();
    names.sort();
    return names;
}

QStringList StyleSheet::fontNames() const
{
    QStringList names = fonts_.keys();
    names.sort();
    return names;
}

bool StyleSheet::resolve(scene::Token* token, QString* error) const
{
    if (token->bare || token->quoted || !token->value.contains(QLatin1Char('@')))
        return true;
    QStringList parts = token->value.split(QLatin1Char(','));
    for (QString& part : parts) {
        if (!part.startsWith(QLatin1Char('@')))
            continue;
        const auto it = values_.constFind(part.mid(1));
        if (it == values_.constEnd()) {
            *error = QStringLiteral("unknown style name '%1' in %2=").arg(part, token->key);
            if (!loadError_.isEmpty())
                *error += QStringLiteral(" (the style sheet did not load: %1)").arg(loadError_);
            return false;
        }
        part = it->text;
    }
    token->value = parts.join(QLatin1Char(','));
    return true;
}

}  // namespace ui
