// The corpora of the document-level forms (simulation property files,
// garment streams and lists, template skinsuits): each file loaded by its
// reader with the outcome its table row expects and, for files that load,
// their key values.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/GarmentListRecord.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Saves the properties into a fresh map, so that two states can be compared as a whole with one
// ==. The refused rows use this to show that a load changed nothing that is saved.
KqVariantMap Snapshot(const SimulationProperties& properties)
{
    KqVariantMap map;
    properties.SaveToMap(map);
    return map;
}

// What every text version holds (see SimulationPropertyText); the version
// decides the fields it lacks.
void ExpectTextValues(const SimulationProperties& read, int version)
{
    // The preset name is expected to equal the file's base name, so Text3.smp must read as
    // "Text3".
    EXPECT_EQ(read.GetPresetName(), QStringLiteral("Text%1").arg(version));
    EXPECT_EQ(read.GetTimeStep(), 0.02f);
    EXPECT_EQ(read.GetSubStepCount(), 3u);
    const DeforQuilvaneProperty& s = read.GetSolverParameters();
    EXPECT_EQ(s.fSeamSpringK, 400000.0f);
    EXPECT_EQ(s.fGravity_y, -9000.0f);
    EXPECT_EQ(s.uiCGIterationCount, 60u);
    // The two flags overlap at version 2, where both are true. Version 1 expects only the ground
    // flag and version 3 only the solid-vertex one, with the ground height going from 0 to 12.5 at
    // the same step.
    EXPECT_EQ(s.bSolidVertexToClothTriangleCollisionHandling, version >= 2);
    EXPECT_EQ(s.bGroundCollisionHandling, version <= 2);
    EXPECT_EQ(s.fGroundHeight, version <= 2 ? 0.0f : 12.5f);
    // Before version 4 the field must keep the value of a default-constructed property, so the
    // expectation follows the default if that is changed.
    EXPECT_EQ(s.fSelfCollisionStiffness, version >= 4 ? 0.002f : DeforQuilvaneProperty().fSelfCollisionStiffness);
    if (version >= 6) {
        EXPECT_EQ(read.GetThreadCount(), 1u);
    }
}

} // namespace

// Loads the files into properties that already hold values. A refused file must leave them as they
// were, and a file that loads is handed to its row's own check.
TEST(SimulationPropertyCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Null for refused rows. Calling an empty std::function throws, so the loop has to leave
        // those rows before it reaches the call.
        std::function<void(const SimulationProperties&)> check;
    };
    std::vector<Row> rows = {
        {"Fast.smp", Expect::Loads,
         [](const SimulationProperties& read) {
             EXPECT_EQ(read.GetPresetName(), "Fast");
             EXPECT_EQ(read.GetTimeStep(), 0.02f);
             EXPECT_EQ(read.GetSubStepCount(), 7u);
             EXPECT_EQ(read.GetSolverParameters().fSeamSpringK, 123456.0f);
             EXPECT_EQ(read.GetSolverParameters().fGravity_y, -5000.0f);
             EXPECT_EQ(read.GetSolverParameters().uiCGIterationCount, 77u);
             EXPECT_EQ(read.GetSolverParameters().fGroundHeight, -12.5f);
             EXPECT_TRUE(read.GetSolverParameters().bNonlinearSimulation);
         }},
        {"Text3-crlf.smp", Expect::LoadsAsOld,
         [](const SimulationProperties& read) {
             EXPECT_EQ(read.GetPresetName(), "Text3-crlf");
             EXPECT_EQ(read.GetSolverParameters().fGroundHeight, 12.5f);
         }},
        {"Text7.smp", Expect::Refused, nullptr},
        {"TextNaN.smp", Expect::Refused, nullptr},
        {"Cut.smp", Expect::Refused, nullptr},
        {"NaNTimeStep.smp", Expect::Refused, nullptr},
        {"Foreign.smp", Expect::Refused, nullptr},
    };
    for (int version = 0; version <= 6; ++version) {
        // The version is captured by value because the lambda runs in the later loop, when this
        // loop variable no longer exists.
        rows.push_back({QStringLiteral("Text%1.smp").arg(version), Expect::LoadsAsOld,
                        [version](const SimulationProperties& read) { ExpectTextValues(read, version); }});
    }
    ExpectTableCoversCorpus("SimulationProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        SimulationProperties read;
        read.SetPresetName("Complete");
        read.SetSubStepCount(11);
        // Taken after the name and the sub-step count are set to values no file is expected to
        // give (11 against 3 or 7). A refused load that fell back to defaults or stored half a
        // file would therefore differ from it.
        const KqVariantMap before = Snapshot(read);
        const bool loaded = LoadSimulationPropertyFile(read, CorpusPath("SimulationProperty", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Snapshot(read), before);
            continue;
        }
        // A failed load ends the whole test here, so the check does not run on properties that
        // were not read, and the rows after it are not tried.
        ASSERT_TRUE(loaded);
        row.check(read);
    }
}

