// Writes the zipper slider and puller packages that the program ships into
// the data folder (Preset/Zipper/Slider_01.zsd and Puller_01.zpl):
//
//     make_zipper_presets <data folder>           writes the files
//     make_zipper_presets --check <data folder>   exit status 1 when a file differs
#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include "Source/Cloth/Trim/ZipperSliderFile.h"
#include "tools/ZipperPresets.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: make_zipper_presets [--check] <data folder>\n");
        return 2;
    }
    struct File {
        const char* path;
        int kind;
        QByteArray archive;
    };
    const File files[] = {
        {Quilvane::kDefaultSliderPackagePath, Quilvane::ZipperSliderFile::kSliderFileKind,
         Quilvane::DefaultSliderArchive()},
        {Quilvane::kDefaultPullerPackagePath, Quilvane::ZipperSliderFile::kPullerFileKind,
         Quilvane::DefaultPullerArchive()},
    };
    int status = 0;
    for (const File& file : files) {
        const QString path = QDir(arguments.last()).filePath(QLatin1String(file.path));
        if (file.archive.isEmpty()) {
            std::fprintf(stderr, "%s could not be made\n", file.path);
            return 1;
        }
        // A package that holds the archive already stays as it is.
        if (Quilvane::ReadPackageArchive(path, file.kind) == file.archive)
            continue;
        if (check) {
            std::fprintf(stderr, "%s is not what make_zipper_presets writes; run it and commit the file\n",
                         qUtf8Printable(path));
            status = 1;
        } else if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
                   !Quilvane::WritePackage(path, file.kind, file.archive)) {
            std::fprintf(stderr, "%s not written\n", qUtf8Printable(path));
            status = 1;
        }
    }
    return status;
}
