// The HTML parser behind HtmlSanitizer: libxml2 reads the page, and the parsed tree is written
// out again through the allow-list. The one place that links libxml2.
#include "platform/data/HtmlSanitizerCalls.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace ui {

namespace {

// The parser is told the text is UTF-8 (a page's own charset declaration is not followed);
// input past this size is not read at all.
constexpr qsizetype kMaxInputBytes = 16 * 1024 * 1024;
// Deeper than this the walk goes no further, whatever the parser allows.
constexpr int kMaxWalkDepth = 512;
constexpr int kMaxTitleChars = 200;

enum class Attr { Href, Name, Align, VAlign, Color, Border, Padding, Span, FontSize };

// The elements written out, each with the attributes it keeps.
const QHash<QByteArray, QHash<QByteArray, Attr>>& allowed()
{
    static const QHash<QByteArray, QHash<QByteArray, Attr>> table = [] {
        QHash<QByteArray, QHash<QByteArray, Attr>> t;
        const QHash<QByteArray, Attr> none;
        const QHash<QByteArray, Attr> aligned{{"align", Attr::Align}};
        for (const char* name : {"b", "big", "blockquote", "br", "caption", "code", "dd", "dl", "dt", "em", "hr",
                                 "i", "li", "ol", "pre", "s", "small", "span", "strike", "strong", "sub", "sup",
                                 "tt", "u", "ul", "thead", "tbody", "tfoot"})
            t.insert(name, none);
        for (const char* name : {"p", "div", "center", "h1", "h2", "h3", "h4", "h5", "h6"})
            t.insert(name, aligned);
        t.insert("a", {{"href", Attr::Href}, {"name", Attr::Name}});
        t.insert("font", {{"color", Attr::Color}, {"size", Attr::FontSize}});
        t.insert("table", {{"border", Attr::Border}, {"cellpadding", Attr::Padding}, {"cellspacing", Attr::Padding},
                           {"align", Attr::Align}, {"bgcolor", Attr::Color}});
        t.insert("tr", {{"align", Attr::Align}, {"valign", Attr::VAlign}, {"bgcolor", Attr::Color}});
        const QHash<QByteArray, Attr> cell{{"colspan", Attr::Span}, {"rowspan", Attr::Span}, {"align", Attr::Align},
                                           {"valign", Attr::VAlign}, {"bgcolor", Attr::Color}};
        t.insert("td", cell);
        t.insert("th", cell);
        return t;
    }();
    return table;
}

// Elements left out together with everything inside them: code, styles, embedded documents,
// forms and every kind of resource.
const QSet<QByteArray>& droppedWhole()
{
    static const QSet<QByteArray> set{"script", "style", "iframe", "frame", "frameset", "noframes", "object",
                                      "embed", "applet", "noscript", "template", "svg", "math", "textarea",
                                      "select", "option", "button", "audio", "video", "canvas", "img",
                                      "image", "input", "link", "meta", "base", "map", "area", "param",
                                      "source", "track", "picture", "title", "xmp", "plaintext"};
    return set;
}

const QSet<QByteArray>& tableParts()
{
    static const QSet<QByteArray> set{"tr", "td", "th", "thead", "tbody", "tfoot", "caption"};
    return set;
}

QString number(const QString& value, int low, int high)
{
    bool ok = false;
    const QString digits = value.trimmed();
    if (digits.isEmpty() || digits.size() > 6)
        return {};
    const int n = digits.toInt(&ok);
    if (!ok || n < 0)
        return {};
    return QString::number(std::clamp(n, low, high));
}

// The attribute value as written, or a null text when the attribute is left out.
QString checkedValue(Attr kind, const QString& raw)
{
    const QString value = raw.trimmed();
    switch (kind) {
    case Attr::Href: {
        if (value.startsWith(QLatin1Char('#')))
            return value.size() > 1 && value.size() <= 64 ? value : QString();
        const QUrl url(value, QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || value.size() > 2048)
            return {};
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
            return url.toString(QUrl::FullyEncoded);
        if (scheme == QLatin1String("tel") && !url.path().isEmpty())
            return url.toString(QUrl::FullyEncoded);
        return {};
    }
    case Attr::Name: {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_\\-]{1,64}$"));
        return plain.match(value).hasMatch() ? value : QString();
    }
    case Attr::Align: {
        const QString v = value.toLower();
        return QStringList{"left", "right", "center", "justify"}.contains(v) ? v : QString();
    }
    case Attr::VAlign: {
        const QString v = value.toLower();
        return QStringList{"top", "middle", "bottom", "baseline"}.contains(v) ? v : QString();
    }
    case Attr::Color: {
        static const QRegularExpression colour(QStringLiteral("^#?[0-9A-Za-z]{1,20}$"));
        return colour.match(value).hasMatch() ? value : QString();
    }
    case Attr::Border:
        return number(value, 0, 8);
    case Attr::Padding:
        return number(value, 0, 16);
    case Attr::Span:
        return number(value, 1, 16);
    case Attr::FontSize:
        return number(value, 1, 7);
    }
    return {};
}

