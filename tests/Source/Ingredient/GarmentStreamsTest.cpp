#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "Source/Common/LittleEndian.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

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

template <class List>
QStringList ListedNames(const List& listed)
{
    QStringList names;
    for (const auto* style : listed)
        names << style->GetName();
    return names;
}

QStringList FabricNames()
{
    QStringList names;
    for (const auto& fabric : Library::GetInstance()->GetFabrics())
        names << fabric->GetFabricName();
    return names;
}

void AddDocumentFabric(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    Library::GetInstance()->AddFabric(fabric, false, false);
}

bool ReadUInt32At(const StreamFile& file, uint32_t& value)
{
    uint8_t field[4];
    if (std::fread(field, 1, 4, file.get()) != 4)
        return false;
    value = LoadLittleEndian<uint32_t>(field);
    return true;
}

} // namespace

TEST(GarmentStreams, FabricRecordsOfEveryVersionBoundaryStayInStep)
{
    // Each version crosses a boundary of the record: face flags, colourway
    // list header and its order, split buckling values, pressure, texture
    // size, thickness; 202 to 210 do not refresh the fabric panel.
    struct Case {
        int version;
        bool refreshes;
    };
    const Case cases[] = {{202, false}, {206, false}, {207, false}, {210, false}, {211, true}, {216, true},
                          {217, true},  {220, true},  {224, true},  {225, true},  {248, true}, {249, true},
                          {265, true},  {266, true},  {268, true},  {269, true},  {300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Library* library = Library::GetInstance();
        CountingMainFrame frame;
        library->SetMainFrame(&frame);
        AddDocumentFabric("Old");

        ByteLayout w;
        w.U32(2);
        WriteFabric(w, c.version, {"Denim", 0.0004f, 0.6f, 0.5f, 0.9f});
        WriteFabric(w, c.version, {"Lining", 0.0001f, 0.7f, 0.7f, 0.2f});
        w.U32(kStreamSentinel);
        StreamFile file(w.bytes);
        FabricLibrary loaded;
        int firstIndex = -1;
        ASSERT_TRUE(library->ReadFabricList(file.get(), QString(), c.version, loaded, false, firstIndex));
        uint32_t sentinel = 0;
        ASSERT_TRUE(ReadUInt32At(file, sentinel));
        EXPECT_EQ(sentinel, kStreamSentinel);

        EXPECT_EQ(firstIndex, 0);
        EXPECT_EQ(FabricNames(), QStringList({"Denim", "Lining"}));
        ASSERT_EQ(loaded.size(), 2u);
        const PatternPhysicalProperty physical = loaded[0]->GetPhysicalProperty();
        EXPECT_EQ(physical.qsPhysicalPropertyName, "Denim physical");
        EXPECT_EQ(physical.enFabricType, 2);
        EXPECT_EQ(physical.fDensity, 0.0004f);
        EXPECT_EQ(physical.fSuK, 1000.0f);
        EXPECT_EQ(physical.fIDS, 1005.0f);
        EXPECT_EQ(physical.fBuLR, 0.6f);
        EXPECT_EQ(physical.fBvLR, c.version > 224 ? 0.5f : 0.6f);
        EXPECT_EQ(physical.fFriction, 0.2f);
        EXPECT_EQ(physical.fBucklingStiffnessV, c.version > 224 ? 0.7f : 0.9f);
        EXPECT_EQ(physical.fThickness, c.version >= 266 ? 0.9f : PatternPhysicalProperty().fThickness);
        EXPECT_EQ(frame.fabricLists, c.refreshes ? 1 : 0);
        library->SetMainFrame(nullptr);
        Library::DestroyInstance();
    }
}

TEST(GarmentStreams, MergingFabricsReportsTheFirstIndexAndOldStreamsHoldNone)
{
    Library* library = Library::GetInstance();
    AddDocumentFabric("A");
    AddDocumentFabric("B");
    ByteLayout w;
    w.U32(1);
    WriteFabric(w, 230, {"C", 0.0003f, 0.8f, 0.8f, 0.5f});
    {
        StreamFile file(w.bytes);
        FabricLibrary loaded;
        int firstIndex = -1;
        ASSERT_TRUE(library->ReadFabricList(file.get(), QString(), 230, loaded, true, firstIndex));
        EXPECT_EQ(firstIndex, 2);
        EXPECT_EQ(FabricNames(), QStringList({"A", "B", "C"}));
    }
    // A stream of version 201 has no fabric list: nothing is read.
    StreamFile file(w.bytes);
    FabricLibrary loaded;
    int firstIndex = -1;
    ASSERT_TRUE(library->ReadFabricList(file.get(), QString(), 201, loaded, false, firstIndex));
    EXPECT_EQ(file.Position(), 0);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(firstIndex, 3);
    EXPECT_EQ(FabricNames(), QStringList({"A", "B", "C"}));
}

TEST(GarmentStreams, NonFiniteFabricValuesAreRefused)
{
    Library* library = Library::GetInstance();
    ByteLayout w;
    w.U32(1);
    WriteFabric(w, 270,
                {"Odd", std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f, 0.3f});
    StreamFile file(w.bytes);
    FabricLibrary loaded;
    int firstIndex = -1;
    ASSERT_TRUE(library->ReadFabricList(file.get(), QString(), 270, loaded, false, firstIndex));
    ASSERT_EQ(loaded.size(), 1u);
    const PatternPhysicalProperty defaults;
    EXPECT_EQ(loaded[0]->GetPhysicalProperty().fDensity, defaults.fDensity);
    EXPECT_EQ(loaded[0]->GetPhysicalProperty().fBuLR, defaults.fBuLR);
    EXPECT_EQ(loaded[0]->GetPhysicalProperty().fBvLR, 0.5f);
}

TEST(GarmentStreams, TopStitchStylesOfEveryVersionBoundaryStayInStep)
{
    // 228 to 261 embed a seam-allowance style; 231, 254, 268 and 269 change
    // the stitch line record and its colourway rows; 277 and 279 the
    // puckering entries.
    for (int version : {228, 230, 233, 248, 249, 253, 254, 261, 262, 268, 269, 277, 279}) {
        SCOPED_TRACE(version);
        Library* library = Library::GetInstance();
        ByteLayout w;
        w.U32(1);
        WriteTopStitch(w, version, "Twin", "Twin preset",
                       {{"a.png", 5.0f, true}, {"b.png", 9.0f, false}, {"c.png", 1.0f, true}});
        w.U32(kStreamSentinel);
        StreamFile file(w.bytes);
        std::vector<TopStitchStyleProperty*> loaded;
        ASSERT_TRUE(library->ReadTopStitchStyleList(file.get(), QString(), version, loaded, false));
        uint32_t sentinel = 0;
        ASSERT_TRUE(ReadUInt32At(file, sentinel));
        EXPECT_EQ(sentinel, kStreamSentinel);

        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0]->GetName(), "Twin");
        EXPECT_FALSE(loaded[0]->IsStitchObject());
        const MultiStitchProperty* preset = loaded[0]->GetMultiStitch();
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->GetPresetName(), "Twin preset");
        ASSERT_EQ(preset->GetStitchCount(), 3);
        // Enabled lines first, by offset, with distances from the offsets.
        EXPECT_EQ(preset->GetStitch(0)->GetTextureFileName(), "c.png");
        EXPECT_EQ(preset->GetStitch(1)->GetTextureFileName(), "a.png");
        EXPECT_EQ(preset->GetStitch(2)->GetTextureFileName(), "b.png");
        EXPECT_EQ(preset->GetStitch(1)->GetStitchDistanceTab(), 4.0f);
        EXPECT_EQ(preset->GetStitch(2)->GetStitchDistanceTab(), 0.0f);
        EXPECT_EQ(preset->GetActiveStitchCount(), 2);
        EXPECT_EQ(preset->GetAdditionalOffset(), 0.0f);
        const StitchProperty::StitchDataBlock& data = preset->GetStitch(0)->GetStitchData();
        EXPECT_EQ(data[8], version < 231 ? 1 : 108);
        EXPECT_EQ(data[17], 117);
        EXPECT_EQ(preset->GetStitch(0)->HasNormalMap(), version >= 268);
        // The one entry of the stream, then one more for each line.
        ASSERT_EQ(preset->GetPuckeringCount(), 3);
        EXPECT_EQ(preset->GetPuckering(2)->GetType(), PuckeringProperty::kTopStitchEntryType);
        // Width 6 in records before the density: truncate(24 x 3.3333333).
        EXPECT_EQ(preset->GetPuckering(0)->GetDensity(), version >= 279 ? 40 : 80);
        EXPECT_EQ(preset->GetPuckering(0)->GetPresetIndex(), version >= 234 ? 3 : 0);
        Library::DestroyInstance();
    }
}

