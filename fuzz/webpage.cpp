// The sanitizer of outside HTML: any bytes read as a page, the result within its bounds and
// holding nothing that runs or fetches.
#include "FuzzInput.h"
#include "platform/data/HtmlSanitizer.h"
#include "platform/data/HtmlSanitizerCalls.h"
#include "platform/system/Module.h"

#include <cstdio>
#include <cstdlib>

// The parser is a module the sanitizer loads with its first page: loaded here, before the
// run, so that its code is watched from the first input on, and so that a missing module
// stops the run instead of leaving only the plain-text fallback to fuzz.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!ui::Module::calls<ui::HtmlSanitizerCalls>(QString::fromLatin1(ui::kHtmlModuleFile),
                                                   ui::kHtmlSanitizerCallsSymbol)) {
        std::fprintf(stderr, "the HTML parser module cannot be loaded\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ui::HtmlSanitizer::Limits limits;
    limits.maxTextChars = 2000;
    limits.maxTableCells = 50;
    limits.maxElements = 300;
    const QString page = ui::HtmlSanitizer::sanitize(QString::fromUtf8(fuzz::bytes(data, size)), limits);
    if (!page.startsWith(QLatin1String("<html><head>")) || !page.endsWith(QLatin1String("</body></html>")))
        fuzz::broken("a page without its frame");
    // Text is escaped, so a "<" always opens an element the sanitizer wrote.
    for (const char* banned : {"<script", "<img", "<iframe", "<style", "<object", "<embed", "<svg", "<link"})
        if (page.contains(QLatin1String(banned), Qt::CaseInsensitive))
            fuzz::broken(banned);
    for (qsizetype at = page.indexOf(QLatin1String(" href=\"")); at >= 0;
         at = page.indexOf(QLatin1String(" href=\""), at + 1)) {
        const QString value = page.mid(at + 7, 8);
        if (!value.startsWith(QLatin1String("http://")) && !value.startsWith(QLatin1String("https://"))
            && !value.startsWith(QLatin1String("tel:")) && !value.startsWith(QLatin1Char('#')))
            fuzz::broken("a link to another scheme");
    }
    if (page.count(QLatin1String("<td")) + page.count(QLatin1String("<th>")) + page.count(QLatin1String("<th "))
        > limits.maxTableCells)
        fuzz::broken("past the table bounds");
    return 0;
}
