#pragma once
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneSyntax.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace ui {

// Reads the text of one scene or view file into a SceneFile, checking everything a file
// alone can show; the first problem stops it, as "<path>:<line>: <what>".
class SceneReader {
public:
    SceneReader(const QString& path, SceneFile::Kind kind) : path_(path), kind_(kind) {}

    std::shared_ptr<const SceneFile> read(const QString& text, QString* error);

private:
    bool fail(int line, const QString& message)
    {
        error_ = line > 0 ? QStringLiteral("%1:%2: %3").arg(path_).arg(line).arg(message)
                          : QStringLiteral("%1: %2").arg(path_, message);
        return false;
    }
    bool readHeaderLine(const scene::Line& line, bool navigation);
    bool readSegueLine(const scene::Line& line);
    bool readElement(const scene::Line& line, SceneFile::Element* element);
    bool finish();

    QString path_;
    SceneFile::Kind kind_;
    QString error_;
    std::shared_ptr<SceneFile> file_;
    int sceneLine_ = 0;
    int navigationLine_ = 0;
    QList<std::pair<QString, int>> segueUses_;
};

}  // namespace ui
