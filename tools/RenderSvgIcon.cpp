// Draws an SVG image into square PNG files of the given sizes, for the icon
// theme: render_svg_icon <image.svg> <out folder> <size>... writes
// <out folder>/<size>x<size>/<image name>.png.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Loads the SVG once and draws it anew at each size, in argument order, so no PNG is scaled from
// another. The first bad size or failed write ends the run, leaving earlier PNGs in place. Exit
// status 2 means bad arguments, 1 an unusable image or failed write.
int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: render_svg_icon <image.svg> <out folder> <size>...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg_icon: %s is not an SVG image\n", qUtf8Printable(arguments.at(1)));
        return 1;
    }
    // Drops only the last suffix: a.b.svg becomes a.b.png.
    const QString name = QFileInfo(arguments.at(1)).completeBaseName() + QStringLiteral(".png");
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        bool isNumber = false;
        const int size = arguments.at(i).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 4096) {
            std::fprintf(stderr, "render_svg_icon: %s is not a size\n", qUtf8Printable(arguments.at(i)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the drawing leaves
        // gaps.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        // One arg() call fills both %1 marks: 48 gives /48x48.
        const QString folder = arguments.at(2) + QStringLiteral("/%1x%1").arg(size);
        const QString path = folder + QLatin1Char('/') + name;
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render_svg_icon: %s could not be written\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}
