#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>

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

// Names of outlets, actions, segues, classes, scenes, styles and templates.
const QRegularExpression& identifierPattern();

}  // namespace ui::scene