// Reads the committed file, saves it under the same name in a temporary folder and compares the
// bytes. A change in the writer's output shows up here even when the values still read back
// correctly.
TEST(SimulationPropertyCorpus, TheWrittenFileReadAndWrittenAgainKeepsItsBytes)
{
    SimulationProperties read;
    ASSERT_TRUE(LoadSimulationPropertyFile(read, CorpusPath("SimulationProperty", "Fast.smp")));
    QTemporaryDir folder;
    ASSERT_TRUE(SaveSimulationPropertyFile(read, folder.filePath("Fast.smp")));
    QFile again(folder.filePath("Fast.smp"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Compares whole contents, so a difference in length or in a single byte fails.
    EXPECT_TRUE(again.readAll() == ReadCorpusFile("SimulationProperty", "Fast.smp"));
}

namespace {

// Reads the four bytes after a list: the sentinel when the reader took
// exactly its records.
uint32_t NextWord(FILE* file)
{
    // Fewer than four bytes left gives 0, so the end of the file is not told apart from a stored
    // zero.
    uint8_t field[4] = {};
    if (std::fread(field, 1, 4, file) != 4)
        return 0;
    // Puts the word together with the lowest byte first, whatever the byte order of the machine:
    // 78 56 34 12 gives 0x12345678. The casts come before the shifts because a byte of 0x80 or
    // more shifted by 24 would not fit a signed int.
    return static_cast<uint32_t>(field[0]) | static_cast<uint32_t>(field[1]) << 8 |
           static_cast<uint32_t>(field[2]) << 16 | static_cast<uint32_t>(field[3]) << 24;
}

// Lists the names of the shared library in its own order, so comparing two results checks order
// and count as well as the names.
QStringList FabricNames()
{
    QStringList names;
    for (const auto& fabric : Library::GetInstance()->GetFabrics())
        names << fabric->GetFabricName();
    return names;
}

} // namespace

// Runs three list readers over one table, with row.list choosing the reader. Refused lists must
// leave both the output and the shared library unchanged. Accepted ones must end exactly at the
// sentinel and give the values that belong to their version.
TEST(GarmentStreamCorpus, EachListLoadsOrIsRefusedAsItsRowSays)
{
    enum List { Fabrics, TopStitches, Puckerings };
    struct Row {
        QString name;
        int version;
        List list;
        Expect expect;
    };
    std::vector<Row> rows;
    // The versions lie around the changes checked below: 207 and 217 for the back face, 220 and
    // 225 for fBvLR, 249 and 266 for the thickness.
    for (int version : {202, 206, 207, 217, 220, 225, 249, 266, 269})
        rows.push_back({QStringLiteral("fabrics-v%1.bin").arg(version), version, Fabrics, Expect::LoadsAsOld});
    for (int version : {228, 233, 254, 262, 268, 279})
        rows.push_back({QStringLiteral("topstitch-v%1.bin").arg(version), version, TopStitches, Expect::LoadsAsOld});
    // Both puckering rows load, so their branch below asserts success without looking at
    // row.expect.
    for (int version : {277, 279})
        rows.push_back({QStringLiteral("puckering-v%1.bin").arg(version), version, Puckerings, Expect::LoadsAsOld});
    rows.push_back({"fabrics-v270-cut.bin", 270, Fabrics, Expect::Refused});
    rows.push_back({"fabrics-v270-huge-count.bin", 270, Fabrics, Expect::Refused});
    rows.push_back({"topstitch-v250-cut.bin", 250, TopStitches, Expect::Refused});
    ExpectTableCoversCorpus("GarmentStream", NamesOf(rows));

    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Fetched again for each row, because the end of the loop destroys the instance and a
        // pointer kept from the row before would dangle.
        Library* library = Library::GetInstance();
        library->ResetTopStitchStyles();
        library->ResetPuckeringStyles();
        // The names and counts are taken after the two resets and before the read, so a later
        // difference comes from the read itself.
        const QStringList fabricsBefore = FabricNames();
        const size_t topStitchesBefore = library->GetTopStitchStore()->size();
        const size_t puckeringsBefore = library->GetPuckeringStore()->size();
        StreamFile file(ReadCorpusFile("GarmentStream", row.name));
        ASSERT_NE(file.get(), nullptr);

        if (row.list == Fabrics) {
            FabricLibrary loaded;
            int firstIndex = -1;
            const bool read = library->ReadFabricList(file.get(), QString(), row.version, loaded, false, firstIndex);
            if (row.expect == Expect::Refused) {
                // Three things are checked for a refusal: the result, the caller's list and the
                // shared library. A reader that added the first fabric before it met the cut would
                // fail the last.
                EXPECT_FALSE(read);
                EXPECT_TRUE(loaded.empty());
                EXPECT_EQ(FabricNames(), fabricsBefore);
            } else {
                ASSERT_TRUE(read);
                EXPECT_EQ(NextWord(file.get()), kStreamSentinel);
                // The whole list is compared, so the library must hold these two fabrics in stream
                // order and nothing besides.
                EXPECT_EQ(FabricNames(), QStringList({"Denim", "Lining"}));
                const PatternPhysicalProperty physical = loaded.at(0)->GetPhysicalProperty();
                EXPECT_EQ(physical.qsPhysicalPropertyName, "Denim physical");
                EXPECT_EQ(physical.fDensity, 0.0004f);
                EXPECT_EQ(physical.fIDS, 1005.0f);
                // Version 220 expects 0.6 and version 225 expects 0.5; the switch lies just after
                // 224.
                EXPECT_EQ(physical.fBvLR, row.version > 224 ? 0.5f : 0.6f);
                // Streams before 266 are expected to give the thickness of a default-constructed
                // property; 266 and 269 give 0.9.
                EXPECT_EQ(physical.fThickness, row.version >= 266 ? 0.9f : PatternPhysicalProperty().fThickness);
                // Versions 202 to 207 must load without a back face material, and those from 217
                // on with one.
                EXPECT_EQ(loaded.at(0)->HasBackFaceMaterial(), row.version >= 217);
            }
        } else if (row.list == TopStitches) {
            std::vector<TopStitchStyleProperty*> loaded;
            const bool read = library->ReadTopStitchStyleList(file.get(), QString(), row.version, loaded, false);
            if (row.expect == Expect::Refused) {
                EXPECT_FALSE(read);
                EXPECT_TRUE(loaded.empty());
                // The store must not have grown, so a style read before the cut may not stay
                // behind in the library.
                EXPECT_EQ(library->GetTopStitchStore()->size(), topStitchesBefore);
            } else {
                ASSERT_TRUE(read);
                EXPECT_EQ(NextWord(file.get()), kStreamSentinel);
                // Asserted rather than expected, because the lines below index entry 0.
                ASSERT_EQ(loaded.size(), 1u);
                EXPECT_EQ(loaded[0]->GetName(), "Twin");
                const MultiStitchProperty* preset = loaded[0]->GetMultiStitch();
                ASSERT_NE(preset, nullptr);
                ASSERT_EQ(preset->GetStitchCount(), 3);
                // Enabled lines first, by offset.
                EXPECT_EQ(preset->GetStitch(0)->GetTextureFileName(), "c.png");
                // Two of the three lines are enabled. Together with "c.png" being at index 0, this
                // shows that the lines were reordered after reading.
                EXPECT_EQ(preset->GetActiveStitchCount(), 2);
                // Of the versions in the table, 228 to 262 expect no normal map, while 268 and 279
                // expect one.
                EXPECT_EQ(preset->GetStitch(0)->HasNormalMap(), row.version >= 268);
                // The stream's one entry, padded to one per line.
                ASSERT_EQ(preset->GetPuckeringCount(), 3);
                // Only 279 expects the density 40. The older rows expect 80, the same number the
                // older puckering row expects below.
                EXPECT_EQ(preset->GetPuckering(0)->GetDensity(), row.version >= 279 ? 40 : 80);
            }
        } else {
            std::vector<PuckeringProperty*> loaded;
            ASSERT_TRUE(library->ReadPuckeringStyleList(file.get(), QString(), row.version, loaded, false));
            EXPECT_EQ(NextWord(file.get()), kStreamSentinel);
            ASSERT_EQ(loaded.size(), 2u);
            EXPECT_EQ(loaded[0]->GetName(), "Ruched");
            EXPECT_EQ(loaded[0]->GetIntensity(), -7);
            // Version 279 gives 35 and version 277 gives 80. The intensity and side type beside it
            // are expected to be the same in both versions.
            EXPECT_EQ(loaded[0]->GetDensity(), row.version >= 279 ? 35 : 80);
            EXPECT_EQ(loaded[0]->GetSideType(), 1);
            // Both styles must also have reached the shared store, not just the caller's list. The
            // count before the read was taken after the reset.
            EXPECT_EQ(library->GetPuckeringStore()->size(), puckeringsBefore + 2);
        }
        // Drops what this row put into the shared library, so the next row begins with a new
        // instance. The lists of loaded items have gone out of scope by now.
        Library::DestroyInstance();
    }
}

namespace {

// Collects what the three loaders hand back. The two style vectors hold plain pointers, so
// destroying this struct deletes no style.
struct GarmentLists {
    FabricLibrary fabrics;
    std::vector<TopStitchStyleProperty*> topStitches;
    std::vector<PuckeringProperty*> puckerings;
};

// Reads the record's three lists into the document, fresh.
bool LoadGarmentLists(const QString& name, GarmentLists& out)
{
    // Only a file that cannot be read as a map returns false. A list that is missing leaves its
    // part of the output empty and is not reported, so callers have to check the contents
    // themselves.
    KqVariantMap record;
    if (!KqVariantMapLoadFile(record, CorpusPath("GarmentList", name)))
        return false;
    Library* library = Library::GetInstance();
    KqVariantArray list;
    // Handed to the loader by reference because its signature asks for it; the value is not looked
    // at afterwards.
    int firstIndex = -1;
    if (KqVariantMapGetList(record, "listFabric", list))
        library->LoadFabricList(list, QString(), 1000, out.fabrics, false, firstIndex);
    // One array serves all three lists, so it is emptied between them to keep fabric items out of
    // the style loaders.
    list.clear();
    if (KqVariantMapGetList(record, "listTopStitchStyleProperty", list))
        library->LoadTopStitchStyleList(list, QString(), 1000, out.topStitches, false);
    list.clear();
    if (KqVariantMapGetList(record, "listPuckeringProperty", list))
        library->LoadPuckeringStyleList(list, QString(), 1000, out.puckerings, false);
    return true;
}

} // namespace

// Even damaged records must open as a map here; what differs is which items survive. That is why
// the table has no refused row and each row carries a check.
TEST(GarmentListCorpus, EachRecordLoadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const GarmentLists&)> check;
    };
    const std::vector<Row> rows = {
        {"written.rec", Expect::Loads,
         [](const GarmentLists& read) {
             // Looks at the shared library, while the next line looks at the returned list. The
             // fabrics must have arrived in both.
             EXPECT_EQ(FabricNames(), QStringList({"Denim", "Lining"}));
             ASSERT_EQ(read.fabrics.size(), 2u);
             EXPECT_EQ(read.fabrics[1]->GetPhysicalProperty().qsPhysicalPropertyName, "Lining physical");
             EXPECT_EQ(read.fabrics[1]->GetPhysicalProperty().fSuK, 250000.0f);
             ASSERT_EQ(read.topStitches.size(), 1u);
             EXPECT_EQ(read.topStitches[0]->GetName(), "Twin Needle");
             EXPECT_TRUE(read.topStitches[0]->UsesSameMaterial());
             EXPECT_FALSE(read.topStitches[0]->IsStitchObject());
             ASSERT_EQ(read.puckerings.size(), 1u);
             EXPECT_EQ(read.puckerings[0]->GetName(), "Gathered");
             EXPECT_EQ(read.puckerings[0]->GetIntensity(), -4);
             EXPECT_EQ(read.puckerings[0]->GetHeight(), 7.5f);
             EXPECT_EQ(read.puckerings[0]->GetDensity(), 80);
         }},
        {"older-keys.rec", Expect::LoadsAsOld,
         [](const GarmentLists& read) {
             // This record is judged by its top stitch and puckering styles alone; nothing is
             // claimed about its fabrics.
             ASSERT_EQ(read.topStitches.size(), 1u);
             EXPECT_TRUE(read.topStitches[0]->UsesSameSpecification());
             EXPECT_TRUE(read.topStitches[0]->UsesSameMaterial());
             ASSERT_EQ(read.puckerings.size(), 1u);
             // Whole-millimetre height wins; the older density reads as 100.
             EXPECT_EQ(read.puckerings[0]->GetHeight(), 7.0f);
             EXPECT_EQ(read.puckerings[0]->GetDensity(), 100);
             EXPECT_EQ(read.puckerings[0]->GetIntensity(), 5);
         }},
        {"bad-items.rec", Expect::LoadsPartly,
         [](const GarmentLists& read) {
             // Unusable fabrics and top stitches are left out altogether, whereas the puckering
             // item is kept and falls back to default values.
             EXPECT_TRUE(read.fabrics.empty());
             EXPECT_TRUE(read.topStitches.empty());
             ASSERT_EQ(read.puckerings.size(), 1u);
             // Compared with a default-constructed property instead of fixed numbers, so the row
             // keeps to its meaning when a default changes.
             const PuckeringProperty defaults;
             EXPECT_EQ(read.puckerings[0]->GetHeight(), defaults.GetHeight());
             EXPECT_EQ(read.puckerings[0]->GetIntensity(), defaults.GetIntensity());
         }},
    };
    ExpectTableCoversCorpus("GarmentList", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        GarmentLists read;
        ASSERT_TRUE(LoadGarmentLists(row.name, read));
        // Has to run before the library is destroyed below, since the first row's check reads the
        // fabric names from the shared instance.
        row.check(read);
        Library::DestroyInstance();
    }
}

