#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

std::shared_ptr<Fabric> NamedFabric(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    return fabric;
}

void GiveOutline(Shape2D& shape)
{
    shape.BuildPolygon({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, nullptr, true, false, false);
}

// One colourway; cotton and silk listed; front cut from cotton with a print
// of its own fabric, sleeve cut from silk. The patterns reach the Library
// through the editor's items (the editor itself is not installed, so
// colourway switches only change the index).
class ColorwayRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        library->AddFabric(silk, false, false);
        library->AddFabric(cotton, false, false);
        front = std::make_unique<Pattern>();
        sleeve = std::make_unique<Pattern>();
        sleeve->SetFabric(silk);
        print = std::make_unique<PrintTexture>(false);
        front->listPrintTexture.push_back(print.get());
        editor.GetPatterns().push_back(front.get());
        editor.GetPatterns().push_back(sleeve.get());
    }

    void TearDown() override
    {
        front->listPrintTexture.clear();
        editor.DetachFromParent();
    }

    // Adds a colourway made from the current one, as the colourway dialog does.
    void AddColorway()
    {
        Coordination snapshot = library->CaptureColorway();
        const int index = static_cast<int>(library->GetColorways().size());
        library->GetColorwaysRef().Insert(index, snapshot);
        library->RestoreColorwayRow(index, snapshot);
        library->RebuildColorways();
    }

    // Every fabric holder and every shape has one entry per colourway.
    void ExpectAligned(const char* where)
    {
        const int count = static_cast<int>(library->GetColorways().size());
        std::vector<Fabric*> holders;
        library->CollectColorwayFabrics(holders);
        for (const Fabric* fabric : holders)
            EXPECT_EQ(fabric->GetRowCount(), count) << where << ' ' << fabric->GetFabricName().toStdString();
        for (const FabricShape2D* shape :
             {static_cast<FabricShape2D*>(front.get()), static_cast<FabricShape2D*>(sleeve.get()),
              static_cast<FabricShape2D*>(print.get())})
            EXPECT_EQ(shape->GetGrainLineCount(), count) << where;
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    std::shared_ptr<Fabric> silk = NamedFabric("Silk");
    std::shared_ptr<Fabric> cotton = NamedFabric("Cotton");
    std::unique_ptr<Pattern> front;
    std::unique_ptr<Pattern> sleeve;
    std::unique_ptr<PrintTexture> print;
};

} // namespace

TEST_F(ColorwayRowsTest, AddedColorwaysGiveEveryHolderOneDeepCopiedRow)
{
    // The print shares cotton: the fabric is reached twice and still gets
    // one row per colourway.
    print->SetFabric(cotton);
    cotton->GetFaceMaterial(kFaceFront)->SetColor(vec4(0.3f, 0.2f, 0.1f, 1.0f));
    front->SetGrainAngle(15.0f);
    AddColorway();
    AddColorway();
    ExpectAligned("after adding");

    const FaceMaterial* first = cotton->GetFaceMaterialOfColorway(0, kFaceFront);
    const FaceMaterial* third = cotton->GetFaceMaterialOfColorway(2, kFaceFront);
    EXPECT_NE(first, third);
    EXPECT_EQ(third->GetColor().x, 0.3f);
    EXPECT_EQ(front->GetAngleAt(2), 15.0f);
    ASSERT_EQ(library->GetColorways()[2].fabricRows.size(), 2u);
    EXPECT_EQ(library->GetColorways()[2].fabricRows[1], cotton->GetColorwayInfo(2));
    EXPECT_EQ(library->GetColorways()[2].GetIndex(), 2);
}

