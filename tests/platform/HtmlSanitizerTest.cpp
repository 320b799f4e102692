// Service HTML made safe and bounded before the web view sees it.
#include "platform/data/HtmlSanitizer.h"
#include "support/ChildProcess.h"
#include "support/Harness.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using ui::HtmlSanitizer;

QString repeated(const QString& part, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

QString nestedTables(int levels, const QString& inner)
{
    return repeated("<table border=1><tr><td>层", levels) + inner + repeated("</td></tr></table>", levels);
}

TEST(HtmlSanitizerTest, HostileMarkupLeavesOnlyTheAllowedParts)
{
    struct Case {
        const char* name;
        QString html;
        QStringList kept;     // texts the output holds
        QStringList dropped;  // texts it never holds (compared case-insensitively)
    };
    const std::vector<Case> cases = {
        {"scripts and styles",
         "<p>班型</p><script>alert('x')</script><SCRIPT src=//evil/x.js></SCRIPT><style>p{color:red}</style>"
         "<noscript>无脚本</noscript><svg><script>y()</script></svg>",
         {"<p>班型</p>"},
         {"script", "alert", "style", "color:red", "无脚本", "svg"}},
        {"event and style attributes",
         "<table border=1 onclick=\"steal()\" style=\"width:99999px\"><tr onmouseover=x><td OnClick='y' "
         "colspan=\"99999\">价格</td></tr></table>",
         {"<table border=\"1\">", "<td colspan=\"16\">价格</td>"},
         {"onclick", "onmouseover", "steal", "style", "99999"}},
        {"remote and file resources",
         "<p>场地<img src=\"file:///etc/passwd\"><img src=http://x.example/a.png alt=图>"
         "<iframe src=file:///etc/shadow>框</iframe><object data=x.swf>对象</object><link rel=stylesheet "
         "href=http://x.example/s.css><embed src=a><video src=v.mp4>影</video></p>",
         {"<p>场地</p>"},
         {"img", "passwd", "x.example", "iframe", "shadow", "框", "object", "对象", "link", "embed", "影"}},
        {"links keep web, tel and anchor addresses only",
         "<a href=\"tel:028-8556 1234\">电话</a><a href='https://x.example/a?b=1&amp;c=2'>网页</a>"
         "<a href=\"#price\">价格</a><a name=price>锚</a><a href=\"javascript:alert(1)\">脚本</a>"
         "<a href=\" JAVASCRIPT:alert(2)\">脚本二</a><a href=\"file:///etc/passwd\">文件</a>"
         "<a href=\"data:text/html,x\">数据</a><a href=\"vbscript:x\">旧</a><a href=\"//x.example/\">相对</a>",
         {"<a href=\"tel:028-8556%201234\">电话</a>", "<a href=\"https://x.example/a?b=1&amp;c=2\">网页</a>",
          "<a href=\"#price\">价格</a>", "<a name=\"price\">锚</a>", "<a>脚本</a>", "<a>文件</a>", "<a>数据</a>"},
         {"javascript", "passwd", "data:", "vbscript"}},
        {"unknown elements keep their text",
         "<custom-tag x=1><marquee>滚动</marquee><blink>闪</blink></custom-tag><form action=/x><p>表单</p></form>",
         {"滚动", "闪", "<p>表单</p>"},
         {"custom", "marquee", "blink", "form", "action"}},
        {"text is escaped and entities read",
         "<p>&lt;script&gt;不是脚本&lt;/script&gt; &amp; &#x4E2D; \"引号\"</p><!-- <script>x</script> -->",
         {"&lt;script&gt;不是脚本&lt;/script&gt; &amp; 中 &quot;引号&quot;"},
         {"<script", "<!--"}},
        {"title kept, escaped", "<title>春熙 &amp; 驾校</title><p>正文</p>", {"<title>春熙 &amp; 驾校</title>", "<p>正文</p>"}, {}},
        {"broken markup", "<p>未闭合<b>粗<i>斜</p></b>尾<table><td>孤单</table>", {"未闭合", "粗", "斜", "尾", "孤单"}, {}},
        {"a charset declaration is not followed",
         "<meta charset=\"iso-8859-1\"><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"><p>中文</p>",
         {"<p>中文</p>"},
         {"meta", "charset"}},
        {"direction controls, as characters or entities, and markup that turns text round",
         QStringLiteral("<title>\u202e标题</title><p>\u202e价格&#x202E;\u2066表\u2069</p><p dir=rtl>左</p><bdo dir=rtl>反</bdo>"),
         {"<title>标题</title>", "<p>价格表</p>", "<p>左</p>", "反"},
         {QStringLiteral("\u202e"), QStringLiteral("\u2066"), QStringLiteral("\u2069"), "dir", "rtl", "bdo"}},
        {"empty", "", {"<body></body>"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = HtmlSanitizer::sanitize(c.html);
        for (const QString& part : c.kept)
            EXPECT_TRUE(out.contains(part)) << out.toStdString() << "\n  lacks " << part.toStdString();
        for (const QString& part : c.dropped)
            EXPECT_FALSE(out.contains(part, Qt::CaseInsensitive)) << out.toStdString() << "\n  holds " << part.toStdString();
        // Whatever came in, the output reads back as the same HTML (nothing left open).
        EXPECT_TRUE(out.startsWith("<html><head>") && out.endsWith("</body></html>")) << out.toStdString();
    }
}

TEST(HtmlSanitizerTest, TablesNestedPastThreeLevelsAreFlattenedKeepingTheirText)
{
    for (int levels : {1, 3, 4, 30, 300}) {
        SCOPED_TRACE(levels);
        const QString out = HtmlSanitizer::sanitize(nestedTables(levels, "最里面"));
        EXPECT_EQ(out.count("<table"), std::min(levels, 3));
        EXPECT_EQ(out.count("<table"), out.count("</table>"));
        EXPECT_EQ(out.count("<td"), out.count("</td>"));
        // The parser stops at its nesting bound (256 elements deep); below it every text shows.
        if (levels <= 30) {
            EXPECT_TRUE(out.contains("最里面"));
            EXPECT_EQ(out.count("层"), levels);
        }
        QTextDocument document;
        document.setTextWidth(300);
        document.setHtml(out);
        EXPECT_EQ(document.toPlainText().count("层"), out.count("层"));
    }
}

TEST(HtmlSanitizerTest, OutputIsBoundedWhateverTheInput)
{
    HtmlSanitizer::Limits limits;
    struct Case {
        const char* name;
        QString html;
    };
    const std::vector<Case> cases = {
        {"long text", repeated("<p>" + repeated("驾校介绍", 50) + "</p>", 2000)},
        {"long table", "<table>" + repeated("<tr><td>a</td><td>b</td><td>c</td></tr>", 20000) + "</table>"},
        {"many elements", repeated("<b>x</b>", 100000)},
        {"deep divs", repeated("<div>", 100000) + "底"},
        {"wide cells", "<table><tr>" + repeated("<td colspan=9>x</td>", 5000) + "</tr></table>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = HtmlSanitizer::sanitize(c.html, limits);
        QTextDocument document;
        document.setHtml(out);
        EXPECT_LE(document.toPlainText().size(), limits.maxTextChars + limits.maxElements);
        EXPECT_LE(out.count("<td"), limits.maxTableCells);
        EXPECT_LE(out.count('<') / 2, limits.maxElements + 8);
        EXPECT_LE(out.count("<div"), limits.maxNesting);
        EXPECT_EQ(out.count("<td"), out.count("</td>"));
    }
}


// Without its parser module the sanitizer shows the text as it came, escaped: no markup
// passes, the text limit holds. Runs as a child process in which the module cannot be loaded.
TEST(HtmlSanitizerWithoutParserChild, DISABLED_ShowsEscapedPlainText)
{
    if (qEnvironmentVariableIsEmpty("TEST_HIDDEN_LIBRARIES"))
        GTEST_SKIP() << "runs only as a child process with the parser module hidden";
    struct Case {
        const char* name;
        QString html;
        int maxTextChars;
        QString shown;  // the text the web view shows
    };
    const QString hostile = "<script>alert('x')</script><b onclick=y>粗</b><img src=http://a/b.png>&amp;";
    const std::vector<Case> cases = {
        {"markup is shown as text", hostile, 20000, hostile},
        {"cut at the text limit", repeated("驾校", 100), 50, repeated("驾校", 25)},
        {"no pair of surrogates split at the limit", "驾\U0001F697车", 2, "驾"},
        {"line breaks kept", "第一行\n第二行", 20000, "第一行\u2028第二行"},
        {"no text", "", 20000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlSanitizer::Limits limits;
        limits.maxTextChars = c.maxTextChars;
        const QString out = HtmlSanitizer::sanitize(c.html, limits);
        ASSERT_TRUE(out.startsWith("<html><head></head><body>")) << out.toStdString();
        ASSERT_TRUE(out.endsWith("</body></html>"));
        const QString body = out.mid(25, out.size() - 25 - 14);
        EXPECT_EQ(body.count('<'), body.count("<br>")) << body.toStdString();
        QTextDocument document;
        document.setHtml(out);
        EXPECT_EQ(document.toRawText(), c.shown);
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libxml2")) << "the parser was loaded after all";
}

TEST(HtmlSanitizerTest, WithoutItsParserShowsEscapedPlainTextAndWarnsOnce)
{
    QString output;
    EXPECT_TRUE(ui::test::childTestsPass("HtmlSanitizerWithoutParserChild.*",
                                         ui::test::withoutLibraries({"libplatform_html.so"}), &output));
    EXPECT_EQ(output.count("libplatform_html.so could not be loaded"), 1) << output.toStdString();
}

}  // namespace
