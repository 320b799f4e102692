#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace ui::scene {

// The lines of scene, view and style files, cut into words: "kind key=value key=\"quoted\" flag".
struct Token {
    QString key;    // the word before '=', or the bare word
    QString value;  // after '=' (unquoted)
    bool bare = true;
    bool quoted = false;  // the value was written in quotes: taken as it is, never as a style name
};

struct Line {
    int number = 0;
    int indent = 0;
    QString word;
    QList<Token> tokens;
    // For lines made from a template: "in template <Name> (<file>:<line>)", for messages.
    QString origin;
};

// Splits one line into its indentation, first word and tokens. False with *error set on
// a malformed line; true with an empty word for blank and comment lines.
bool tokenize(const QString& text, Line* line, QString* error);

// Names of outlets, actions, segues, classes, scenes, styles and templates: an ASCII letter or
// '_', then letters, digits and '_'.
bool isIdentifier(QStringView text);

// "$name" in a template's body, where an argument goes: each use from left to right, the '$'
// included in [start, end). A '$' not followed by a name is plain text.
struct ParameterUse {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringView name;
};
std::vector<ParameterUse> parameterUses(QStringView text);

}  // namespace ui::scene
