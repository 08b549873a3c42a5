// Trim files: one written by the trim writer, the same record in a
// container of the first header version, and damaged packages (entries in a
// folder or leaving it, a record that does not parse, no container at all).
// The records carry the element IDs of the run and the writer's zip its
// dates, so no file here is compared with a fresh build.

#include "support/corpora/CorpusCatalogue.h"

#include <memory>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/ObjLoader.h"
#include "support/ZipBuilder.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("trm");

// A buckle: a box of 30 × 12 × 4 mm.
std::unique_ptr<TrimObject> Buckle()
{
    QByteArray text;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("v %1 %2 %3\n").arg(i & 1 ? 30 : 0).arg(i & 2 ? 12 : 0).arg(i & 4 ? 4 : 0).toUtf8();
    text += "f 1 2 4\nf 1 4 3\nf 5 7 8\nf 5 8 6\nf 1 5 6\nf 1 6 2\n"
            "f 3 4 8\nf 3 8 7\nf 1 3 7\nf 1 7 5\nf 2 6 8\nf 2 8 4\n";
    ObjLoader loader;
    if (!loader.ReadText(text))
        return nullptr;
    auto trim = std::make_unique<TrimObject>(loader);
    trim->SetTrimName(QStringLiteral("Buckle"));
    return trim;
}

QByteArray Record()
{
    std::unique_ptr<TrimObject> trim = Buckle();
    if (trim == nullptr)
        return QByteArray();
    KqVariantMap map;
    trim->Save(map, true);
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray Written()
{
    StampThisBuild();
    std::unique_ptr<TrimObject> trim = Buckle();
    return WrittenBy(QStringLiteral("Buckle.trm"), [&](const QString& path) {
        QString error;
        return trim != nullptr && WriteTrimFile(*trim, path, error);
    });
}

// The entries zipped as the content of a trim container of the first header
// version.
QByteArray Package(const std::vector<ZipEntry>& entries)
{
    ContainerFields fields;
    fields.type = KqFileTypeTrim;
    fields.version = 1;
    fields.content = BuildZip(entries);
    return ContainerBytes(fields);
}

} // namespace

std::vector<CorpusFile> TrimFileCorpus()
{
    return {
        {kFolder, QStringLiteral("Buckle.trm"), Written, false},
        {kFolder, QStringLiteral("header-v1.trm"), [] { return Package({MakeZipEntry("Buckle.brn", Record())}); },
         false},
        {kFolder, QStringLiteral("entry-in-folder.trm"),
         [] { return Package({MakeZipEntry("textures/Buckle.brn", Record())}); }, false},
        {kFolder, QStringLiteral("entry-leaving-folder.trm"),
         [] { return Package({MakeZipEntry("../Buckle.brn", Record())}); }, false},
        {kFolder, QStringLiteral("record-cut.trm"),
         [] { return Package({MakeZipEntry("Buckle.brn", Record().chopped(9))}); }, false},
        {kFolder, QStringLiteral("no-record.trm"), [] { return Package({MakeZipEntry("Buckle.png", "not a png")}); }},
        {kFolder, QStringLiteral("noise.trm"), [] { return QByteArray(300, '\x42'); }},
    };
}

} // namespace QuilvanixTest
