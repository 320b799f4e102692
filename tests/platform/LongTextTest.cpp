// Texts far longer than a label or a button can show: only their start is laid out, and what
// is drawn is what the whole text would give.
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"
#include "support/Harness.h"

#include <QImage>

using ui::TextLayout;

namespace {

QString repeated(const QString& piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

QImage drawn(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

struct Kind {
    const char* name;
    QString piece;
};
// Latin words, a run without blanks, Chinese, tabs, pairs of surrogates and combining marks.
const QList<Kind> kKinds{
    {"words", QStringLiteral("wrapping words across lines ")},
    {"no blanks", QStringLiteral("m")},
    {"Chinese", QStringLiteral("科目一理论考试请按规定时间到达考场，")},
    {"tabs", QStringLiteral("时间\t地点\t")},
    {"surrogates", QStringLiteral("驾校🚗🚗x")},
    {"combining marks", QStringLiteral("e\u0301a\u0300")},
};

}  // namespace

// The first lines of a text come out the same whether the rest is laid out or not; a text is
// measured to 100 lines at most.
TEST(LongText, OnlyTheLinesAskedForAreLaidOut)
{
    const QFont font = ui::systemFont(13);
    for (const Kind& kind : kKinds) {
        const QString text = repeated(kind.piece, 3000) + QStringLiteral("\n\n") + repeated(kind.piece, 500);
        const QStringList all = TextLayout::wrappedLines(text, font, 238);
        ASSERT_GT(all.size(), 12) << kind.name;
        for (const qsizetype first : {qsizetype(1), qsizetype(5), all.size() - 1, all.size(), all.size() + 3})
            EXPECT_EQ(TextLayout::wrappedLines(text, font, 238, first), all.mid(0, first)) << kind.name << " " << first;
    }
    // 500 short paragraphs and the empty one after the last break.
    const QString lines = QStringLiteral("一行\n").repeated(500);
    EXPECT_EQ(TextLayout::lineCount(lines, font, 238), 501);
    EXPECT_FLOAT_EQ(TextLayout::heightForWidth(lines, font, 238), 100 * TextLayout::lineHeight(font));
    EXPECT_FLOAT_EQ(TextLayout::heightForWidth(QStringLiteral("一行\n").repeated(99), font, 238),
                    100 * TextLayout::lineHeight(font));
    EXPECT_FLOAT_EQ(TextLayout::heightForWidth(QStringLiteral("一行\n").repeated(30), font, 238),
                    31 * TextLayout::lineHeight(font));
}

// Whether a line fits and where "…" cuts it depend on its start alone, and that start is a few
// lines' worth of characters however long the text.
TEST(LongText, TheStartOfALineDecidesWhatItShows)
{
    for (const Kind& kind : kKinds) {
        for (const qsizetype length : {qsizetype(20), qsizetype(300), qsizetype(5000)}) {
            for (const float width : {40.0f, 238.0f}) {
                SCOPED_TRACE(testing::Message() << kind.name << " of " << length << " at " << width);
                const QFont font = ui::systemFont(14);
                const QString line = repeated(kind.piece, length);
                const QString start = TextLayout::linePrefix(line, font, width);
                EXPECT_TRUE(line.startsWith(start));
                EXPECT_FALSE(start.isEmpty());
                EXPECT_FALSE(start.back().isHighSurrogate());
                EXPECT_LE(start.size(), kind.piece.contains('\t') ? 8192 : 1024);
                EXPECT_EQ(TextLayout::fitsOnLine(line, font, width), TextLayout::width(line, font) <= width);
                EXPECT_EQ(TextLayout::withEllipsis(start, font, width), TextLayout::withEllipsis(line, font, width));
            }
        }
    }
    // A line of characters without width is looked at up to 8,192 of them.
    const QString joiners(200000, QChar(0x200B));
    EXPECT_EQ(TextLayout::linePrefix(joiners, ui::systemFont(14), 100).size(), 8192);
}

// A label draws of a text of 200,000 characters what it draws of the text's start: the same
// lines, the last one cut with "…".
TEST(LongText, ALabelDrawsOfALongTextWhatItsStartGives)
{
    struct Shape {
        const char* name;
        int lines;
        ui::Rect frame;
        bool fits;  // the label shrinks its font to fit
    };
    const Shape shapes[] = {
        {"one line", 1, {0, 0, 238, 21}, false},   {"one line, shrinking", 1, {0, 0, 238, 21}, true},
        {"two lines", 2, {0, 0, 238, 40}, false},  {"a box of lines", 0, {0, 0, 280, 200}, false},
        {"one line of a tall box", 0, {0, 0, 280, 14}, false},
    };
    for (const Kind& kind : kKinds) {
        const QString whole = repeated(kind.piece, 200000);
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << shape.name);
            ui::Label label(shape.frame);
            label.setFont(ui::systemFont(14));
            label.setNumberOfLines(shape.lines);
            label.setAdjustsFontSizeToFitWidth(shape.fits);
            // More than the label can show: 40 lines of its width.
            ui::Label start(shape.frame);
            start.setFont(ui::systemFont(14));
            start.setNumberOfLines(shape.lines);
            start.setAdjustsFontSizeToFitWidth(shape.fits);
            start.setText(whole.left(1200));
            label.setText(whole);
            EXPECT_EQ(label.displayedFont(), start.displayedFont());
            EXPECT_EQ(drawn(label), drawn(start));
            // The text's height counts the lines it is measured to.
            if (shape.lines == 0) {
                EXPECT_FLOAT_EQ(label.textHeight(), 100 * TextLayout::lineHeight(label.font()));
            }
        }
    }
}

// A button's title too: a title of 200,000 characters is drawn as its start is.
TEST(LongText, AButtonDrawsOfALongTitleWhatItsStartGives)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString whole = repeated(kind.piece, 200000);
        ui::Button button(ui::Rect{0, 0, 120, 30});
        button.setTitleColor(Qt::black);
        button.setTitle(whole);
        ui::Button start(ui::Rect{0, 0, 120, 30});
        start.setTitleColor(Qt::black);
        start.setTitle(whole.left(1200));
        EXPECT_EQ(drawn(button), drawn(start));
    }
}