// Loads the committed record into the library, marks the loaded items as used and has the record
// written again, which must give the same bytes.
TEST(GarmentListCorpus, TheWrittenRecordReadAndWrittenAgainKeepsItsBytes)
{
    GarmentLists read;
    ASSERT_TRUE(LoadGarmentLists("written.rec", read));
    Library* library = Library::GetInstance();
    // The marks are set on the fabrics and both kinds of style before the bytes are made; a style
    // list added to the record would need the same step here.
    for (const auto& fabric : library->GetFabrics())
        fabric->SetUsed(true);
    for (TopStitchStyleProperty* style : read.topStitches)
        style->SetUsed(true);
    for (PuckeringProperty* style : read.puckerings)
        style->SetUsed(true);
    std::vector<uint8_t> bytes;
    // Takes only the output buffer and not the lists read above, so the library has to stay alive
    // until this call is done.
    ASSERT_TRUE(LibraryGarmentListRecordBytes(bytes));
    const QByteArray committed = ReadCorpusFile("GarmentList", "written.rec");
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) ==
                committed);
}

// Refused files share the same checks: their rows expect no vertices and no groups, so a failed
// read must leave the suit empty.
TEST(TemplateSkinsuitCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        uint32_t vertices;
        // Index of the first vertex of each group. With 7 vertices, {0, 1, 3} means groups of 1, 2
        // and 4 vertices, the last one running to the end.
        std::vector<int32_t> groupStarts;
    };
    const std::vector<Row> rows = {
        // Each pattern's vertices start a group.
        {"written.tss", Expect::Loads, 7, {0, 1, 3}},
        {"foreign-lines-crlf.tss", Expect::Loads, 4, {0, 2}},
        {"no-faces.tss", Expect::Refused, 0, {}},
        {"vertex-beyond.tss", Expect::Refused, 0, {}},
    };
    ExpectTableCoversCorpus("TemplateSkinsuit", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        TemplateSkinsuit suit;
        const bool read = suit.ReadObj(CorpusPath("TemplateSkinsuit", row.name));
        EXPECT_EQ(read, row.expect != Expect::Refused);
        EXPECT_EQ(suit.uiVertexCount, row.vertices);
        EXPECT_EQ(suit.GetGroupStarts(), row.groupStarts);
    }
}

