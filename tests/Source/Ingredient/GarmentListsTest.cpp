#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <QImage>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/GarmentListRecord.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class CountingMainFrame : public MainFrameBase {
public:
    void RebuildFabricList(bool) override { ++fabricLists; }
    void RebuildTopStitchStyleList() override { ++topStitchLists; }
    void RebuildPuckeringStyleList() override { ++puckeringLists; }
    int fabricLists = 0;
    int topStitchLists = 0;
    int puckeringLists = 0;
};

std::shared_ptr<Fabric> AddFabric(const char* name, bool used, bool listed = true)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    fabric->SetUsed(used);
    fabric->SetListed(listed);
    Library::GetInstance()->AddFabric(fabric, false, false);
    return fabric;
}

// A style store with a default entry, as a fresh document has, plus the
// given styles; the listed views follow.
void FillStyles(const std::vector<TopStitchStyleProperty*>& topStitches,
                const std::vector<PuckeringProperty*>& puckerings)
{
    Library* library = Library::GetInstance();
    auto topStitchStore = std::make_unique<TopStitchStylePropertyLibrary>(true);
    topStitchStore->push_back(topStitchStore->CreateNew());
    for (TopStitchStyleProperty* style : topStitches)
        topStitchStore->push_back(style);
    library->SetTopStitchStore(std::move(topStitchStore));
    library->RebuildListedTopStitchStyles();

    auto puckeringStore = std::make_unique<PuckeringPropertyLibrary>(true);
    puckeringStore->push_back(puckeringStore->CreateNew());
    for (PuckeringProperty* style : puckerings)
        puckeringStore->push_back(style);
    library->SetPuckeringStore(std::move(puckeringStore));
    library->RebuildListedPuckeringStyles();
}

// The three lists of a garment record, through its byte form as a file
// would carry them.
std::vector<uint8_t> WriteGarmentLists()
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(QuilvanixTest::LibraryGarmentListRecordBytes(bytes));
    return bytes;
}

KqVariantArray ListOf(const std::vector<uint8_t>& bytes, const char* key)
{
    KqVariantMap record;
    EXPECT_TRUE(KqVariantMapFromByteVector(record, bytes));
    KqVariantArray list;
    KqVariantMapGetList(record, key, list);
    return list;
}

QStringList Names(const std::vector<Element*>& items)
{
    QStringList names;
    for (const Element* item : items)
        names << item->GetName();
    return names;
}

template <class Style>
QStringList ListedNames(const ElementPointerLibrary<Style>& listed)
{
    QStringList names;
    for (const Style* style : listed)
        names << style->GetName();
    return names;
}

KqVariantArray OneRecord(const KqVariantMap& map)
{
    return KqVariantArray{KqVariantFromMap(map)};
}

} // namespace

