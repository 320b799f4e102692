// stylenames: writes the header that names the style sheet's colours and fonts for code.
//
//   stylenames output.h sheet.styles...
//
// The files are read as the application reads its sheet (in file-name order, a later file
// using the names of an earlier one), by the same reader, so a sheet that would not load
// fails the build here already. Each named colour becomes a function Style::<name>() giving
// a QColor, each named font one giving a QFont; both ask the application's sheet at run time,
// as the scenes do. Code that names a colour the sheet lacks does not compile.
//
// The header is written only when its text changes, so editing a template or a comment of
// the sheet rebuilds nothing.
#include "platform/scenes/StyleSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Names that cannot be a C++ function's name.
bool isKeyword(const QString& name)
{
    static const QSet<QString> keywords = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
        "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
        "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
        "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
        "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
        "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq"};
    return keywords.contains(name);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "stylenames: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);  // fonts need it
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: stylenames output.h sheet.styles..."));
    const QString output = args.at(1);
    QStringList files = args.mid(2);
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });

    std::shared_ptr<const ui::StyleSheet> sheet;
    QStringList sources;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: cannot read the file (%2)").arg(path, file.errorString()));
        QString error;
        std::shared_ptr<const ui::StyleSheet> next =
            ui::StyleSheet::parse(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName(), &error, sheet.get());
        if (!next)
            return fail(error);
        sheet = next;
        sources << QFileInfo(path).fileName();
    }

    QString text;
    text += QStringLiteral("// The style sheet's names for code, written by tools/stylenames from %1: edit the\n"
                           "// sheet, not this file. Style::primary() is the colour a scene writes @primary.\n")
                .arg(sources.join(QStringLiteral(", ")));
    text += QStringLiteral("#pragma once\n#include \"platform/scenes/StyleSheet.h\"\n\nnamespace Style {\n\n");
    // One function a name: the value as a comment, then the look-up by the name.
    auto write = [&text](const char* kind, const char* type, const char* getter, const QString& name,
                         const QString& value) {
        if (isKeyword(name))
            return fail(QStringLiteral("the %1 name '%2' is a C++ keyword").arg(QLatin1String(kind), name));
        text += QStringLiteral("// %1\ninline %2 %3() { return ui::StyleSheet::main()->%4(QStringLiteral(\"%3\")); }\n")
                    .arg(value, QLatin1String(type), name, QLatin1String(getter));
        return 0;
    };
    for (const QString& name : sheet->colorNames()) {
        // As the sheet writes it: #RRGGBB, or #RRGGBBAA when not opaque.
        const QColor c = sheet->color(name);
        QString value = c.name(QColor::HexRgb).toUpper();
        if (c.alpha() != 255)
            value += QStringLiteral("%1").arg(c.alpha(), 2, 16, QLatin1Char('0')).toUpper();
        if (write("colour", "QColor", "color", name, value))
            return 1;
    }
    text += QStringLiteral("\n");
    for (const QString& name : sheet->fontNames()) {
        const QFont f = sheet->font(name);
        const QString value = QString::number(f.pixelSize()) + (f.bold() ? QStringLiteral(",bold") : QString());
        if (write("font", "QFont", "font", name, value))
            return 1;
    }
    text += QStringLiteral("\n}  // namespace Style\n");

    const QByteArray bytes = text.toUtf8();
    QFile old(output);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return 0;
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(QStringLiteral("%1: cannot write the file (%2)").arg(output, out.errorString()));
    return 0;
}