// All rows go through the same checks. A refused file expects the same values as defaults.xml, so
// settings read before the fault was met must not remain in the record.
TEST(StyleFileCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Red of SelectingColor, TackPointSize, red of BlockBox_Color,
        // Seam_Allowance_Outline_Thickness and PipingUITransparent after the load.
        float selectingRed;
        float tackPointSize;
        float blockBoxRed;
        int seamAllowance;
        bool pipingTransparent;
    };
    // Colours are held as fractions of 1, so the 8-bit values are divided by 255: 69 becomes about
    // 0.271 and 59 about 0.231.
    const float defaultRed = 69.0f / 255.0f;
    const float blockRed = 59.0f / 255.0f;
    const std::vector<Row> rows = {
        {"defaults.xml", Expect::Loads, defaultRed, 2.0f, blockRed, 1, true},
        // Phase-two elements take their first occurrence; nested ones are not settings.
        {"edited-crlf.xml", Expect::Loads, 200.0f / 255.0f, 2.0f, 59.5f / 255.0f, 2, false},
        {"open-element.xml", Expect::Refused, defaultRed, 2.0f, blockRed, 1, true},
        {"two-roots.xml", Expect::Refused, defaultRed, 2.0f, blockRed, 1, true},
        {"no-root.xml", Expect::Refused, defaultRed, 2.0f, blockRed, 1, true},
    };
    ExpectTableCoversCorpus("StyleFile", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        ColorAndStyle record;
        EXPECT_EQ(record.Load(CorpusPath("StyleFile", row.name)), row.expect != Expect::Refused);
        // The tolerance is half of one 8-bit step, about 0.002, so the neighbouring values 199 and
        // 201 would fail where 200 is expected.
        EXPECT_NEAR(record.SelectingColor.x, row.selectingRed, 0.5 / 255.0);
        EXPECT_FLOAT_EQ(record.TackPointSize, row.tackPointSize);
        // Much tighter than the check above, because one row expects 59.5 / 255. A value rounded
        // to a whole 8-bit step would be off by about 0.002 and fail.
        EXPECT_NEAR(record.BlockBox_Color.x, row.blockBoxRed, 1e-6);
        EXPECT_EQ(record.Seam_Allowance_Outline_Thickness, row.seamAllowance);
        EXPECT_EQ(record.PipingUITransparent, row.pipingTransparent);
    }
}

