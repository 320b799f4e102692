#pragma once
#include <QString>

namespace ui {

// Makes an HTML text from outside safe and cheap to show in the web view.
//
// The text is read by libxml2's HTML parser (tolerant of any markup, nesting bounded at 256
// levels) and written out again from the parsed tree with a small allow-list: headings,
// paragraphs, lists, simple tables, text styles and links. Scripts, styles, frames, forms,
// pictures and every other resource the page would fetch (remote or local) are dropped with
// their content; event and style attributes are never written; a link keeps only an http,
// https or tel address or a "#" anchor. Tables nested deeper than `maxTableDepth` are
// flattened into plain blocks, and so is any element nested deeper than `maxNesting`.
//
// What comes out is bounded whatever came in: the walk stops once the text, the table cells
// or the elements written reach their limits, so laying the result out takes a bounded time
// (nested tables double in cost with each level, so text inside tables counts double for each
// table around it; a long table is laid out at once).
//
// The parser is a module of its own (HtmlSanitizerCalls), loaded with the first page. Should it
// be missing, the page is shown as plain text instead: escaped, so no markup passes, and
// within the text limit.
// Thread-safe: a page can be made ready off the main thread.
class HtmlSanitizer {
public:
    struct Limits {
        int maxTableDepth = 3;
        int maxNesting = 24;
        int maxTextChars = 20000;
        int maxTableCells = 400;
        int maxElements = 3000;
    };

    static QString sanitize(const QString& html);
    static QString sanitize(const QString& html, const Limits& limits);
};

}  // namespace ui