TEST_F(ColorwayRowsTest, RemovedColorwayComesBackWithItsOwnRowsAfterAFabricWasDeleted)
{
    AddColorway();
    AddColorway();
    cotton->GetFaceMaterialOfColorway(1, kFaceFront)->SetColor(vec4(0.0f, 0.0f, 1.0f, 1.0f));
    const ColorwayInfoList::Row cottonRow = cotton->GetColorwayInfo(1);
    front->SetAngleAt(1, 40.0f);

    // Delete colourway 1, keeping it for undo; the grain lines it carries
    // are values, read from the shapes when the colourways are refreshed.
    library->RebuildColorways();
    const Coordination held = library->GetColorways()[1];
    library->RemoveColorwayEntry(1);
    library->GetColorwaysRef().Erase(1);
    ExpectAligned("after removing");
    EXPECT_EQ(library->GetColorways()[1].GetIndex(), 1);

    // Meanwhile silk leaves the document and linen arrives.
    sleeve->SetFabric(cotton);
    library->ClearListedFabrics();
    auto linen = NamedFabric("Linen");
    library->AddFabric(cotton, false, false);
    library->AddFabric(linen, false, false);
    ASSERT_EQ(linen->GetRowCount(), 2);

    library->GetColorwaysRef().Insert(1, held);
    library->RestoreColorwayRow(1, held);
    ExpectAligned("after undo");
    EXPECT_EQ(cotton->GetColorwayInfo(1), cottonRow);
    EXPECT_EQ(cotton->GetFaceMaterialOfColorway(1, kFaceFront)->GetColor().z, 1.0f);
    EXPECT_EQ(front->GetAngleAt(1), 40.0f);
    // Linen was not in the held colourway: it gets a copy of its first row.
    EXPECT_NE(linen->GetColorwayInfo(1), linen->GetColorwayInfo(0));
    EXPECT_EQ(silk->GetRowCount(), 2);
}

TEST_F(ColorwayRowsTest, MaterialCollectorsGiveEachMaterialOnce)
{
    AddColorway();
    FaceMaterial* cottonFront = cotton->GetFaceMaterial(kFaceFront);
    FaceMaterial* silkSecond = silk->GetFaceMaterialOfColorway(1, kFaceFront);

    std::vector<FabricShape2D*> shapes;
    library->CollectPatternsOfMaterials({cottonFront, nullptr, silkSecond, silk->GetFaceMaterial(kFaceBack)}, shapes);
    // Silk's second-colourway material is not shown now; its current one is.
    EXPECT_EQ(shapes, (std::vector<FabricShape2D*>{front.get(), sleeve.get()}));

    MaterialSet materials;
    library->CollectPatternFabricMaterials(materials);
    // Cotton, silk and the print's own fabric, two colourways each.
    EXPECT_EQ(materials.size(), 6u);
    EXPECT_EQ(materials.count(silkSecond), 1u);
    MaterialSet used;
    library->CollectUsedMaterials(used);
    EXPECT_EQ(used, materials);

    EXPECT_EQ(Library::FindFabricOfMaterial(silkSecond, library->GetListedFabrics()), silk);
    EXPECT_EQ(Library::FindFabricOfMaterial(nullptr, library->GetListedFabrics()), nullptr);
}

