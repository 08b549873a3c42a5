/*
 * Builds avatar test inputs: a container around a zip of chosen entries, and descriptions as a
 * value map or as text records. The builders return plain bytes, so a description can become the
 * content of a zip entry that is then packed into a container.
 */
#include "support/AvatarPackageBytes.h"

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "support/ValueMapBytes.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

QByteArray AvatarPackageBytes(const std::vector<ZipEntry>& entries)
{
    const QByteArray zip = BuildZip(entries);
    StampThisBuild();
    return WithFixedStamps(WrittenBy(QStringLiteral("package.avt"), [&](const QString& path) {
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeAvatar);
        return writer.SetContent(zip) && writer.SaveFile();
    }));
}

QByteArray AvatarDescription(const QByteArray& recordBytes, unsigned int version)
{
    KqVariantMap record;
    KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(recordBytes.constData()),
                          size_t(recordBytes.size()));
    KqVariantMap map;
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(version));
    for (const auto& [key, value] : record.GetEntries())
        KqVariantMapInsert(map, key, value);
    return MapBytes(map);
}

QByteArray WrittenAvatarRecord()
{
    // The first file of that name wins; if the corpus has none, the caller gets an empty array,
    // not an error.
    for (const CorpusFile& file : CorpusOf(QStringLiteral("AvatarRecord")))
        if (file.name == QLatin1String("written.rec"))
            return file.build();
    return QByteArray();
}

QByteArray AvatarTextDescription(int version, const QByteArray& model)
{
    QByteArray text = "Version: " + QByteArray::number(version) + "|^^|";
    // The version gates add up: version 5 gets ExportOBJ, Measure and AvatarTape, but not
    // AvatarID, UseOldPose or bSavedInHDGarmentMode.
    if (version >= 6)
        text += "AvatarID: TestCapsules|^^|UseOldPose: 0|^^|";
    if (version >= 3)
        text += "ExportOBJ: 1|^^|";
    if (version >= 7)
        text += "bSavedInHDGarmentMode: 1|^^|";
    text += "Model: " + model + "|^^|";
    text += "ModelParameter: 10.0 0 0 1 2 0 0 0|^^|";
    // From version 7 the Property record has four numbers instead of three; the extra 1.5 comes
    // second, so the later values move one place.
    text += version >= 7 ? "Property: 2.5 1.5 0.7 0.04|^^|" : "Property: 2.5 0.7 0.04|^^|";
    text += "Size: NULL|^^|Pose: NULL|^^|ArrangementBV: NULL|^^|ArrangementPoint: NULL|^^|";
    text += "Accessory: 0 NULL|^^|Accessory: 1 NULL|^^|Accessory: 2 NULL|^^|";
    if (version >= 2)
        text += "Measure: NULL|^^|";
    if (version >= 5)
        text += "AvatarTape: NULL|^^|";
    return text;
}

} // namespace QuilvanixTest
