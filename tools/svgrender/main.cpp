// svgrender: draws one SVG picture into a PNG or JPG file.
//
//   svgrender input.svg output.png|output.jpg width
//
// The height follows the picture's view box, so only the width is given. PNG keeps a
// transparent background; JPG has no alpha and is drawn on white. A warning from the SVG
// renderer (a reference it cannot resolve, a malformed attribute) fails the run, so a picture
// that would come out incomplete never reaches the application's resources.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool g_rendererComplained = false;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromRenderer = context.category && qstrncmp(context.category, "qt.svg", 6) == 0;
    if (fromRenderer && type != QtDebugMsg && type != QtInfoMsg)
        g_rendererComplained = true;
    std::fprintf(stderr, "svgrender: %s%s%s\n", context.category ? context.category : "",
                 context.category ? ": " : "", qPrintable(message));
}

int fail(const QString& message)
{
    std::fprintf(stderr, "svgrender: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(messageHandler);

    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: svgrender input.svg output.(png|jpg) width"));
    const QString input = args.at(1);
    const QString output = args.at(2);
    bool widthOk = false;
    const int width = args.at(3).toInt(&widthOk);
    if (!widthOk || width <= 0 || width > 8192)
        return fail(QStringLiteral("bad width \"%1\"").arg(args.at(3)));

    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool jpg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    if (!jpg && suffix != QLatin1String("png"))
        return fail(QStringLiteral("output must end in .png or .jpg: %1").arg(output));

    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(input));
    QRectF box = renderer.viewBoxF();
    if (box.isEmpty())
        box = QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize()));
    if (box.isEmpty())
        return fail(QStringLiteral("%1 has no size").arg(input));
    const int height = qMax(1, qRound(width * box.height() / box.width()));

    QImage image(width, height, jpg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(jpg ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (g_rendererComplained)
        return fail(QStringLiteral("%1 uses something the renderer cannot draw").arg(input));

    // Write beside the target and move it into place, so an interrupted run leaves no
    // half-written picture that looks up to date.
    const QString temp = output + QStringLiteral(".part");
    QImageWriter writer(temp, jpg ? "jpg" : "png");
    if (jpg)
        writer.setQuality(90);
    if (!writer.write(image)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
    }
    QFile::remove(output);
    if (!QFile::rename(temp, output)) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot move %1 into place").arg(output));
    }
    return 0;
}
