/*
 * Buttonhole styles are tested here for what they pass on to the holes that use them, and for what
 * they keep through copying and storing. The fixture puts a hole of the tested style and a hole of
 * another style into one pattern of the editor, then changes the style and reads the sizes and
 * fabric changes the two holes recorded. The second hole shows that an update stops at the users
 * of the style. The plain tests work on styles alone, with no pattern or editor behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ButtonStyleFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::RecordingHole;

namespace {

// A hole style with a print of (10, 4) and one buttonhole of it on a pattern
// of the editor, beside a hole of another style.
class ButtonHoleStyleUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        style.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(10.0f, 4.0f));
        // The stored width equals the width of the print, so later widths scale from a matching
        // pair of 10 and 10.
        style.StoreSize(10.0f, 0.0f);
        pattern = std::make_unique<Pattern>();
        pattern->listPrintTexture.push_back(&hole);
        pattern->listPrintTexture.push_back(&stranger);
        editor.GetPatterns().push_back(pattern.get());
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the pattern goes before the editor and would
        // leave it a dangling pointer. The holes in the pattern's list are members of the fixture,
        // not heap objects of the pattern, so that list is emptied as well.
        editor.GetPatterns().clear();
        pattern->listPrintTexture.clear();
    }

    QuilvanixTest::DocumentFabric fabric;
    QuilvanixTest::DocumentPatternEditor editor;
    ButtonHoleStyle style;
    ButtonHoleStyle other;
    // The holes point at the styles, which are declared above them and so are built earlier and
    // destroyed later.
    RecordingHole hole{&style};
    RecordingHole stranger{&other};
    std::unique_ptr<Pattern> pattern;
};

} // namespace

TEST_F(ButtonHoleStyleUsers, AWiderStyleKeepsTheImagesAspectOnEveryHole)
{
    std::vector<ButtonHole*> holes;
    style.CollectButtonHolesUsingStyle(holes);
    EXPECT_EQ(holes, std::vector<ButtonHole*>{&hole});

    // The print grows by 15 / 10 = 1.5, so its height goes from 4 to 6. The hole gets the new pair
    // in a single call.
    style.SetWidth(15.0f);
    EXPECT_EQ(style.GetPlanarSize(), 15.0f);
    EXPECT_FLOAT_EQ(style.GetPrintSize().x, 15.0f);
    EXPECT_FLOAT_EQ(style.GetPrintSize().y, 6.0f);
    ASSERT_EQ(hole.sizes.size(), 1u);
    EXPECT_FLOAT_EQ(hole.sizes[0].first, 15.0f);
    EXPECT_FLOAT_EQ(hole.sizes[0].second, 6.0f);
    EXPECT_TRUE(stranger.sizes.empty());

    // The thickness means nothing to a hole.
    style.SetSize(20.0f, 9.0f);
    // From 15 by 6 the width 20 gives a height of 6 * 20 / 15 = 8. The 9 passed as thickness is
    // dropped and the stored 0 stays.
    EXPECT_FLOAT_EQ(style.GetPrintSize().y, 8.0f);
    EXPECT_EQ(style.GetThickness(), 0.0f);
}

TEST_F(ButtonHoleStyleUsers, CopyFromGivesTheHolesTheNewFabric)
{
    ButtonHoleStyle source;
    source.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(20.0f, 5.0f));
    source.StoreSize(20.0f, 0.0f);
    source.GetFabric()->SetDensity(0.005f);
    source.SetButtonHoleImagePath(QStringLiteral("/p/hole.png"));
    source.SetName(QStringLiteral("Source"));
    const std::shared_ptr<Fabric> own = style.GetFabric();

    style.CopyFrom(source, true, false);
    // The style keeps its Fabric object and takes over the source's values into it, so a pointer
    // to the fabric held elsewhere stays good and sees the new density.
    EXPECT_EQ(style.GetFabric(), own);
    EXPECT_EQ(own->GetDensity(), 0.005f);
    EXPECT_EQ(hole.fabricChanges, 1);
    EXPECT_EQ(stranger.fabricChanges, 0);
    EXPECT_EQ(style.GetButtonHoleImagePath(), QStringLiteral("/p/hole.png"));
    EXPECT_TRUE(style.GetName().isEmpty());
    EXPECT_FLOAT_EQ(style.GetPrintSize().x, 20.0f);
    EXPECT_FLOAT_EQ(style.GetPrintSize().y, 5.0f);
    EXPECT_EQ(style.GetPlanarSize(), 20.0f);
}

TEST(ButtonHoleStyle, WithoutAPrintTheStyleHasNoFabricAndCopyFromChangesNothing)
{
    ButtonHoleStyle bare;
    EXPECT_FALSE(bare.GetFabric());
    EXPECT_EQ(bare.GetMaterial(0), nullptr);
    EXPECT_EQ(bare.GetType(), kButtonHoleStyleType);
    EXPECT_FALSE(bare.IsHeadStyle());
    ButtonHoleStyle source;
    source.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(20.0f, 5.0f));
    source.SetName(QStringLiteral("Source"));
    source.StoreSize(20.0f, 0.0f);
    // The source has a print, a name and a width, yet none of them arrives, because the receiving
    // style has no print.
    bare.CopyFrom(source, true, true);
    EXPECT_TRUE(bare.GetName().isEmpty());
    EXPECT_EQ(bare.GetPlanarSize(), 0.0f);
    // Its width is kept for the print it may get.
    bare.SetWidth(12.0f);
    EXPECT_EQ(bare.GetPlanarSize(), 12.0f);
    EXPECT_EQ(bare.GetPrintSize().x, 0.0f);
}

TEST(ButtonHoleStyle, TheProjectFormReadsBackItsPrintSizeAndFabric)
{
    ButtonHoleStyle written;
    written.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(14.0f, 3.5f));
    written.StoreSize(14.0f, 0.0f);
    written.SetName(QStringLiteral("Keyhole"));
    written.SetThumbnailPath(QStringLiteral("/x/thumb.png"));
    written.GetFabric()->SetFabricName(QStringLiteral("Hole fabric"));
    KqVariantMap map;
    written.SaveToMap(map);
    EXPECT_TRUE(KqVariantMapContains(map, "mapButtonStyleBase"));

    ButtonHoleStyle read;
    EXPECT_TRUE(read.LoadFromMap(map));
    EXPECT_EQ(read.GetName(), QStringLiteral("Keyhole"));
    EXPECT_EQ(read.GetPlanarSize(), 14.0f);
    EXPECT_EQ(read.GetPrintSize().x, 14.0f);
    EXPECT_EQ(read.GetPrintSize().y, 3.5f);
    // The thumbnail path was set before saving, but the project form does not bring it back.
    EXPECT_EQ(read.GetThumbnailPath(), kNoStyleFile);
    ASSERT_TRUE(read.GetFabric());
    EXPECT_EQ(read.GetFabric()->GetFabricName(), QStringLiteral("Hole fabric"));

    // Without a print only the style map is written.
    ButtonHoleStyle bare;
    KqVariantMap bareMap;
    bare.SaveToMap(bareMap);
    EXPECT_TRUE(KqVariantMapContains(bareMap, "mapButtonStyleBase"));
    EXPECT_FALSE(KqVariantMapContains(bareMap, "v2PrintTextureInitialSize"));
    EXPECT_FALSE(KqVariantMapContains(bareMap, "mapFabric"));
}

TEST(ButtonHoleStyle, TheStyleIsDrawnWithItsPrintsFabric)
{
    ButtonHoleStyle style;
    style.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(9.0f, 3.0f));
    ASSERT_TRUE(style.GetFabric());
    // The style has no second fabric beside the print's: both getters return the same object, and
    // the style's materials come from it.
    EXPECT_EQ(style.GetFabric(), style.GetPrintTexture()->GetFabric());
    Material* front = style.GetFabric()->GetMaterial(kFaceFront);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(style.GetMaterial(kFaceFront), front);
    std::vector<Material*> materials;
    style.CollectMaterials(materials);
    EXPECT_NE(std::find(materials.begin(), materials.end(), front), materials.end());
}

TEST(ButtonHoleStyle, ACopyHasAPrintOfItsOwn)
{
    ButtonHoleStyle source;
    source.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(9.0f, 3.0f));
    source.StoreSize(9.0f, 0.0f);
    source.SetName(QStringLiteral("Slot"));
    ButtonHoleStyle copy(source, true);
    ASSERT_NE(copy.GetPrintTexture(), nullptr);
    // A style owns its print through a unique_ptr, so the copy needs a print of its own, with
    // equal size and name.
    EXPECT_NE(copy.GetPrintTexture(), source.GetPrintTexture());
    EXPECT_EQ(copy.GetName(), QStringLiteral("Slot"));
    EXPECT_EQ(copy.GetPrintSize().x, 9.0f);
    EXPECT_EQ(copy.GetPlanarSize(), 9.0f);
}