TEST_F(ColorwayRowsTest, LinesUsingStylesOncePerMatchingStyle)
{
    GiveOutline(*front);
    GiveOutline(*sleeve);
    TopStitchStyleProperty single;
    TopStitchStyleProperty doubled;
    TopStitchStyleProperty unused;
    Line* a = front->GetLineList()[0];
    Line* b = sleeve->GetLineList()[2];
    a->SetTopStitchStyle(&single);
    b->SetTopStitchStyle(&doubled);

    std::vector<Line*> lines;
    library->CollectLinesUsingStyles({&doubled, &single, &doubled}, lines);
    EXPECT_EQ(lines, (std::vector<Line*>{a, b, b}));
    lines.clear();
    library->CollectLinesUsingStyles({&unused}, lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ColorwayRowsTest, PatternListTexturesOfFabricsAndOfCurrentMaterials)
{
    AddColorway();
    auto* shown = new Texture(QStringLiteral("shown.png"), kTextureBaseColor);
    auto* other = new Texture(QStringLiteral("other.png"), kTextureNormalMap);
    auto* printed = new Texture(QStringLiteral("print.png"), kTextureBaseColor);
    for (Texture* texture : {shown, other, printed})
        library->AppendTexture(texture);
    cotton->GetFaceMaterialOfColorway(0, kFaceFront)->AddTexture(shown);
    cotton->GetFaceMaterialOfColorway(1, kFaceFront)->AddTexture(other);
    print->GetFabric()->GetFaceMaterial(kFaceFront)->AddTexture(printed);

    PatternList list;
    list.push_back(front.get());
    TextureSet all;
    list.CollectFabricTextures(all);
    EXPECT_EQ(all, (TextureSet{shown, other, printed}));
    TextureSet current;
    list.CollectMaterialTextures(current);
    EXPECT_EQ(current, (TextureSet{shown, printed}));
}

namespace {

FaceMaterial* FrontOf(const Material2DList& list, int row)
{
    return list.GetRow(row)->GetFace(kFaceFront);
}

// The base fixture plus a zipper whose tape is cut from the listed cotton,
// and a listed topstitch style with two stitch entries, both drawn with the
// same thread fabric.
class TrimColorwayRowsTest : public ColorwayRowsTest {
protected:
    void SetUp() override
    {
        ColorwayRowsTest::SetUp();
        zipper->SetFabric(cotton);
        editor.GetKindItems<Zipper>().push_back(zipper.get());
        for (int i = 0; i < 2; ++i) {
            auto stitch = std::make_unique<StitchProperty>();
            stitch->SetFabric(thread);
            entries.push_back(stitch.get());
            style.GetMultiStitch()->AppendStitch(std::move(stitch));
        }
        library->GetListedTopStitchStyles().push_back(&style);
    }

    void TearDown() override
    {
        auto& listed = library->GetListedTopStitchStyles();
        listed.erase(std::remove(listed.begin(), listed.end(), &style), listed.end());
        editor.GetKindItems<Zipper>().clear();
        ColorwayRowsTest::TearDown();
    }

    // Every trim and stitch list has one row per colourway, and each shared
    // fabric one row per colourway too.
    void ExpectTrimsAligned(const char* where)
    {
        const int count = static_cast<int>(library->GetColorways().size());
        EXPECT_EQ(zipper->GetSliderMaterials().GetRowCount(), count) << where;
        EXPECT_EQ(zipper->GetPullerMaterials().GetRowCount(), count) << where;
        for (const StitchProperty* entry : entries)
            EXPECT_EQ(entry->GetMaterials().GetRowCount(), count) << where;
        EXPECT_EQ(thread->GetRowCount(), count) << where;
        ExpectAligned(where);
    }

    std::shared_ptr<Fabric> thread = NamedFabric("Thread");
    std::unique_ptr<Zipper> zipper = std::make_unique<Zipper>();
    TopStitchStyleProperty style;
    std::vector<StitchProperty*> entries;
};

} // namespace

TEST_F(TrimColorwayRowsTest, CapturedColorwayRestoresStitchAndZipperMaterials)
{
    FrontOf(zipper->GetSliderMaterials(), 0)->SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));
    FrontOf(entries[1]->GetMaterials(), 0)->SetColor(vec4(0.0f, 1.0f, 0.0f, 1.0f));
    AddColorway();
    AddColorway();
    ExpectTrimsAligned("after adding");

    // One row per stitch entry and per zipper; the thread fabric's row is
    // taken once for each entry drawn with it.
    const Coordination& third = library->GetColorways()[2];
    EXPECT_EQ(third.stitchRows.size(), 2u);
    EXPECT_EQ(third.stitchRowOwners.size(), 2u);
    EXPECT_EQ(third.stitchThreadRows.size(), 2u);
    EXPECT_EQ(third.zipperRows.size(), 1u);
    EXPECT_EQ(third.sliderRows.size(), 1u);
    EXPECT_EQ(third.pullerRows.size(), 1u);
    EXPECT_EQ(third.sliderRows[0], zipper->GetSliderMaterials().GetRow(2));
    // Added rows are deep copies of the current ones.
    EXPECT_NE(FrontOf(zipper->GetSliderMaterials(), 2), FrontOf(zipper->GetSliderMaterials(), 0));
    EXPECT_EQ(FrontOf(zipper->GetSliderMaterials(), 2)->GetColor().x, 1.0f);
    EXPECT_EQ(FrontOf(entries[1]->GetMaterials(), 2)->GetColor().y, 1.0f);

    // Delete colourway 1 and bring it back, with a zipper and a stitch entry
    // added in between.
    FrontOf(zipper->GetPullerMaterials(), 1)->SetColor(vec4(0.0f, 0.0f, 1.0f, 1.0f));
    const Material2DList::Row puller = zipper->GetPullerMaterials().GetRow(1);
    const Material2DList::Row stitchRow = entries[0]->GetMaterials().GetRow(1);
    const ColorwayInfoList::Row threadRow = thread->GetColorwayInfo(1);
    library->RebuildColorways();
    const Coordination held = library->GetColorways()[1];
    library->RemoveColorwayEntry(1);
    library->GetColorwaysRef().Erase(1);
    ExpectTrimsAligned("after removing");

    auto later = std::make_unique<Zipper>();
    editor.GetKindItems<Zipper>().push_back(later.get());
    auto extra = std::make_unique<StitchProperty>();
    StitchProperty* added = extra.get();
    style.GetMultiStitch()->AppendStitch(std::move(extra));
    ASSERT_EQ(later->GetSliderMaterials().GetRowCount(), 2);

    library->GetColorwaysRef().Insert(1, held);
    library->RestoreColorwayRow(1, held);
    ExpectTrimsAligned("after undo");
    EXPECT_EQ(zipper->GetPullerMaterials().GetRow(1), puller);
    EXPECT_EQ(FrontOf(zipper->GetPullerMaterials(), 1)->GetColor().z, 1.0f);
    EXPECT_EQ(entries[0]->GetMaterials().GetRow(1), stitchRow);
    EXPECT_EQ(thread->GetColorwayInfo(1), threadRow);
    // Holders the held colourway did not know get a copy of their first row.
    EXPECT_EQ(later->GetPullerMaterials().GetRowCount(), 3);
    EXPECT_NE(later->GetPullerMaterials().GetRow(1), later->GetPullerMaterials().GetRow(0));
    EXPECT_EQ(added->GetMaterials().GetRowCount(), 3);
    editor.GetKindItems<Zipper>().pop_back();
}

