#pragma once
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneSyntax.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class StyleSheet;

// Reads the text of one scene or view file into a SceneFile, checking everything a file
// alone can show; the first problem stops it, as "<path>:<line>: <what>".
class SceneReader {
public:
    // styles: the named colours, fonts and templates the file may use.
    SceneReader(const QString& path, SceneFile::Kind kind, const StyleSheet* styles)
        : path_(path), kind_(kind), styles_(styles)
    {
    }

    std::shared_ptr<const SceneFile> read(const QString& text, QString* error);

private:
    bool fail(int line, const QString& message)
    {
        error_ = line > 0 ? QStringLiteral("%1:%2: %3").arg(path_).arg(line).arg(message)
                          : QStringLiteral("%1: %2").arg(path_, message);
        return false;
    }
    bool fail(const scene::Line& line, const QString& message)
    {
        return fail(line.number, line.origin.isEmpty() ? message : line.origin + QStringLiteral(": ") + message);
    }
    // The file's lines, templates expanded in place of the lines that include them.
    bool readLines(const QString& text, std::vector<scene::Line>* out);
    bool expand(const scene::Line& include, int depth, std::vector<scene::Line>* out);
    bool readHeaderLine(const scene::Line& line, bool navigation);
    bool readSegueLine(const scene::Line& line);
    bool readElement(const scene::Line& line, SceneFile::Element* element);
    bool finish();

    QString path_;
    SceneFile::Kind kind_;
    const StyleSheet* styles_;
    QString error_;
    std::shared_ptr<SceneFile> file_;
    int sceneLine_ = 0;
    int navigationLine_ = 0;
    QList<std::pair<QString, int>> segueUses_;
};

}  // namespace ui
