#pragma once
#include "platform/scenes/SceneSyntax.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace ui {

// Named colours, named fonts and templates for scene and view files, and the colours and
// fonts for code that draws by hand. Read from styles/*.styles under the bundle's roots; the
// format is described in resources/storyboard/README.md:
//
//   color bar=#1E88E5 barPressed=#1565C0
//   font barTitle=18,bold
//   template TitleBar title action=""
//     view frame=0,20,320,44 background=@bar
//       label frame=50,0,220,44 text=$title font=@barTitle
//
// A scene writes "background=@bar" for a named colour or font and "include TitleBar title=..."
// for the elements of a template; code asks StyleSheet::main()->color("bar").
class StyleSheet {
public:
    struct Template {
        QString name;
        QString path;
        int line = 0;
        QStringList parameters;            // in the order written
        QHash<QString, QString> defaults;  // the parameters that have one
        // The lines of the body, indentation relative to the template's own elements, style
        // names already resolved; "$parameter" stands where an argument goes.
        QList<scene::Line> body;
    };

    // The bundle's sheet: every styles/*.styles under the bundle's roots (the first root wins
    // for a file name), read in file-name order as one sheet, so later files use the names
    // of earlier ones. Read once. Never null: when a file is broken the sheet is empty and
    // mainError() says "<file>:<line>: <what>" (also written with qWarning).
    static std::shared_ptr<const StyleSheet> main();
    static QString mainError();
    // Forgets the bundle's sheet (for tests that write style files).
    static void clearCache();

    // Reads the text as one more file of the sheet after base (names of base may be used
    // and not defined again). nullptr and "<path>:<line>: <what>" in *error when it can't.
    static std::shared_ptr<const StyleSheet> parse(const QString& text, const QString& path, QString* error,
                                                   const StyleSheet* base = nullptr);

    bool hasColor(const QString& name) const { return colors_.contains(name); }
    bool hasFont(const QString& name) const { return fonts_.contains(name); }
    // The named colour or font; for an unknown name a warning, and an invalid colour or the
    // default font.
    QColor color(const QString& name) const;
    QFont font(const QString& name) const;
    const Template* findTemplate(const QString& name) const;
    // The names of the colours and of the fonts, sorted.
    QStringList colorNames() const;
    QStringList fontNames() const;
    // On the bundle's sheet when a file of it did not load: that file's error.
    QString loadError() const { return loadError_; }

    // Replaces style names in the value of a token written without quotes: every
    // comma-separated part "@name" becomes the text of the named colour or font
    // ("border=1,@line"). False with *error naming an unknown name.
    bool resolve(scene::Token* token, QString* error) const;

private:
    StyleSheet() = default;
    struct Named {
        QString text;  // as written in the file, e.g. "#1E88E5" or "18,bold"
        QString where;  // "<path>:<line>"
    };
    QHash<QString, Named> values_;  // colours and fonts share one set of names
    QHash<QString, QColor> colors_;
    QHash<QString, QFont> fonts_;
    QHash<QString, Template> templates_;
    QString loadError_;  // set on the bundle's sheet when a file did not load
    friend class StyleSheetReader;
};

}  // namespace ui
