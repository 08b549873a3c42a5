#include <memory>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

class ThickRegionStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library* library = Library::GetInstance();
        library->AddFabric(std::make_shared<Fabric>(), false, false);
        // The stitch setters take the display unit.
        savedUnit = library->GetCurrentUnitRef();
        library->SetUnitCode(4);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        line = MakeLine(3);
    }
    void TearDown() override { Library::GetInstance()->SetUnitCode(savedUnit); }
    std::unique_ptr<ThickParametricLine> MakeLine(int type)
    {
        return std::make_unique<ThickParametricLine>(pattern.get(), pattern->GetLineList()[0],
                                                     pattern->GetLineList()[1], 0.0f, 1.0f, type);
    }

    int savedUnit = 4;
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ThickParametricLine> line;
};

TEST_F(ThickRegionStyleTest, AStitchRowLiesOneRowSpacingFurtherPerRowAndZigzagRowsOnTheLine)
{
    StitchProperty stitch;
    stitch.SetOffset(3.0f);
    stitch.SetStitchDistance(2.0f);
    stitch.SetThickness(1.5f);
    struct Case {
        int side;
        uint32_t row;
        float offset;
    };
    const Case cases[] = {{0, 0, 3.0f}, {1, 1, 5.0f}, {0, 2, 7.0f}, {3, 2, 0.0f}, {4, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " row " << c.row);
        ThickRegion region(line.get(), &stitch, false, c.side, true, false);
        region.SetRow(c.row);
        EXPECT_FLOAT_EQ(region.GetOffset(), c.offset);
        EXPECT_FLOAT_EQ(region.GetOffsetValue(), c.offset);
        EXPECT_FLOAT_EQ(region.GetWidth(), 1.5f);
    }
}

TEST_F(ThickRegionStyleTest, AStitchRepeatsEveryStitchAndGapScaledByTheLine)
{
    StitchProperty stitch;
    stitch.SetStitchLength(3.0f);
    stitch.SetStitchSpace(1.0f);
    ThickRegion region(line.get(), &stitch, false, 0, true, false);
    EXPECT_FLOAT_EQ(region.GetTextureLength(), 4.0f);
    region.SetWidthScale(1.5f);
    EXPECT_FLOAT_EQ(region.GetTextureLength(), 6.0f);
    EXPECT_EQ(region.GetMaterial(), stitch.GetCurrentMaterial());
    stitch.SetRenderType(2);
    EXPECT_EQ(region.GetRenderSide(), 2);
}

TEST_F(ThickRegionStyleTest, PuckeringRepeatsByItsDensityOverItsImagesWidth)
{
    PuckeringProperty puckering;
    puckering.SetDensity(50);
    puckering.SetHeight(4.0f);
    puckering.SetBandOffset(2.0f);
    puckering.SetRenderType(2);
    puckering.SetIntensity(20);
    // Without a texture the band repeats nowhere and stays empty.
    ASSERT_EQ(puckering.GetTexture(), nullptr);
    ThickRegion region(line.get(), &puckering, 1, false);
    EXPECT_EQ(region.GetTextureLength(), 0.0f);
    region.Rebuild(false);
    EXPECT_TRUE(region.GetEdges().empty());
    EXPECT_TRUE(region.GetQuads().empty());

    // 80 pixels at 2000 dots per metre: 40 mm wide.
    QTemporaryDir dir;
    QImage picture(80, 20, QImage::Format_RGB888);
    picture.fill(qRgb(120, 120, 120));
    picture.setDotsPerMeterX(2000);
    picture.setDotsPerMeterY(2000);
    const QString path = dir.filePath(QStringLiteral("puckering.png"));
    ASSERT_TRUE(picture.save(path));
    auto* texture = new Texture(path, QString());
    Library::GetInstance()->AppendTexture(texture);
    puckering.SetTexture(texture);
    ASSERT_EQ(puckering.GetTexture(), texture);

    EXPECT_FLOAT_EQ(region.GetTextureLength(), 20.0f);
    EXPECT_FLOAT_EQ(region.GetWidth(), 4.0f);
    EXPECT_FLOAT_EQ(region.GetOffset(), 2.0f);
    EXPECT_EQ(region.GetRenderSide(), 2);
    EXPECT_EQ(region.GetTexture(), texture);
    EXPECT_EQ(region.GetNormalMapTexture(), texture);
    EXPECT_EQ(region.GetMaterial(), puckering.GetFaceMaterial());
    region.SetNormalMapIntensity(70);
    EXPECT_EQ(region.GetNormalMapIntensity(), 70);
}