TEST(GarmentStreams, StreamsBeforeTheirListReadNothing)
{
    Library* library = Library::GetInstance();
    library->ResetTopStitchStyles();
    library->ResetPuckeringStyles();
    const QStringList topStitchBefore = ListedNames(library->GetListedTopStitchStyles());
    const QStringList puckeringBefore = ListedNames(library->GetListedPuckeringStyles());
    const std::vector<uint8_t> bytes{1, 0, 0, 0, 9, 9, 9, 9};

    StreamFile topStitchFile(bytes);
    std::vector<TopStitchStyleProperty*> topStitches;
    EXPECT_TRUE(library->ReadTopStitchStyleList(topStitchFile.get(), QString(), 227, topStitches, false));
    StreamFile puckeringFile(bytes);
    std::vector<PuckeringProperty*> puckerings;
    EXPECT_TRUE(library->ReadPuckeringStyleList(puckeringFile.get(), QString(), 276, puckerings, false));

    EXPECT_EQ(topStitchFile.Position(), 0);
    EXPECT_EQ(puckeringFile.Position(), 0);
    EXPECT_TRUE(topStitches.empty());
    EXPECT_TRUE(puckerings.empty());
    EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()), topStitchBefore);
    EXPECT_EQ(ListedNames(library->GetListedPuckeringStyles()), puckeringBefore);
}