// The table covers the outcome, the size and the bit depth. The lines after the loop check the
// order of the colour channels on a few pixels.
TEST(ImageCorpus, EachPictureLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        int width;
        int height;
        // Bit depth after loading, not that of the file: a palette picture expects 24, and the one
        // with an alpha channel 32.
        unsigned bpp;
    };
    const std::vector<Row> rows = {
        {"rgb-6x3.png", Expect::Loads, 6, 3, 24},
        {"alpha-4x4.png", Expect::Loads, 4, 4, 32},
        {"palette-5x2.png", Expect::Loads, 5, 2, 24},
        {"tinted-6x3.png", Expect::Loads, 6, 3, 24},
        {"truncated.png", Expect::Refused, 0, 0, 0},
        {"not-an-image.png", Expect::Refused, 0, 0, 0},
        // Refused from their headers, before any pixel is allocated.
        {"cut-icon-header.ico", Expect::Refused, 0, 0, 0},
        {"oversized-16384x11000.bmp", Expect::Refused, 0, 0, 0},
        // Cut files whose declared pixels their bytes cannot hold.
        {"cut-planar-1600x2800.pcx", Expect::Refused, 0, 0, 0},
        {"wide-rows-2x2.pcx", Expect::Refused, 0, 0, 0},
        {"run-length-2x2.pcx", Expect::Loads, 2, 2, 24},
        {"cut-run-length-4096x4096.tga", Expect::Refused, 0, 0, 0},
        {"run-length-2x2.tga", Expect::Loads, 2, 2, 24},
        {"cut-binary-2255x2255.ppm", Expect::Refused, 0, 0, 0},
        {"binary-2x2.ppm", Expect::Loads, 2, 2, 24},
        // A palette GIF loads as 24 bits; a frame is never larger than the
        // screen it is shown on.
        {"palette-2x1.gif", Expect::Loads, 2, 1, 24},
        {"frame-past-screen.gif", Expect::Loads, 2, 1, 24},
    };
    ExpectTableCoversCorpus("Image", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Image image;
        const bool loaded = image.Load(CorpusPath("Image", row.name));
        // Checked ahead of the branch, so the path must be kept for refused pictures as well.
        EXPECT_EQ(image.GetFilePath(), CorpusPath("Image", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            // A refused picture must hold neither a source kind nor pixels. Its row's size and
            // depth are zeros that are not compared.
            EXPECT_EQ(image.GetSourceKind(), Image::kNothing);
            EXPECT_TRUE(image.GetPixels().empty());
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(image.GetWidth(), row.width);
        EXPECT_EQ(image.GetHeight(), row.height);
        EXPECT_EQ(image.GetBPP(), row.bpp);
    }
    // The GIF's palette gave red, then blue (24-bit pixels are blue, green, red).
    Image gif;
    ASSERT_TRUE(gif.Load(CorpusPath("Image", "palette-2x1.gif")));
    // The iterators below reach six bytes in, two pixels of three bytes each, so a shorter buffer
    // must stop the test first.
    ASSERT_GE(gif.GetPixels().size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(gif.GetPixels().begin(), gif.GetPixels().begin() + 6),
              (std::vector<uint8_t>{0, 0, 255, 255, 0, 0}));
    // The PCX's planes gave red, then blue.
    Image pcx;
    ASSERT_TRUE(pcx.Load(CorpusPath("Image", "run-length-2x2.pcx")));
    ASSERT_GE(pcx.GetPixels().size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(pcx.GetPixels().begin(), pcx.GetPixels().begin() + 6),
              (std::vector<uint8_t>{0, 0, 0xB0, 0xB0, 0, 0}));
    // As floats they are red, green, blue.
    std::vector<float> rgb;
    int width = 0;
    int height = 0;
    // Reads the same PCX through a different function, which gives the channels in another order
    // than the 24-bit pixels above.
    ASSERT_TRUE(LoadFloatRGB(CorpusPath("Image", "run-length-2x2.pcx"), rgb, width, height));
    // 2 × 2 pixels with three floats each make 12.
    ASSERT_EQ(rgb.size(), 12u);
    // 0xB0 is 176, so the float is about 0.69. It appears first in the red pixel and last in the
    // blue one.
    const float red = 0xB0 / 255.0f;
    EXPECT_EQ(std::vector<float>(rgb.begin(), rgb.begin() + 6), (std::vector<float>{red, 0, 0, 0, 0, red}));
    // The tinted copy kept only the red channel of its source.
    const QImage tinted(CorpusPath("Image", "tinted-6x3.png"));
    // Coordinates start at 0, so this is the far corner of the 6 × 3 picture. It is read with
    // QImage and so does not depend on the loader tested above.
    EXPECT_EQ(tinted.pixel(5, 2), qRgb(200, 0, 0));
}

// Refusal belongs to the step that parses the bytes into a map. Once the map exists the material
// loads, and the rows differ in which values it took from the record.
TEST(MaterialRecordCorpus, EachRecordLoadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"current.map", Expect::Loads},
        {"version-0.map", Expect::LoadsAsOld},
        {"wrong-kinds.map", Expect::LoadsPartly},
        {"truncated.map", Expect::Refused},
    };
    ExpectTableCoversCorpus("MaterialRecord", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile("MaterialRecord", row.name);
        KqVariantMap map;
        const bool parsed = KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                  static_cast<size_t>(bytes.size()));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(parsed);
            continue;
        }
        ASSERT_TRUE(parsed);
        Material material;
        material.Load(map, QString(), 0);
        const vec4 color = material.GetColor();
        // The partly damaged record still has these three values intact, so the faults in its
        // other entries must not cost it the sound ones.
        if (row.expect == Expect::Loads || row.expect == Expect::LoadsPartly) {
            EXPECT_EQ(material.GetColorName(), QStringLiteral("Navy"));
            EXPECT_FLOAT_EQ(color.z, 0.6f);
            EXPECT_EQ(material.GetMaterialType(), 4);
        }
        if (row.expect == Expect::Loads) {
            EXPECT_EQ(material.GetOpaqueMode(), 3);
            EXPECT_EQ(material.GetNormalIntensityPercent(), 40);
        }
        if (row.expect == Expect::LoadsAsOld) {
            // Ambient and diffuse do not match a base colour: their sum.
            EXPECT_FLOAT_EQ(color.x, 0.7f);
            EXPECT_FLOAT_EQ(color.y, 0.5f);
            EXPECT_FLOAT_EQ(color.w, 0.9f);
            // No reflection intensity: the presets of type 1.
            EXPECT_FLOAT_EQ(material.GetReflectionIntensity(), 0.4f);
            EXPECT_TRUE(material.UsesMetalnessRoughnessPBR());
        }
        if (row.expect == Expect::LoadsPartly) {
            // What had another kind or no finite value kept its default.
            EXPECT_EQ(material.GetOpaqueMode(), 0);
            EXPECT_FLOAT_EQ(material.GetIOR(), 1.5f);
            // Only the range is checked, so a change of the default within 0 to 1 does not break
            // the row.
            EXPECT_GE(material.GetGlossiness(), 0.0f);
            EXPECT_LE(material.GetGlossiness(), 1.0f);
        }
    }
}