TEST_F(TrimColorwayRowsTest, StylesBeyondFiveEntriesAndEmptyStylesKeepNoRows)
{
    for (int i = 0; i < 4; ++i)
        style.GetMultiStitch()->AppendStitch(std::make_unique<StitchProperty>());
    TopStitchStyleProperty empty;
    library->GetListedTopStitchStyles().push_back(&empty);
    AddColorway();
    std::vector<StitchProperty*> stitches;
    library->CollectColorwayStitches(stitches);
    EXPECT_EQ(stitches.size(), 5u);
    EXPECT_EQ(library->GetColorways()[1].stitchRows.size(), 5u);
    EXPECT_EQ(style.GetMultiStitch()->GetStitch(5)->GetMaterials().GetRowCount(), 1);
    auto& listed = library->GetListedTopStitchStyles();
    listed.erase(std::remove(listed.begin(), listed.end(), &empty), listed.end());
}

// A stitch entry that reads its rows anew points every colourway at them;
// the other kinds of rows stay as they were.
TEST_F(TrimColorwayRowsTest, AStitchReadAgainGivesEveryColorwayItsNewRows)
{
    AddColorway();
    const Material2DList::Row slider = library->GetColorways()[1].sliderRows.at(0);
    const Material2DList::Row before = entries[1]->GetMaterials().GetRow(1);
    KqVariantMap record;
    entries[1]->Save(record);
    entries[1]->Load(record, QString(), 1000);
    ASSERT_EQ(entries[1]->GetMaterials().GetRowCount(), 2);
    ASSERT_NE(entries[1]->GetMaterials().GetRow(1), before);
    for (int c = 0; c < 2; ++c) {
        const Coordination& colorway = library->GetColorways()[static_cast<size_t>(c)];
        ASSERT_EQ(colorway.stitchRows.size(), 2u) << c;
        EXPECT_EQ(colorway.stitchRows[1], entries[1]->GetMaterials().GetRow(c)) << c;
        EXPECT_EQ(colorway.stitchRowOwners[1], entries[1]->GetID()) << c;
        EXPECT_EQ(colorway.stitchThreadRows.size(), 2u) << c;
    }
    EXPECT_EQ(library->GetColorways()[1].sliderRows.at(0), slider);
}

TEST_F(TrimColorwayRowsTest, UsedMaterialsListZipperAndStitchMaterialsOnce)
{
    AddColorway();
    std::vector<Fabric*> holders;
    library->CollectColorwayFabrics(holders);
    EXPECT_EQ(std::count(holders.begin(), holders.end(), cotton.get()), 1);
    EXPECT_EQ(std::count(holders.begin(), holders.end(), thread.get()), 1);

    MaterialSet patterns;
    library->CollectPatternFabricMaterials(patterns);
    MaterialSet used;
    library->CollectUsedMaterials(used);
    MaterialSet expected = patterns;
    for (int row = 0; row < 2; ++row) {
        expected.insert(FrontOf(zipper->GetSliderMaterials(), row));
        expected.insert(FrontOf(zipper->GetPullerMaterials(), row));
        for (const StitchProperty* entry : entries)
            expected.insert(FrontOf(entry->GetMaterials(), row));
        expected.insert(thread->GetFaceMaterialOfColorway(row, kFaceFront));
    }
    // Cotton is already there through the patterns; thread's two rows,
    // slider, puller and two entries over two colourways are new.
    EXPECT_EQ(expected.size(), patterns.size() + 10u);
    EXPECT_EQ(used, expected);
}