TEST(GarmentStreams, TheRecordsDefaultSewingStyleIsDropped)
{
    Library* library = Library::GetInstance();
    CountingMainFrame frame;
    library->SetMainFrame(&frame);
    library->ResetTopStitchStyles();

    ByteLayout w;
    w.U32(3);
    WriteTopStitch(w, 270, "Own", "None", FiveStitchLines("tz/a.png"));
    WriteTopStitch(w, 270, "Default_Sewing_Style", "None", FiveStitchLines("Tz\\None_0956821e_norrat.png"));
    // The same name with another image is a style of the document's own.
    WriteTopStitch(w, 270, "Default_Sewing_Style", "None", FiveStitchLines("other.png"));
    StreamFile file(w.bytes);
    std::vector<TopStitchStyleProperty*> loaded;
    ASSERT_TRUE(library->ReadTopStitchStyleList(file.get(), QString(), 270, loaded, false));

    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->GetMultiStitch()->GetStitch(0)->GetTextureFileName(), "other.png");
    EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()),
              QStringList({"Default Topstitch", "Own", "Default_Sewing_Style"}));
    // The record's indices count from the styles listed when its default
    // came: the document's default and "Own".
    EXPECT_EQ(library->GetTopStitchIndexBase(), 2);
    EXPECT_EQ(library->GetTopStitchStore()->size(), 3u);
    EXPECT_EQ(frame.topStitchLists, 1);
    library->SetMainFrame(nullptr);
}

TEST(GarmentStreams, ADefaultSewingStyleWithFewerThanFiveLinesIsRefused)
{
    Library* library = Library::GetInstance();
    library->ResetTopStitchStyles();
    ByteLayout w;
    w.U32(2);
    std::vector<StitchFields> three = FiveStitchLines("None_0956821e_norrat.png");
    three.resize(3);
    WriteTopStitch(w, 270, "Default_Sewing_Style", "None", three);
    WriteTopStitch(w, 270, "Kept", "Kept", three);
    StreamFile file(w.bytes);
    std::vector<TopStitchStyleProperty*> loaded;
    WarningCapture collector;
    // No assertion: the test environment fails the test on one.
    ASSERT_TRUE(library->ReadTopStitchStyleList(file.get(), QString(), 270, loaded, false));

    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->GetName(), "Kept");
    EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()), QStringList({"Default Topstitch", "Kept"}));
    // The stitch images are not installed: the material reader warns of
    // each; the refusal is warned of once.
    QStringList refusals;
    for (const QString& warning : collector.Warnings()) {
        if (!warning.contains("image file not found"))
            refusals << warning;
    }
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains("Default_Sewing_Style"));
}

