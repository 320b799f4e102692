#pragma once
#include "platform/data/HtmlSanitizer.h"

#include <QString>

namespace ui {

// The HTML parser behind HtmlSanitizer. It is built as a module of its own
// (src/platform/modules/html, the one place that links libxml2) and loaded with the first
// page, so a launch that shows no outside page never loads the parser.
struct HtmlSanitizerCalls {
    // Parses `html` and writes what the allow-list keeps within `limits`: the page's title
    // (plain text) and its body (HTML). Thread-safe.
    void (*write)(const QString& html, const HtmlSanitizer::Limits& limits, QString& title, QString& body);
};

// The module's entry point (a `const HtmlSanitizerCalls* (*)()`).
inline constexpr char kHtmlModuleFile[] = "libplatform_html.so";
inline constexpr char kHtmlSanitizerCallsSymbol[] = "ui_htmlSanitizerCalls";

}  // namespace ui