TEST(GarmentLists, ADocumentsFabricsAndStylesComeBackInAFreshLibrary)
{
    AddFabric("Denim", true);
    AddFabric("Unused", false);
    AddFabric("Hidden", true, false);
    auto lining = AddFabric("Lining", true);
    PatternPhysicalProperty stiff;
    stiff.qsPhysicalPropertyName = QStringLiteral("Stiff");
    stiff.fSuK = 250000.0f;
    lining->AssignPhysicalProperty(stiff);

    auto* topStitch = new TopStitchStyleProperty(QStringLiteral("Twin Needle"));
    topStitch->SetSameMaterial(true);
    topStitch->SetStitchObject(false);
    topStitch->SetUsed(true);
    auto* idle = new TopStitchStyleProperty(QStringLiteral("Idle"));
    auto* puckering = new PuckeringProperty(QStringLiteral("Gathered"));
    puckering->SetIntensity(-4);
    puckering->SetHeight(7.5f);
    puckering->SetDensity(80);
    puckering->SetLockAspectRatio(true);
    puckering->SetStitchDistance(2.5f);
    puckering->SetUsed(true);
    FillStyles({topStitch, idle}, {puckering});
    const PuckeringProperty written = *puckering;

    const std::vector<uint8_t> bytes = WriteGarmentLists();
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetFabricsBeingWritten().size(), 2u);
    EXPECT_EQ(library->GetFabricsBeingWritten()[1], lining);
    Library::DestroyInstance();

    library = Library::GetInstance();
    FabricLibrary fabrics;
    int firstIndex = -1;
    library->LoadFabricList(ListOf(bytes, "listFabric"), QString(), 1000, fabrics, false, firstIndex);
    std::vector<TopStitchStyleProperty*> topStitches;
    library->LoadTopStitchStyleList(ListOf(bytes, "listTopStitchStyleProperty"), QString(), 1000, topStitches, false);
    std::vector<PuckeringProperty*> puckerings;
    library->LoadPuckeringStyleList(ListOf(bytes, "listPuckeringProperty"), QString(), 1000, puckerings, false);

    EXPECT_EQ(firstIndex, 0);
    ASSERT_EQ(library->GetFabricCount(), 2);
    EXPECT_EQ(library->GetFabric(0)->GetFabricName(), "Denim");
    EXPECT_EQ(library->GetFabric(1)->GetFabricName(), "Lining");
    EXPECT_EQ(library->GetFabric(1)->GetPhysicalProperty().qsPhysicalPropertyName, "Stiff");
    EXPECT_EQ(library->GetFabric(1)->GetPhysicalProperty().fSuK, 250000.0f);
    EXPECT_EQ(library->GetListedFabrics().size(), 2u);
    EXPECT_EQ(library->GetCurrentFabric(), fabrics[1]);

    // Headless, every record's style follows the document's default.
    ASSERT_EQ(topStitches.size(), 1u);
    EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()), QStringList({"Default Topstitch", "Twin Needle"}));
    EXPECT_TRUE(topStitches[0]->UsesSameMaterial());
    EXPECT_FALSE(topStitches[0]->IsStitchObject());
    EXPECT_EQ(library->GetTopStitchIndexBase(), 1);
    ASSERT_EQ(puckerings.size(), 1u);
    EXPECT_EQ(puckerings[0]->GetName(), "Gathered");
    EXPECT_TRUE(*puckerings[0] == written);
    EXPECT_EQ(library->GetPuckeringIndexBase(), 1);

    library->Clear();
    EXPECT_TRUE(library->GetLeakRecords().empty());
}

TEST(GarmentLists, FabricColorwayRowsComeBackInAFreshLibrary)
{
    Library* library = Library::GetInstance();
    for (int i = 0; i < 2; ++i)
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    auto denim = AddFabric("Denim", true);
    for (int i = 0; i < 2; ++i) {
        library->SwitchColorwayQuietly(i);
        denim->SetFaceOwnMaterial(true, kFaceBack);
        denim->GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.1f, 0.2f, 0.3f + 0.1f * static_cast<float>(i), 1.0f));
        denim->GetFaceMaterialRaw(kFaceBack)->SetColor(vec4(0.6f, 0.5f, 0.4f - 0.1f * static_cast<float>(i), 1.0f));
        denim->GetFaceMaterialRaw(kFaceBack)->SetFixedAspectRatio(i == 1);
    }
    library->SwitchColorwayQuietly(0);
    const std::vector<uint8_t> bytes = WriteGarmentLists();
    // The written colours, kept before the document goes.
    std::vector<vec4> fronts;
    std::vector<vec4> backs;
    for (int i = 0; i < 2; ++i) {
        fronts.push_back(denim->GetMaterial2D(i)->GetFaceRaw(kFaceFront)->GetColor());
        backs.push_back(denim->GetMaterial2D(i)->GetFaceRaw(kFaceBack)->GetColor());
    }
    denim.reset();
    Library::DestroyInstance();

    library = Library::GetInstance();
    for (int i = 0; i < 2; ++i)
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    FabricLibrary fabrics;
    int firstIndex = -1;
    library->LoadFabricList(ListOf(bytes, "listFabric"), QString(), 1000, fabrics, false, firstIndex);
    ASSERT_EQ(fabrics.size(), 1u);
    const Fabric& read = *fabrics[0];
    EXPECT_TRUE(read.HasBackFaceMaterial());
    ASSERT_EQ(read.GetRowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const Material2D* row = read.GetMaterial2D(i);
        ASSERT_NE(row->GetFaceRaw(kFaceBack), nullptr);
        EXPECT_EQ(row->GetFaceRaw(kFaceFront)->GetColor().z, fronts[static_cast<size_t>(i)].z);
        EXPECT_EQ(row->GetFaceRaw(kFaceBack)->GetColor().z, backs[static_cast<size_t>(i)].z);
        EXPECT_EQ(row->GetFaceRaw(kFaceBack)->GetFixedAspectRatio(), i == 1);
    }
}

