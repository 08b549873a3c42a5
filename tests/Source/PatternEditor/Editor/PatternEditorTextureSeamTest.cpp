// The UV guide check before a unified texture is made, and the seam fill
// preview that the export reads.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

using namespace Quilvane;

namespace {

class TextureSeam : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::AddTestFabric(); }

    // The list holds each pattern through its own pointer, so the returned address stays valid
    // when a later call makes the vector grow.
    Pattern* Add(float x0, float y0, float x1, float y1)
    {
        patterns.push_back(std::make_unique<Pattern>(QuilvanixTest::Rect(x0, y0, x1, y1)));
        patterns.back()->RefreshBounds(true, false);
        return patterns.back().get();
    }

    PatternEditor editor;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

TEST_F(TextureSeam, PatternsAcrossTheGuideEdgeAreReported)
{
    editor.GetUVGuideBox()->SetCorners(vec2(0.0f, 0.0f), vec2(1000.0f, 1000.0f));
    Pattern* inside = Add(10, 10, 200, 200);
    Pattern* onEdge = Add(0, 0, 1000, 1000);
    Pattern* across = Add(900, 10, 1100, 200);
    // A pattern that fills the guide exactly counts as inside, and a null entry is passed over.
    EXPECT_TRUE(editor.PatternsInsideUVGuide({inside, onEdge, nullptr}));
    // One pattern outside is enough to fail: across runs from x 900 to 1100, past the edge at
    // 1000.
    EXPECT_FALSE(editor.PatternsInsideUVGuide({inside, across}));
    EXPECT_TRUE(editor.PatternsInsideUVGuide({}));
}

TEST_F(TextureSeam, FillIsShownUntilTakenBack)
{
    EXPECT_FALSE(editor.IsTextureSeamFillApplied());
    editor.ApplyTextureSeamFill(3.0f);
    EXPECT_FLOAT_EQ(editor.GetTextureSeamFill(), 3.0f);
    // A negative width is raised to 0 but still counts as applied, so a fill of zero is not the
    // same as no fill.
    editor.ApplyTextureSeamFill(-2.0f);
    EXPECT_TRUE(editor.IsTextureSeamFillApplied());
    EXPECT_FLOAT_EQ(editor.GetTextureSeamFill(), 0.0f);
    editor.RemoveTextureSeamFill();
    EXPECT_FALSE(editor.IsTextureSeamFillApplied());
}

} // namespace
