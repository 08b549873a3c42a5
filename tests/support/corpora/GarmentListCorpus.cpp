// The fabric, topstitch and puckering lists of a garment record, as files of
// one value map: written by the Library's list writers, with the older keys
// of earlier records, and with items the readers must pass over.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/GarmentListRecord.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("GarmentList");

QByteArray AsByteArray(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray RecordBytes(const KqVariantArray& fabrics, const KqVariantArray& topStitches,
                       const KqVariantArray& puckerings)
{
    std::vector<uint8_t> bytes;
    if (!GarmentListRecordBytes(fabrics, topStitches, puckerings, bytes))
        return QByteArray();
    return AsByteArray(bytes);
}

void AddFabric(const char* name, float stretch)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    fabric->SetUsed(true);
    PatternPhysicalProperty physical;
    physical.qsPhysicalPropertyName = QString::fromLatin1(name) + QStringLiteral(" physical");
    physical.fSuK = stretch;
    fabric->AssignPhysicalProperty(physical);
    Library::GetInstance()->AddFabric(fabric, false, false);
}

// A document of two fabrics, a topstitch style and a puckering style beside
// the defaults, written by the list writers.
QByteArray Written()
{
    Library* library = Library::GetInstance();
    AddFabric("Denim", 150000.0f);
    AddFabric("Lining", 250000.0f);

    auto topStitches = std::make_unique<TopStitchStylePropertyLibrary>(true);
    topStitches->push_back(topStitches->CreateNew());
    auto* twin = new TopStitchStyleProperty(QStringLiteral("Twin Needle"));
    twin->SetSameMaterial(true);
    twin->SetStitchObject(false);
    twin->SetUsed(true);
    topStitches->push_back(twin);
    library->SetTopStitchStore(std::move(topStitches));
    library->RebuildListedTopStitchStyles();

    auto puckerings = std::make_unique<PuckeringPropertyLibrary>(true);
    puckerings->push_back(puckerings->CreateNew());
    auto* gathered = new PuckeringProperty(QStringLiteral("Gathered"));
    gathered->SetIntensity(-4);
    gathered->SetHeight(7.5f);
    gathered->SetDensity(80);
    gathered->SetUsed(true);
    puckerings->push_back(gathered);
    library->SetPuckeringStore(std::move(puckerings));
    library->RebuildListedPuckeringStyles();

    std::vector<uint8_t> bytes;
    if (!LibraryGarmentListRecordBytes(bytes))
        return QByteArray();
    return AsByteArray(bytes);
}

KqVariantArray One(const KqVariantMap& map)
{
    return KqVariantArray{KqVariantFromMap(map)};
}

// Earlier records: the topstitch flags under their older keys, the
// puckering height in whole millimetres and the older density.
QByteArray OlderKeys()
{
    KqVariantMap topStitch;
    SetValueMapString(topStitch, "qsName", QStringLiteral("Older"));
    KqVariantMapInsert(topStitch, "bApplyTransformationToAllTopstitches", KqVariantFromBool(true));
    KqVariantMapInsert(topStitch, "bApplyMaterialToAllTopstitches", KqVariantFromBool(true));
    KqVariantMap puckering;
    SetValueMapString(puckering, "qsName", QStringLiteral("Older"));
    KqVariantMapInsert(puckering, "iHeight", KqVariantFromInt(7));
    KqVariantMapInsert(puckering, "fHeight", KqVariantFromFloat(2.5f));
    KqVariantMapInsert(puckering, "iDensity", KqVariantFromInt(20));
    KqVariantMapInsert(puckering, "iIntensity", KqVariantFromInt(5));
    return RecordBytes({}, One(topStitch), One(puckering));
}

// Items of the wrong kind and values that are not numbers.
QByteArray BadItems()
{
    KqVariantMap puckering;
    SetValueMapString(puckering, "qsName", QStringLiteral("Odd"));
    KqVariantMapInsert(puckering, "fHeight", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMapInsert(puckering, "iIntensity", KqVariantFromInt(0));
    return RecordBytes({KqVariantFromInt(3), KqVariantFromInt(4)}, {KqVariantFromString("not a map")}, One(puckering));
}

} // namespace

std::vector<CorpusFile> GarmentListCorpus()
{
    return {
        {kFolder, QStringLiteral("written.rec"), Written},
        {kFolder, QStringLiteral("older-keys.rec"), OlderKeys},
        {kFolder, QStringLiteral("bad-items.rec"), BadItems},
    };
}

} // namespace QuilvanixTest