TEST_F(ThickRegionStyleTest, NormalMapAndWidthBandsRepeatAtFixedLengths)
{
    SeamLineNormalMapProperty seam;
    seam.SetThickness(2.5f);
    seam.SetIntensity(30);
    ThickRegion seamBand(line.get(), &seam, 1, false);
    EXPECT_FLOAT_EQ(seamBand.GetTextureLength(), 15.0f);
    EXPECT_FLOAT_EQ(seamBand.GetWidth(), 2.5f);
    EXPECT_FLOAT_EQ(seamBand.GetOffset(), 0.0f);
    EXPECT_EQ(seamBand.GetRenderSide(), 0);
    EXPECT_EQ(seamBand.GetNormalMapIntensity(), 30);
    seamBand.SetNormalMapIntensity(45);
    EXPECT_EQ(seam.GetIntensity(), 45);

    StitchProperty stitch;
    stitch.SetOffset(1.0f);
    stitch.SetStitchDistance(4.0f);
    stitch.SetNormalMapEnabled(true);
    StitchNormalMapProperty* map = stitch.GetNormalMapProperty();
    ASSERT_NE(map, nullptr);
    ThickRegion mapBand(line.get(), map, false);
    mapBand.SetRow(1);
    EXPECT_FLOAT_EQ(mapBand.GetTextureLength(), 15.0f);
    // The owner stitch places the band.
    EXPECT_FLOAT_EQ(mapBand.GetOffset(), 5.0f);
    EXPECT_FLOAT_EQ(mapBand.GetWidth(), map->GetHeight());
    EXPECT_EQ(mapBand.GetMaterial(), map->GetFaceMaterial());

    auto outer = MakeLine(13);
    ThickRegion widthBand(outer.get(), new float(8.0f), 2, 0.0f, false);
    EXPECT_FLOAT_EQ(widthBand.GetTextureLength(), 45.0f);
    EXPECT_FLOAT_EQ(widthBand.GetWidth(), -8.0f);
    EXPECT_FLOAT_EQ(widthBand.GetOffset(), 8.0f);
    EXPECT_EQ(widthBand.GetRenderSide(), 1);
    EXPECT_EQ(widthBand.GetMaterial(), nullptr);
}

TEST_F(ThickRegionStyleTest, ARegionWithoutItsStyleReportsNothing)
{
    ThickRegion stitchRow(line.get(), static_cast<StitchProperty*>(nullptr), false, 0, true, false);
    ThickRegion seamBand(line.get(), static_cast<SeamLineNormalMapProperty*>(nullptr), 1, false);
    ThickRegion mapBand(line.get(), static_cast<StitchNormalMapProperty*>(nullptr), false);
    for (const ThickRegion* r : {&stitchRow, &seamBand, &mapBand}) {
        EXPECT_EQ(r->GetOffset(), 0.0f);
        EXPECT_EQ(r->GetWidth(), 0.0f);
        EXPECT_EQ(r->GetTextureLength(), 0.0f);
        EXPECT_EQ(r->GetMaterial(), nullptr);
        EXPECT_EQ(r->GetTexture(), nullptr);
        EXPECT_EQ(r->GetNormalMapIntensity(), 0);
        // Without a style the band shows its front.
        EXPECT_EQ(r->GetRenderSide(), 1);
    }
}

