#include "platform/data/HtmlSanitizer.h"

#include "platform/data/HtmlSanitizerCalls.h"
#include "platform/system/Module.h"
#include "platform/views/TextLayout.h"

#include <algorithm>

namespace ui {

namespace {

// The parser from its module, loaded with the first page; null when the module cannot be
// loaded.
const HtmlSanitizerCalls* parserCalls()
{
    return Module::calls<HtmlSanitizerCalls>(QString::fromLatin1(kHtmlModuleFile), kHtmlSanitizerCallsSymbol);
}

// The text as it is, for when there is no parser: escaped, so that no markup passes, and cut
// to the text limit, its line breaks kept.
QString plainBody(const QString& html, const HtmlSanitizer::Limits& limits)
{
    QString text = html.left(std::max(limits.maxTextChars, 0));
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace

QString HtmlSanitizer::sanitize(const QString& html)
{
    return sanitize(html, Limits());
}

QString HtmlSanitizer::sanitize(const QString& html, const Limits& limits)
{
    QString title;
    QString body;
    if (const HtmlSanitizerCalls* calls = parserCalls())
        calls->write(html, limits, title, body);
    else
        body = plainBody(html, limits);
    QString page = QStringLiteral("<html><head>");
    if (!title.isEmpty())
        page += QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>");
    page += QStringLiteral("</head><body>") + body + QStringLiteral("</body></html>");
    // Only markup of the allow-list is left, so the controls can only stand in texts.
    return TextLayout::withoutDirectionControls(page);
}

}  // namespace ui