// A record passed through a material must come out byte for byte the same, which ties Load and
// Save together.
TEST(MaterialRecordCorpus, TheWrittenRecordReadAndWrittenAgainKeepsItsBytes)
{
    const QByteArray bytes = ReadCorpusFile("MaterialRecord", "current.map");
    KqVariantMap map;
    ASSERT_TRUE(KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      static_cast<size_t>(bytes.size())));
    Material material;
    material.Load(map, QString(), 0);
    // A second, empty map is filled, so an entry that Load or Save loses is missing from the bytes
    // and cannot be carried over from the input.
    KqVariantMap again;
    material.Save(again);
    std::vector<uint8_t> written;
    ASSERT_TRUE(KqVariantMapToByteVector(again, written));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written.data()), static_cast<qsizetype>(written.size())), bytes);
}

// Each text is read from an open file that goes on after the record, so the test can see where the
// reader stopped as well as what it took.
TEST(MaterialTextCorpus, EachRecordReadsAsItsRowSays)
{
    struct Row {
        QString name;
        int version;
        bool reads;
    };
    const std::vector<Row> rows = {
        {"version-45.txt", 45, true},
        {"version-42.txt", 42, true},
        {"truncated.txt", 45, false},
    };
    ExpectTableCoversCorpus("MaterialText", NamesOf(rows));
    // Passed to the reader as the folder of the pictures; the base-colour texture found below is 6
    // pixels wide, like the 6 × 3 pictures of that corpus.
    const QString images = CorpusPath("Image", QString());
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // The deleter closes the file on each way out of the loop body, including a failed ASSERT
        // and the continue. Binary mode keeps line ends as they are, which the exact "END\n"
        // comparison needs.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(qPrintable(CorpusPath("MaterialText", row.name)), "rb"),
                                                   &std::fclose);
        ASSERT_NE(file, nullptr);
        Material material;
        // A grey that none of the rows expects after a successful read, so the truncated row can
        // show that its material was left untouched.
        material.SetColor(vec4(0.3f, 0.3f, 0.3f, 1.0f));
        // Asserted, because the branches below rely on row.reads describing what really happened.
        ASSERT_EQ(material.ReadLegacy(file.get(), images, row.version), row.reads);
        const vec4 color = material.GetColor();
        if (!row.reads) {
            // Nothing of a record that ends early is taken.
            EXPECT_FLOAT_EQ(color.x, 0.3f);
            EXPECT_TRUE(material.GetTextures().empty());
            continue;
        }
        // The reader stops at the end of its record.
        char rest[8] = {};
        // Reads at most seven characters or up to the line end, so "END\n" and its terminator fit.
        // Had the reader stopped a line too early or too late, another text would come back.
        ASSERT_NE(std::fgets(rest, sizeof rest, file.get()), nullptr);
        EXPECT_STREQ(rest, "END\n");
        if (row.version == 45) {
            // The old default grey becomes 0.85, and 0.85 × 1.2248803 is
            // above 1.
            EXPECT_FLOAT_EQ(color.x, 1.0f);
            // Blue is held to the same limit as red: 0.85 × 1.2248803 is about 1.04 and comes out
            // as exactly 1.
            EXPECT_FLOAT_EQ(color.z, 1.0f);
            EXPECT_FLOAT_EQ(color.w, 0.7f);
            EXPECT_NEAR(material.GetGlossiness(), 0.52f, 1e-5f);
            // The picture of kind 1 became a base-colour texture; the one
            // whose file is nowhere was dropped.
            ASSERT_EQ(material.GetTextures().size(), 1u);
            // Asked for by its role, so the one texture that is left must also have been given the
            // base-colour use.
            const Texture* texture = material.GetBaseColorTexture();
            ASSERT_NE(texture, nullptr);
            ASSERT_NE(texture->GetImage(), nullptr);
            EXPECT_EQ(texture->GetImageWidth(), 6);
            EXPECT_FLOAT_EQ(texture->GetAngle(), 15.0f);
        } else {
            // Version 42 kept the opacity in the blend colour.
            EXPECT_NEAR(color.y, 0.4f * 1.2248803f, 1e-5f);
            EXPECT_FLOAT_EQ(color.w, 0.5f);
            // Once the opacity has moved to the colour, the blend colour's own fourth component
            // must read as 1, so that 0.5 is found in one place only.
            EXPECT_FLOAT_EQ(material.GetBlendColor().w, 1.0f);
            EXPECT_EQ(material.GetBlendFuncSrc(), 770u);
            EXPECT_EQ(material.GetBlendFuncDst(), 771u);
            EXPECT_EQ(material.GetGlossiness(), 0.0f);
            EXPECT_TRUE(material.GetTextures().empty());
        }
    }
    // Done after the loop, when the materials of the rows are gone and no longer refer to the
    // textures they loaded.
    Library::GetInstance()->PurgeUnreferencedTextures();
}

