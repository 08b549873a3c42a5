// Opens arbitrary bytes as a container file with both access kinds: header
// parse, content read, images and the content stream. Whatever the header
// claims, nothing may be read outside the file, and content that reads must
// lie inside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Common/KqFile.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void ReadImages(KqFile& file)
{
    QImage image;
    file.GetThumbnail(image);
    file.GetFabricThumbnail(image);
    file.GetPreviewFrontImage(image);
    file.GetPreviewLeftImage(image);
    file.GetPreviewBackImage(image);
    file.GetPreviewTopstitchFrontImage(image);
    file.GetPreviewTopstitchBackImage(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("input.bin"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    for (int via : {KQFILE_USING_FILEPATH, KQFILE_USING_FILEPOINTER}) {
        KqFile file(path, via, KqFileTypeUnknown, QStringLiteral("r"));
        if (!file.IsHeaderValid())
            continue;
        Check(file.GetType() >= 0 && file.GetType() < KqFileTypeCount);
        Check(KqFile::kHeaderOffset + static_cast<uint64_t>(file.GetHeaderSize()) <= size);
        QByteArray content;
        if (file.ReadContent(content)) {
            Check(content.size() == static_cast<qsizetype>(file.GetContentSize()));
            Check(static_cast<uint64_t>(file.GetContentOffset()) + file.GetContentSize() <= size);
            QByteArray again;
            Check(file.ReadContent(again) && again == content);
        }
        ReadImages(file);
        FILE* stream = nullptr;
        if (via == KQFILE_USING_FILEPOINTER && file.GetContentFilePointer(&stream)) {
            char buffer[64];
            while (std::fread(buffer, 1, sizeof buffer, stream) == sizeof buffer) {}
        }
    }
    return 0;
}