TEST(GarmentLists, FabricWritersListEachChosenFabricOnce)
{
    Library* library = Library::GetInstance();
    auto marked = AddFabric("Marked", false);
    marked->SetMarkedForSaving(true);
    auto twice = AddFabric("Twice", true);
    library->AddFabric(twice, false, false);
    auto hiddenMarked = AddFabric("HiddenMarked", false, false);
    hiddenMarked->SetMarkedForSaving(true);

    KqVariantArray used;
    library->SaveFabricList(used);
    EXPECT_EQ(used.size(), 1u);
    ASSERT_EQ(library->GetFabricsBeingWritten().size(), 1u);
    EXPECT_EQ(library->GetFabricsBeingWritten()[0], twice);

    KqVariantArray flagged;
    library->SaveMarkedFabricList(flagged);
    EXPECT_EQ(flagged.size(), 1u);
    ASSERT_EQ(library->GetFabricsBeingWritten().size(), 1u);
    EXPECT_EQ(library->GetFabricsBeingWritten()[0], marked);
}

TEST(GarmentLists, MergingFabricsKeepsTheDocumentsAndReportsTheFirstIndex)
{
    Library* library = Library::GetInstance();
    CountingMainFrame frame;
    library->SetMainFrame(&frame);
    auto kept = AddFabric("Kept", true);

    KqVariantMap record;
    SetValueMapString(record, "qsFabricName", QStringLiteral("Merged"));
    KqVariantArray list = OneRecord(record);
    list.push_back(KqVariantFromInt(7));

    FabricLibrary loaded;
    int firstIndex = -1;
    library->LoadFabricList(list, QString(), 1000, loaded, true, firstIndex);
    EXPECT_EQ(firstIndex, 1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(library->GetFabricCount(), 2);
    EXPECT_EQ(library->GetFabric(0), kept);
    EXPECT_EQ(library->GetFabric(1)->GetFabricName(), "Merged");
    EXPECT_EQ(frame.fabricLists, 1);

    // Not merging replaces the document's fabrics.
    library->LoadFabricList(list, QString(), 1000, loaded, false, firstIndex);
    EXPECT_EQ(firstIndex, 0);
    EXPECT_EQ(library->GetFabricCount(), 1);
    EXPECT_EQ(library->GetCurrentFabric(), library->GetFabric(0));
    library->SetMainFrame(nullptr);
}

TEST(GarmentLists, AFreshLoadWithAWindowDropsTheCopyOfTheDefaultStyles)
{
    Library* library = Library::GetInstance();
    CountingMainFrame frame;
    library->SetMainFrame(&frame);

    TopStitchStyleProperty defaultCopy(QStringLiteral("Default Topstitch"));
    TopStitchStyleProperty other(QStringLiteral("Other"));
    PuckeringProperty defaultPuckering(QStringLiteral("Default Puckering"));
    PuckeringProperty otherPuckering(QStringLiteral("Ruched"));
    otherPuckering.SetIntensity(20);
    KqVariantArray topStitchList, puckeringList;
    for (TopStitchStyleProperty* style : {&defaultCopy, &other}) {
        KqVariantMap map;
        style->Save(map);
        topStitchList.push_back(KqVariantFromMap(map));
    }
    for (PuckeringProperty* style : {&defaultPuckering, &otherPuckering}) {
        KqVariantMap map;
        style->Save(map);
        puckeringList.push_back(KqVariantFromMap(map));
    }

    std::vector<TopStitchStyleProperty*> topStitches;
    library->LoadTopStitchStyleList(topStitchList, QString(), 1000, topStitches, false);
    EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()), QStringList({"Default Topstitch", "Other"}));
    ASSERT_EQ(topStitches.size(), 1u);
    // Record index 1 ("Other") lands on listed position 1.
    EXPECT_EQ(library->GetTopStitchIndexBase(), 0);
    EXPECT_EQ(frame.topStitchLists, 1);

    std::vector<PuckeringProperty*> puckerings;
    library->LoadPuckeringStyleList(puckeringList, QString(), 1000, puckerings, false);
    EXPECT_EQ(ListedNames(library->GetListedPuckeringStyles()), QStringList({"Default Puckering", "Ruched"}));
    EXPECT_EQ(library->GetPuckeringIndexBase(), 0);
    EXPECT_EQ(frame.puckeringLists, 1);

    // Merging appends everything after the listed styles.
    library->LoadTopStitchStyleList(topStitchList, QString(), 1000, topStitches, true);
    EXPECT_EQ(library->GetTopStitchIndexBase(), 2);
    EXPECT_EQ(library->GetListedTopStitchStyles().size(), 4u);
    EXPECT_EQ(library->GetTopStitchStore()->size(), 4u);
    library->SetMainFrame(nullptr);
}

