// Container files: written by the program (both access kinds), the older
// header versions 1 to 3 laid out by hand, and damaged headers.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>

#include <QImage>
#include <QMap>

#include "Source/Common/KqFile.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds container fixtures from two sources. The current files are written by KqFile, once
// through a path and once through a stream, and then passed through WithFixedStamps so that
// repeated builds can be compared byte for byte. Older headers are laid out from a ContainerFields
// record, and the damaged files overwrite or cut single places in the version 1 layout.
const QString kFolder = QStringLiteral("Container");

QImage Square(int size, QRgb colour)
{
    // A new QImage of a given size has undefined pixels, so the fill is needed for the bytes to be
    // the same each time.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A garment container with a thumbnail and a front preview, path access.
QByteArray CurrentGarment()
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(QStringLiteral("current.vadi"), [](const QString& path) {
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeVadi);
        // Thumbnail and preview differ in size and colour, so one cannot pass for the other. The
        // remaining two preview images are null.
        writer.SetThumbnail(Square(8, qRgb(200, 10, 10)));
        writer.SetPreviewImages(Square(6, qRgb(10, 200, 10)), QImage(), QImage());
        // The file is saved only if the content was accepted; otherwise WrittenBy gives empty
        // bytes.
        return writer.SetContent(QByteArray("garment content")) && writer.SaveFile();
    }));
}

// A fabric container with its information pairs, written through a file handle.
QByteArray CurrentFabric()
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(QStringLiteral("current.fab"), [](const QString& path) {
        KqFile writer(path, KQFILE_USING_FILEPOINTER, KqFileTypeFabric);
        // QMap keeps its keys sorted, so "Thickness" comes before "Type" whatever the order of
        // insertion.
        QMap<QString, QString> info;
        info.insert(QStringLiteral("Type"), QStringLiteral("Woven"));
        info.insert(QStringLiteral("Thickness"), QStringLiteral("0.7 mm"));
        writer.SetFabricInfo(info);
        FILE* stream = nullptr;
        if (!writer.GetContentFilePointer(&stream))
            return false;
        const QByteArray content("fabric body");
        // The body goes through the stream first and its size is recorded after it. A short write
        // makes the callback false, and WrittenBy then discards the file.
        return std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), stream) ==
                   static_cast<size_t>(content.size()) &&
               writer.WriteContentSizeAndClose(stream);
    }));
}

// Versions 1 and 2 differ only in the version number here; from version 3 on, the record also gets
// a file type and fabric pairs.
ContainerFields OldHeader(uint32_t version)
{
    ContainerFields f;
    f.version = version;
    f.content = QByteArrayLiteral("motion");
    if (version >= 3) {
        f.type = KqFileTypeFabric;
        f.fabricInfo = {{"Type", "Knit"}, {"Weight", "180 g/m2"}};
    }
    return f;
}

} // namespace

std::vector<CorpusFile> ContainerCorpus()
{
    // The false signature is exactly 16 characters and replaces the first 16 bytes, so all later
    // fields keep their offsets. The other header damage changes one 32-bit field at a time. In
    // the last file the content size becomes 1000 although the content, "motion", is 6 bytes long.
    return {
        {kFolder, QStringLiteral("current.vadi"), CurrentGarment},
        {kFolder, QStringLiteral("current.fab"), CurrentFabric},
        {kFolder, QStringLiteral("header-v1.mtn"), [] { return ContainerBytes(OldHeader(1)); }},
        {kFolder, QStringLiteral("header-v2.mtn"), [] { return ContainerBytes(OldHeader(2)); }},
        {kFolder, QStringLiteral("header-v3.fab"), [] { return ContainerBytes(OldHeader(3)); }},
        {kFolder, QStringLiteral("unknown-signature.mtn"),
         [] { return QByteArray("NOT A CONTAINER!") + ContainerBytes(OldHeader(1)).mid(16); }},
        {kFolder, QStringLiteral("cut-in-header.mtn"), [] { return ContainerBytes(OldHeader(1)).left(60); }},
        {kFolder, QStringLiteral("header-size-beyond-file.mtn"),
         [] { return WithU32At(ContainerBytes(OldHeader(1)), kContainerHeaderSizeOffset, 0x7FFFFFF0u); }},
        {kFolder, QStringLiteral("creator-name-too-long.mtn"),
         [] { return WithU32At(ContainerBytes(OldHeader(1)), kContainerCreatorNameOffset, 200); }},
        // The header reads; the content it names does not lie in the file.
        {kFolder, QStringLiteral("content-beyond-file.mtn"),
         [] { return WithU32At(ContainerBytes(OldHeader(1)), kContainerContentSizeOffset, 1000); }},
    };
}

} // namespace QuilvanixTest
