#include "platform/scenes/SceneSyntax.h"

namespace ui::scene {

namespace {

bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           c == QLatin1Char(':');
}

}  // namespace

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
                token.quoted = true;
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

namespace {
// Plain scans rather than regular expressions: scenes are read at launch, before the first
// frame.
bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}
}  // namespace

bool isIdentifier(QStringView text)
{
    if (text.isEmpty() || !isNameStart(text.front()))
        return false;
    for (const QChar c : text)
        if (!isNamePart(c))
            return false;
    return true;
}

std::vector<ParameterUse> parameterUses(QStringView text)
{
    std::vector<ParameterUse> uses;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'$' || !isNameStart(text[at + 1]))
            continue;
        qsizetype end = at + 2;
        while (end < text.size() && isNamePart(text[end]))
            ++end;
        uses.push_back(ParameterUse{at, end, text.mid(at + 1, end - at - 1)});
        at = end - 1;
    }
    return uses;
}

}  // namespace ui::scene