TEST(GarmentLists, OlderTopStitchKeysFillTheSameFlags)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "bApplyTransformationToAllTopstitches", KqVariantFromBool(true));
    KqVariantMapInsert(map, "bApplyMaterialToAllTopstitches", KqVariantFromBool(true));
    TopStitchStyleProperty style;
    style.SetStitchObject(false);
    style.LoadFromMap(map, QString(), 200);
    EXPECT_TRUE(style.UsesSameSpecification());
    EXPECT_TRUE(style.UsesSameMaterial());
    // Objects are asked for, but the style's lines have none to draw.
    EXPECT_FALSE(style.IsStitchObject());
}

TEST(GarmentLists, PuckeringRecordsOfOlderVersionsAndBadValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int legacyHeight;
        float height;
        int legacyDensity;
        int presetType;
        int intensity;
        float expectedHeight;
        int expectedDensity;
        int expectedPresetType;
        int expectedIntensity;
    };
    const Case cases[] = {
        {"current keys", 0, 2.5f, 0, 6, -3, 2.5f, 40, 6, -3},
        {"whole-millimetre height wins", 7, 2.5f, 0, 2, 5, 7.0f, 40, 2, 5},
        {"older density reads as 100", 0, 2.5f, 20, 2, 5, 2.5f, 100, 2, 5},
        {"preset type past the table reads as none", 0, 2.5f, 0, 7, 5, 2.5f, 40, 0, 5},
        {"negative preset type reads as none", 0, 2.5f, 0, -1, 5, 2.5f, 40, 0, 5},
        {"intensity 0 is kept out", 0, 2.5f, 0, 2, 0, 2.5f, 40, 2, 9},
        {"height that is not a number is kept out", 0, nan, 0, 2, 5, 5.0f, 40, 2, 5},
    };
    for (const Case& c : cases) {
        KqVariantMap map;
        if (c.legacyHeight)
            KqVariantMapInsert(map, "iHeight", KqVariantFromInt(c.legacyHeight));
        KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(c.height));
        if (c.legacyDensity)
            KqVariantMapInsert(map, "iDensity", KqVariantFromInt(c.legacyDensity));
        KqVariantMapInsert(map, "iDensityNew", KqVariantFromInt(40));
        KqVariantMapInsert(map, "enPresetType", KqVariantFromInt(c.presetType));
        KqVariantMapInsert(map, "iIntensity", KqVariantFromInt(c.intensity));

        PuckeringProperty style(QStringLiteral("Target"));
        style.SetIntensity(9);
        // Preset type 3 through a record that only carries it.
        KqVariantMap presetOnly;
        KqVariantMapInsert(presetOnly, "enPresetType", KqVariantFromInt(3));
        style.LoadFromMap(presetOnly, QString(), 1000);

        style.LoadFromMap(map, QString(), 1000);
        EXPECT_EQ(style.GetHeight(), c.expectedHeight) << c.what;
        EXPECT_EQ(style.GetDensity(), c.expectedDensity) << c.what;
        EXPECT_EQ(style.GetPresetType(), c.expectedPresetType) << c.what;
        EXPECT_EQ(style.GetIntensity(), c.expectedIntensity) << c.what;
        EXPECT_EQ(style.GetName(), "Target") << c.what;
    }
}
