// Writes the swatch palette that the program ships into the data folder,
// Palette/Default_Palette.aco, with the program's own swatch-file writer:
//
//     make_default_palette <data folder>           writes the file
//     make_default_palette --check <data folder>   exit status 1 when the file differs
#include <cstdio>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include "tools/DefaultPalette.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: make_default_palette [--check] <data folder>\n");
        return 2;
    }
    const QString path = QDir(arguments.last()).filePath(Quilvane::kDefaultPalettePath);
    const QByteArray bytes = Quilvane::DefaultPaletteBytes();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "the default palette has more colours than a swatch file holds\n");
        return 1;
    }
    if (check) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
            std::fprintf(stderr, "%s is not what make_default_palette writes; run it and commit the file\n",
                         qUtf8Printable(path));
            return 1;
        }
        return 0;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(path));
        return 1;
    }
    return 0;
}
