// Writes the default documents that the program ships into the data folder:
// the default avatar (its record and its idle motion) and the scene's
// environment images and 3D window background.
//
//     make_default_avatar <data folder>           writes the files
//     make_default_avatar --check <data folder>   exit status 1 when a file differs
#include <cstdio>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "tools/MakeDefaultAvatarFiles.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: make_default_avatar [--check] <data folder>\n");
        return 2;
    }
    QString folder = arguments.last();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const bool ok = check ? Quilvane::CheckDefaultAssets(folder) : Quilvane::WriteDefaultAssets(folder);
    return ok ? 0 : 1;
}