TEST(GarmentStreams, PuckeringStylesReplaceOrFollowTheDocuments)
{
    Library* library = Library::GetInstance();
    library->ResetPuckeringStyles();
    ByteLayout w;
    w.U32(2);
    WritePuckering(w, 279, {"Ruched", 6, 35});
    WritePuckering(w, 279, {"Gathered", 6, 60});
    w.U32(kStreamSentinel);

    StreamFile fresh(w.bytes);
    std::vector<PuckeringProperty*> loaded;
    ASSERT_TRUE(library->ReadPuckeringStyleList(fresh.get(), QString(), 279, loaded, false));
    uint32_t sentinel = 0;
    ASSERT_TRUE(ReadUInt32At(fresh, sentinel));
    EXPECT_EQ(sentinel, kStreamSentinel);
    EXPECT_EQ(ListedNames(library->GetListedPuckeringStyles()),
              QStringList({"Default Puckering", "Ruched", "Gathered"}));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->GetIntensity(), -7);
    EXPECT_EQ(loaded[0]->GetDensity(), 35);
    EXPECT_EQ(loaded[0]->GetSideType(), 1);
    EXPECT_TRUE(loaded[0]->IsAspectRatioLocked());
    EXPECT_EQ(library->GetPuckeringIndexBase(), 1);

    StreamFile merged(w.bytes);
    ASSERT_TRUE(library->ReadPuckeringStyleList(merged.get(), QString(), 279, loaded, true));
    EXPECT_EQ(library->GetPuckeringIndexBase(), 3);
    EXPECT_EQ(library->GetListedPuckeringStyles().size(), 5u);
    EXPECT_EQ(library->GetPuckeringStore()->size(), 5u);
}

TEST(GarmentStreams, ShortOrOversizedStreamsFailWithTheListsUnchanged)
{
    Library* library = Library::GetInstance();
    AddDocumentFabric("Kept");
    library->ResetTopStitchStyles();
    library->ResetPuckeringStyles();

    ByteLayout fabrics;
    fabrics.U32(2);
    WriteFabric(fabrics, 270, {"A", 0.0003f, 0.8f, 0.8f, 0.5f});
    WriteFabric(fabrics, 270, {"B", 0.0003f, 0.8f, 0.8f, 0.5f});
    ByteLayout topStitches;
    topStitches.U32(2);
    WriteTopStitch(topStitches, 250, "A", "A", FiveStitchLines("a.png"));
    WriteTopStitch(topStitches, 250, "B", "B", FiveStitchLines("b.png"));
    ByteLayout puckerings;
    puckerings.U32(2);
    WritePuckering(puckerings, 279, {"A", 5, 50});
    WritePuckering(puckerings, 279, {"B", 5, 50});
    // Counts beyond anything the stream holds.
    ByteLayout huge;
    huge.U32(0xFFFFFFFFu).Zeros(64);

    const QStringList fabricNames = FabricNames();
    const QStringList topStitchNames = ListedNames(library->GetListedTopStitchStyles());
    const QStringList puckeringNames = ListedNames(library->GetListedPuckeringStyles());
    auto expectUnchanged = [&] {
        EXPECT_EQ(FabricNames(), fabricNames);
        EXPECT_EQ(ListedNames(library->GetListedTopStitchStyles()), topStitchNames);
        EXPECT_EQ(library->GetTopStitchStore()->size(), static_cast<size_t>(topStitchNames.size()));
        EXPECT_EQ(ListedNames(library->GetListedPuckeringStyles()), puckeringNames);
        EXPECT_EQ(library->GetPuckeringStore()->size(), static_cast<size_t>(puckeringNames.size()));
    };

    for (size_t length = 0; length < fabrics.bytes.size(); ++length) {
        StreamFile file(fabrics.bytes, length);
        FabricLibrary loaded;
        int firstIndex = -1;
        ASSERT_FALSE(library->ReadFabricList(file.get(), QString(), 270, loaded, false, firstIndex)) << length;
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(firstIndex, -1);
    }
    for (size_t length = 0; length < topStitches.bytes.size(); ++length) {
        StreamFile file(topStitches.bytes, length);
        std::vector<TopStitchStyleProperty*> loaded;
        ASSERT_FALSE(library->ReadTopStitchStyleList(file.get(), QString(), 250, loaded, false)) << length;
        EXPECT_TRUE(loaded.empty());
    }
    for (size_t length = 0; length < puckerings.bytes.size(); ++length) {
        StreamFile file(puckerings.bytes, length);
        std::vector<PuckeringProperty*> loaded;
        ASSERT_FALSE(library->ReadPuckeringStyleList(file.get(), QString(), 279, loaded, false)) << length;
        EXPECT_TRUE(loaded.empty());
    }
    {
        StreamFile a(huge.bytes), b(huge.bytes), c(huge.bytes);
        FabricLibrary fabricList;
        int firstIndex = -1;
        std::vector<TopStitchStyleProperty*> topStitchList;
        std::vector<PuckeringProperty*> puckeringList;
        EXPECT_FALSE(library->ReadFabricList(a.get(), QString(), 270, fabricList, true, firstIndex));
        EXPECT_FALSE(library->ReadTopStitchStyleList(b.get(), QString(), 270, topStitchList, true));
        EXPECT_FALSE(library->ReadPuckeringStyleList(c.get(), QString(), 279, puckeringList, true));
    }
    expectUnchanged();
}
