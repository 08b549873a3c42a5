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
#include "support/BoxTrim.h"
#include "support/ZipBuilder.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("trm");

QByteArray Record()
{
    std::unique_ptr<TrimObject> trim = BuckleTrim();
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
    std::unique_ptr<TrimObject> trim = BuckleTrim();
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