TEST_F(ThickRegionStyleTest, TheLinesTypeTellsOuterSeamAllowancesAndInstructionLines)
{
    struct Case {
        int lineType;
        ThickRegionKind kind;
        bool outer;
        bool instruction;
        float offset;
    };
    // An outer seam allowance lies its own width away, other width bands and
    // symbols their width value; a stitch row has no stitch here.
    const Case cases[] = {
        {13, ThickRegionKind::WidthBand, true, false, 9.0f},
        {14, ThickRegionKind::WidthBand, false, true, 3.0f},
        {14, ThickRegionKind::InstructionSymbol, false, true, 3.0f},
        {13, ThickRegionKind::InstructionSymbol, false, false, 3.0f},
        {3, ThickRegionKind::WidthBand, false, false, 3.0f},
        {14, ThickRegionKind::Stitch, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.lineType << " kind " << static_cast<int>(c.kind));
        auto owner = MakeLine(c.lineType);
        ThickRegion region(owner.get(), new float(6.0f), 2, 3.0f, false);
        region.SetUpAsWidthBand(owner.get(), new float(6.0f), c.kind, 2, 3.0f, false);
        EXPECT_EQ(region.IsOuterSeamAllowance(), c.outer);
        EXPECT_EQ(region.IsInstructionLineRegion(), c.instruction);
        // Only an outer seam allowance takes a width of its own.
        region.SetOuterSeamAllowanceWidth(9.0f);
        EXPECT_EQ(region.GetOuterSeamAllowanceWidth(), c.outer ? 9.0f : 0.0f);
        EXPECT_EQ(region.GetOffset(), c.offset);
    }
}

TEST_F(ThickRegionStyleTest, RightAngledCornersCountForStitchesWidthBandsAndStitchMapsOnly)
{
    StitchProperty stitch;
    PuckeringProperty puckering;
    ThickRegion row(line.get(), &stitch, false, 0, true, false);
    ThickRegion band(line.get(), new float(2.0f), 2, 0.0f, false);
    ThickRegion map(line.get(), static_cast<StitchNormalMapProperty*>(nullptr), false);
    ThickRegion pucker(line.get(), &puckering, 1, false);
    for (const bool on : {false, true}) {
        line->SetRightAngled(on);
        EXPECT_EQ(row.UsesRightAngledCorners(), on);
        EXPECT_EQ(band.UsesRightAngledCorners(), on);
        EXPECT_EQ(map.UsesRightAngledCorners(), on);
        EXPECT_FALSE(pucker.UsesRightAngledCorners());
    }
    line->SetExtendEnd(false);
    EXPECT_FALSE(row.ExtendsEnd());
    EXPECT_FALSE(row.IsWholeLoop());
}

// Outer seam allowances on outline lines 0 and 1 of the rectangle meet at
// its corner (1, 0) x 100.
TEST_F(ThickRegionStyleTest, AJunctionLineIsTheNeighboursOutlineLineAtAJoinedCorner)
{
    Line* l0 = pattern->GetLineList()[0];
    Line* l1 = pattern->GetLineList()[1];
    Line* l2 = pattern->GetLineList()[2];
    auto first = std::make_unique<ThickParametricLine>(pattern.get(), l0, l0, 0.0f, 1.0f, 13);
    auto second = std::make_unique<ThickParametricLine>(pattern.get(), l1, l1, 0.0f, 1.0f, 13);
    pattern->GetOuterSeamAllowanceLines().push_back(first.get());
    pattern->GetOuterSeamAllowanceLines().push_back(second.get());
    ASSERT_EQ(first->GetEndNeighbour(), second.get());
    ThickRegion band(first.get(), new float(10.0f), 2, 0.0f, false);

    struct Case {
        int cornerType;
        bool outer;
        bool junction;
    };
    // Types 4 to 7 join on the outside, 3 on the inside; 8 and the free
    // ends never.
    const Case cases[] = {{3, false, true},  {3, true, false}, {4, true, true},   {7, true, true},
                          {5, false, false}, {8, true, false}, {8, false, false}, {9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.cornerType << " outer " << c.outer);
        first->SetEndOuterSeamAllowanceTypeRaw(c.cornerType);
        EXPECT_EQ(band.IsJunctionLine(l1, c.outer), c.junction);
        // Only the neighbour's own outline line.
        EXPECT_FALSE(band.IsJunctionLine(l2, c.outer));
    }

    // Any region but an outer seam allowance has no junctions.
    first->SetEndOuterSeamAllowanceTypeRaw(4);
    ThickRegion row(first.get(), static_cast<StitchProperty*>(nullptr), false, 0, false, false);
    EXPECT_FALSE(row.IsJunctionLine(l1, true));
    pattern->GetOuterSeamAllowanceLines().clear();
}

} // namespace