QString text(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

void silentStructured(void*, xmlErrorPtr) {}
void silentGeneric(void*, const char*, ...) {}

class Writer {
public:
    explicit Writer(const HtmlSanitizer::Limits& limits) : limits_(limits) {}

    QString title;
    QString body;

    // The nodes from `first` on and everything under them.
    void walkList(xmlNodePtr first, int depth)
    {
        for (xmlNodePtr node = first; node && !full_; node = node->next)
            walk(node, depth);
    }

private:
    void walkChildren(xmlNodePtr parent, int depth) { walkList(parent->children, depth + 1); }

    enum class Table { None, Real, Flat };

    void walk(xmlNodePtr node, int depth)
    {
        if (full_ || depth > kMaxWalkDepth)
            return;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            writeText(text(node->content));
            return;
        }
        if (node->type != XML_ELEMENT_NODE)
            return;
        const QByteArray name = QByteArray(reinterpret_cast<const char*>(node->name)).toLower();
        if (name == "title") {
            if (title.isEmpty())
                title = xmlText(xmlNodeGetContent(node)).simplified().left(kMaxTitleChars);
            return;
        }
        if (droppedWhole().contains(name))
            return;

        if (name == "table") {
            const bool real = tableDepth_ < limits_.maxTableDepth && nesting_ + 8 < limits_.maxNesting;
            tables_.append(real ? Table::Real : Table::Flat);
            ++tableDepth_;
            if (real) {
                ++realTables_;
                element(node, name, depth);
                --realTables_;
            } else {
                lineBreak();
                walkChildren(node, depth);
            }
            --tableDepth_;
            tables_.removeLast();
            return;
        }
        if (tableParts().contains(name)) {
            const Table context = tables_.isEmpty() ? Table::None : tables_.last();
            if (context == Table::Real) {
                if (name == "td" || name == "th") {
                    if (++cells_ > limits_.maxTableCells) {
                        full_ = true;
                        return;
                    }
                }
                element(node, name, depth);
            } else if (name == "tr" || name == "caption") {
                // A flattened row: its cells on a line of their own, with no block around
                // them, so that flattened tables nest nothing.
                lineBreak();
                walkChildren(node, depth);
            } else {
                walkChildren(node, depth);
                if (name == "td" || name == "th")
                    writeText(QStringLiteral(" "));
            }
            return;
        }
        const auto rule = allowed().constFind(name);
        if (rule == allowed().constEnd() || nesting_ >= limits_.maxNesting) {
            // Not on the list (or nested too deep): its content without the element.
            walkChildren(node, depth);
            return;
        }
        element(node, name, depth);
    }

    static QString xmlText(xmlChar* owned)
    {
        const QString result = text(owned);
        xmlFree(owned);
        return result;
    }

    void element(xmlNodePtr node, const QByteArray& name, int depth)
    {
        if ((elements_ += 1 << realTables_) > limits_.maxElements) {
            full_ = true;
            return;
        }
        body += QLatin1Char('<') + QString::fromLatin1(name);
        const QHash<QByteArray, Attr>& attrs = allowed().value(name);
        QSet<QByteArray> written;
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
            const QByteArray attrName = QByteArray(reinterpret_cast<const char*>(attr->name)).toLower();
            const auto kind = attrs.constFind(attrName);
            if (kind == attrs.constEnd() || written.contains(attrName))
                continue;
            const QString value = checkedValue(*kind, xmlText(xmlNodeListGetString(node->doc, attr->children, 1)));
            if (value.isNull())
                continue;
            written.insert(attrName);
            body += QLatin1Char(' ') + QString::fromLatin1(attrName) + QStringLiteral("=\"") + value.toHtmlEscaped()
                + QLatin1Char('"');
        }
        body += QLatin1Char('>');
        if (name == "br" || name == "hr")
            return;
        ++nesting_;
        walkChildren(node, depth);
        --nesting_;
        body += QStringLiteral("</") + QString::fromLatin1(name) + QLatin1Char('>');
    }

    // A line break, unless the text already stands at the start of a line.
    void lineBreak()
    {
        if (body.endsWith(QLatin1String("<br>")) || body.endsWith(QLatin1String("<td>")))
            return;
        if ((elements_ += 1 << realTables_) > limits_.maxElements) {
            full_ = true;
            return;
        }
        body += QStringLiteral("<br>");
    }

    // Text (and, above, each element) inside tables is charged double for each table around
    // it: the layout measures a cell's content once for the column widths and again to place
    // it, at every level.
    void writeText(const QString& s)
    {
        const int weight = 1 << realTables_;
        const qsizetype cost = s.size() * weight;
        const int room = limits_.maxTextChars - textChars_;
        if (cost >= room) {
            body += s.left(std::max(room / weight, 0)).toHtmlEscaped();
            textChars_ = limits_.maxTextChars;
            full_ = true;
            return;
        }
        textChars_ += int(cost);
        body += s.toHtmlEscaped();
    }

    const HtmlSanitizer::Limits limits_;
    QList<Table> tables_;
    int tableDepth_ = 0;
    int realTables_ = 0;
    int nesting_ = 0;
    int textChars_ = 0;
    int cells_ = 0;
    int elements_ = 0;
    bool full_ = false;
};

void write(const QString& html, const HtmlSanitizer::Limits& limits, QString& title, QString& body)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    // The error handlers are per thread: a hostile page must not fill the log.
    xmlSetStructuredErrorFunc(nullptr, silentStructured);
    xmlSetGenericErrorFunc(nullptr, silentGeneric);

    Writer writer(limits);
    const QByteArray utf8 = html.left(kMaxInputBytes).toUtf8().left(kMaxInputBytes);
    if (!utf8.isEmpty()) {
        const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
        if (htmlDocPtr doc = htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options)) {
            writer.walkList(doc->children, 0);
            xmlFreeDoc(doc);
        }
    }
    title = std::move(writer.title);
    body = std::move(writer.body);
}

const HtmlSanitizerCalls kCalls{&write};

}  // namespace

}  // namespace ui

extern "C" Q_DECL_EXPORT const ui::HtmlSanitizerCalls* ui_htmlSanitizerCalls()
{
    return &ui::kCalls;
}