// The values are compared for all rows, refused ones included. Those expect an intensity of 1, an
// angle of 0 and no picture, as if nothing had been read.
TEST(LightPropertyCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        double intensity;
        double angle;
        // True when the load must give a picture path other than the default one; of these files
        // only Studio.rlp does.
        bool image;
    };
    const std::vector<Row> rows = {
        {"Studio.rlp", Expect::Loads, 1.5, -90.0, true},
        {"plain-body.rlp", Expect::LoadsAsOld, 2.5, 180.0, false},
        {"broken-intensity-only.rlp", Expect::LoadsPartly, 0.75, 0.0, false},
        {"broken-no-header.rlp", Expect::Refused, 1.0, 0.0, false},
        {"broken-nested.rlp", Expect::Refused, 1.0, 0.0, false},
        {"broken-cut.rlp", Expect::Refused, 1.0, 0.0, false},
        {"broken-not-xml.rlp", Expect::Refused, 1.0, 0.0, false},
    };
    ExpectTableCoversCorpus("LightProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        LightProperties properties;
        // A partly read body reports failure and keeps what it read.
        EXPECT_EQ(properties.Load(CorpusPath("LightProperty", row.name)),
                  row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld);
        // Exact comparison works because the expected numbers, such as 1.5 and 0.75, have exact
        // binary forms. A value like 0.1 would need the reader to round in the same way.
        EXPECT_EQ(properties.GetIntensity(), row.intensity);
        EXPECT_EQ(properties.GetAngle(), row.angle);
        EXPECT_EQ(properties.GetHdriPath() != LightProperties::GetDefaultHdriPath(), row.image);
    }
}
