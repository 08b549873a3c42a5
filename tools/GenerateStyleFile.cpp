// Writes the style file that the program ships, data/Preferences/style.xml,
// from the display settings' field table, so that the file holds exactly the
// built-in defaults:
//
//     generate_style_file <path>           writes the file
//     generate_style_file --check <path>   exit status 1 when the file differs
#include <cstdio>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include "tools/StyleFileWriter.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: generate_style_file [--check] <path>\n");
        return 2;
    }
    const QString path = arguments.last();
    const QByteArray bytes = Quilvane::MakeDefaultStyleFile();
    if (check) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
            std::fprintf(stderr, "%s is not what generate_style_file writes; run it and commit the file\n",
                         qUtf8Printable(path));
            return 1;
        }
        return 0;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(path));
        return 1;
    }
    return 0;
}
