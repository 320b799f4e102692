// Line wrapping laid out a piece at a time gives the lines a layout of the whole paragraph
// gives; texts for alerts and the overlay are cut to what a screen can show.
#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"
#include "support/Harness.h"

#include <QTextLayout>

using ui::TextLayout;

namespace {

// The whole paragraph laid out at once (time grows with the square of a run without blanks).
QStringList wholeParagraphLines(const QString& text, const QFont& font, float width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

QString repeated(const QString& piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

}  // namespace

TEST(TextLayoutWrapping, PiecewiseLinesMatchTheWholeParagraphLayout)
{
    const QFont font = ui::systemFont(13);
    struct Case {
        const char* name;
        QString text;
    };
    const QList<Case> cases{
        {"run without blanks", QString(3000, QLatin1Char('m'))},
        {"words", repeated(QStringLiteral("wrapping words across lines "), 3000)},
        {"Chinese", repeated(QStringLiteral("科目一理论考试请按规定时间到达考场，"), 3000)},
        {"long address among words",
         repeated(QStringLiteral("see http://example.com/") + QString(700, QLatin1Char('a')) + QStringLiteral(" then "), 3000)},
        {"blanks in runs", repeated(QStringLiteral("a          b"), 3000)},
        {"pairs of surrogates", repeated(QStringLiteral("驾校🚗🚗x"), 3001)},
        {"paragraphs", repeated(QStringLiteral("第一段 words\n\n") + QString(900, QLatin1Char('w')) + "\n", 3000)},
    };
    for (const Case& c : cases) {
        for (const float width : {238.0f, 40.0f, 5000.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << " at width " << width);
            const QStringList lines = TextLayout::wrappedLines(c.text, font, width);
            EXPECT_EQ(lines, wholeParagraphLines(c.text, font, width));
            EXPECT_EQ(lines.join(QString()), QString(c.text).remove(QLatin1Char('\n'))) << "nothing lost or doubled";
        }
    }
}

TEST(TextLayoutWrapping, ShownTextIsCutToWhatAScreenHolds)
{
    const qsizetype most = TextLayout::kMaximumShownLength;
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const QString emoji = QStringLiteral("🚗");
    const QList<Case> cases{
        {"short", QStringLiteral("密码错误"), QStringLiteral("密码错误")},
        {"exactly the most", QString(most, QLatin1Char('m')), QString(most, QLatin1Char('m'))},
        {"one over", QString(most + 1, QLatin1Char('m')), QString(most, QLatin1Char('m')) + ellipsis},
        // A pair of surrogates across the cut is left out whole.
        {"pair across the cut", QString(most - 1, QLatin1Char('m')) + emoji,
         QString(most - 1, QLatin1Char('m')) + ellipsis},
        // Control characters are not shown (a line break stays, a tab is a blank), and do not
        // count towards the cut.
        {"controls", QStringLiteral("您的账号为:a\u0000b\u001b[31m\r\n\tc\u007f"), QStringLiteral("您的账号为:ab[31m\n c")},
        {"controls before the cut", QString(most, QChar(0x7)) + QString(most, QLatin1Char('m')),
         QString(most, QLatin1Char('m'))},
        // Nor are the direction controls, which would turn the text after them round.
        {"direction controls", QStringLiteral("\u202a甲\u202b乙\u202c丙\u202d丁\u202e戊\u2066己\u2067庚\u2068辛\u2069壬\u200f"),
         QStringLiteral("甲乙丙丁戊己庚辛壬\u200f")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::shownText(c.text), c.shown) << c.name;
}

// A kept height is measured on the first ask and again only when the text, the font or the
// width it is asked for differs; it always gives what a fresh measurement gives.
TEST(TextLayoutWrapping, KeptHeightMeasuresOnlyWhatChanged)
{
    const QFont small = ui::systemFont(12);
    const QFont large = ui::systemFont(16);
    const QString text = repeated(QStringLiteral("排队练车"), 60);
    struct Ask {
        QString text;
        QFont font;
        float width;
        bool measures;
    };
    const Ask asks[] = {
        {text, small, 236, true},   {text, small, 236, false}, {text, small, 120, true},
        {text, large, 120, true},   {text, large, 120, false}, {text + "。", large, 120, true},
        {QString(), large, 120, true}, {QString(), large, 120, false},
    };
    ui::KeptHeight kept;
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.text.size());
        const quint64 before = TextLayout::heightsMeasured();
        EXPECT_EQ(kept.heightFor(ask.text, ask.font, ask.width), TextLayout::heightForWidth(ask.text, ask.font, ask.width));
        EXPECT_EQ(TextLayout::heightsMeasured() - before, ask.measures ? 2u : 1u) << ask.width;
    }
}
