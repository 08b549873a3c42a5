// The child program of the container tests that kill a save midway: it
// starts writing a container over the path it is given, says so on its
// standard output, and then waits to be killed.
//   kqfile_write_probe <path> handle   the header and part of the content
//                                      are written through the file handle,
//                                      then the probe stops before the close
//   kqfile_write_probe <path> path     a large path-access save runs while
//                                      the parent kills the probe
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "Source/Common/KqFile.h"

using namespace Quilvane;

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    QCoreApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (std::strcmp(argv[2], "handle") == 0) {
        KqFile writer(path, KQFILE_USING_FILEPOINTER, KqFileTypePose);
        FILE* stream = nullptr;
        if (!writer.GetContentFilePointer(&stream))
            return 3;
        const QByteArray records(1 << 20, 'r');
        if (std::fwrite(records.constData(), 1, static_cast<size_t>(records.size()), stream) !=
                static_cast<size_t>(records.size()) ||
            std::fflush(stream) != 0)
            return 4;
        std::fputs("written\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (std::strcmp(argv[2], "path") == 0) {
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeButton);
        if (!writer.SetContent(QByteArray(256 << 20, 'c')))
            return 3;
        std::fputs("saving\n", stdout);
        std::fflush(stdout);
        writer.SaveFile();
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    return 2;
}
