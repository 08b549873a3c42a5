/*
 * Draws patterns through the GL pattern drawing onto a small canvas and checks the result by pixel
 * colour or, where exact positions matter or colours would not show, by GL feedback. The fixture
 * registers a fabric and a cloth with the global Library and installs the GL drawing before each
 * test. MakeSquare then supplies a pattern whose two triangles can be probed separately, at (80,
 * 40) and (40, 80). The tests vary the state of the pattern, its cloth or its fabric and compare
 * what appears. Tests that draw more than once clear the canvas in between, so that old pixels are
 * not mistaken for new ones.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/GL/PatternDrawingGL.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A cloth that simulates every pattern it is asked about.
class SimulatingCloth : public Controller {
public:
    // Ignores which pattern is asked about; a test switches the answer for all of them through the
    // flag.
    bool SimulatesPattern(const Pattern*) const override { return simulates; }
    bool simulates = true;
};

// A pattern over (14, 14)–(114, 114), one world unit a pixel, meshed in two
// triangles (lower right and upper left of the diagonal).
std::unique_ptr<Pattern> MakeSquare(bool withMesh = true)
{
    auto pattern =
        std::make_unique<Pattern>(std::vector<vec2>{vec2(14, 14), vec2(114, 14), vec2(114, 114), vec2(14, 114)});
    // Assigning through the base class replaces only the mesh and keeps the outline and the other
    // state of the pattern. Triangle 0 (corners 0, 1, 2) lies below the diagonal and triangle 1
    // (corners 0, 2, 3) above it. Without this step the pattern has an outline but nothing to
    // fill.
    if (withMesh)
        static_cast<Mesh2D&>(*pattern) =
            Mesh2D({vec2(14, 14), vec2(114, 14), vec2(114, 114), vec2(14, 114)}, {0, 1, 2, 0, 2, 3});
    return pattern;
}

// Brings a style colour into the 8-bit form in which the canvas returns its pixels.
RGB Style(const vec4& colour)
{
    return ToRGB(Rgb(colour));
}

class PatternDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        Library::GetInstance()->SetClothController(&cloth);
        SetPatternDrawing(&GetPatternDrawingGL());
    }
    // The Library outlives the test, but the cloth is a member of the fixture, so the pointer to
    // it has to be withdrawn before the fixture is destroyed.
    void TearDown() override { Library::GetInstance()->SetClothController(nullptr); }

    Draw2DCanvas canvas;
    SimulatingCloth cloth;
};

} // namespace

// The filled mesh without shading shows whether the pattern is locked, in
// step with its cloth, or waiting for an update.
TEST_F(PatternDrawTest, FillShowsTheLockSyncAndNonSyncColours)
{
    ASSERT_TRUE(canvas.IsValid());
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    struct Case {
        const char* name;
        bool locked;
        bool inSync;
        bool simulated;
        int updateLevel;
        RGB expected;
    };
    // The sync colour needs all of these at once: not locked, in step according to the caller,
    // simulated by the cloth, and an update level of at most 5. Level 6 is the first value that
    // counts as waiting. The lock comes before all of them, as the last row shows with every other
    // condition failing too.
    const Case cases[] = {
        {"in step at level 5", false, true, true, 5, Style(style->PatternSyncColor)},
        {"level 6 waits", false, true, true, 6, Style(style->PatternNonSyncColor)},
        {"not simulated", false, true, false, 0, Style(style->PatternNonSyncColor)},
        {"caller says out of step", false, false, true, 0, Style(style->PatternNonSyncColor)},
        {"locked wins", true, true, true, 0, Style(style->PatternLockColor)},
        {"locked at level 6", true, false, false, 6, Style(style->PatternLockColor)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        auto pattern = MakeSquare();
        // Mark flag 1 is what the drawing treats as locked.
        pattern->SetMarkFlag(c.locked ? 1 : 0);
        pattern->SetUpdateLevel(c.updateLevel);
        cloth.simulates = c.simulated;
        pattern->Draw2DSimple(Pattern::kDrawFilled, c.inSync, 0, nullptr);
        // One probe in each triangle, so a fill that misses half of the mesh is noticed; (5, 5)
        // lies outside the pattern.
        EXPECT_TRUE(Near(canvas.Pixel(80, 40), c.expected));
        EXPECT_TRUE(Near(canvas.Pixel(40, 80), c.expected));
        EXPECT_TRUE(canvas.IsBackground(5, 5));
    }
    // The three colours of the shipped style differ, so the cases above
    // tell them apart.
    EXPECT_FALSE(Near(Style(style->PatternSyncColor), Style(style->PatternNonSyncColor)));
    EXPECT_FALSE(Near(Style(style->PatternLockColor), Style(style->PatternNonSyncColor)));
}

TEST_F(PatternDrawTest, AHiddenPatternDrawsNothing)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    pattern->SetVisible(false);
    // All three parts are asked for, so visibility has to override each of them.
    pattern->Draw2DSimple(Pattern::kDrawFilled | Pattern::kDrawOutline | Pattern::kDrawWireframe, true, 0, nullptr);
    EXPECT_TRUE(canvas.IsBlank());
}

TEST_F(PatternDrawTest, WithoutTrianglesOnlyTheOutlineIsDrawn)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare(false);
    // Fill and wireframe are requested as well but have no triangles to work on, so the middle
    // stays empty.
    pattern->Draw2DSimple(Pattern::kDrawFilled | Pattern::kDrawWireframe | Pattern::kDrawOutline, true, 0, nullptr);
    EXPECT_TRUE(canvas.IsBackground(64, 64));
    // The edge at y = 14 falls on the border between pixel rows, so it may land in a neighbouring
    // row. It is enough that one of the three is drawn.
    EXPECT_FALSE(canvas.IsBackground(64, 14) && canvas.IsBackground(64, 13) && canvas.IsBackground(64, 15));
}

TEST_F(PatternDrawTest, WireframeDrawsTheDiagonalButNotTheInside)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    pattern->Draw2DSimple(Pattern::kDrawWireframe, true, 0, nullptr);
    // (64, 64) lies on the diagonal from (14, 14) to (114, 114), which only the wireframe draws.
    // The grey is 0.4 * 255 = 102. (80, 40) is inside triangle 0, away from its edges.
    EXPECT_TRUE(Near(canvas.Pixel(64, 64), RGB{102, 102, 102}));
    EXPECT_TRUE(canvas.IsBackground(80, 40));
}

TEST_F(PatternDrawTest, RegionsWithoutStretchAreNotDrawn)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    PatternPhysicalProperty stretched;
    stretched.fSuK = 1000.0f;
    PatternPhysicalProperty neutral;
    neutral.fSuK = 0.0f;
    // Each entry pairs a property with the triangles it covers. Triangle 0 is drawn, and triangle
    // 1 is skipped because its fSuK is 0. The indices 7 and -1 do not exist in a mesh of two
    // triangles and must be passed over without being read.
    pattern->listTriangleListPair = {{&stretched, {0}}, {&neutral, {1}}, {&stretched, {7, -1}}};
    pattern->DrawPhysicalRegions2D();
    EXPECT_FALSE(canvas.IsBackground(80, 40));
    EXPECT_TRUE(canvas.IsBackground(40, 80));
    // The list points to the two local properties, which are destroyed before the pattern, so it
    // is emptied while they still exist.
    pattern->listTriangleListPair.clear();
}

// The picked point is blue, as the canvas is: the capture shows it.
TEST_F(PatternDrawTest, ThePickedPointShowsOnlyOnASelectedPatternWithATriangle)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    pattern->iPickedTriangle = 0;
    pattern->fPickedWeight1 = 0.5f;
    pattern->fPickedWeight2 = 0.25f;
    // Triangle and weights are already valid here, so only the missing selection keeps the point
    // away.
    EXPECT_TRUE(canvas.Capture([&] { pattern->DrawPickedSurfacePoint2D(); }).empty()) << "not selected";

    pattern->Select();
    // The two values just outside the valid range: -1 below it, and 2, one past the last of the
    // two triangles.
    for (int triangle : {-1, 2}) {
        pattern->iPickedTriangle = triangle;
        EXPECT_TRUE(canvas.Capture([&] { pattern->DrawPickedSurfacePoint2D(); }).empty()) << triangle;
    }

    // A + 0.5 (B − A) + 0.25 (C − A) = (14 + 50 + 25, 14 + 25).
    pattern->iPickedTriangle = 0;
    const std::vector<FeedbackItem> items = canvas.Capture([&] { pattern->DrawPickedSurfacePoint2D(); });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].token, GL_POINT_TOKEN);
    EXPECT_FLOAT_EQ(items[0].vertices[0].x, 89.0f);
    EXPECT_FLOAT_EQ(items[0].vertices[0].y, 39.0f);
}

TEST_F(PatternDrawTest, LinksJoinTheBoxCentresOfLinkedPatterns)
{
    ASSERT_TRUE(canvas.IsValid());
    auto left = MakeSquare();
    auto right = std::make_unique<Pattern>(std::vector<vec2>{vec2(64, 20), vec2(104, 20), vec2(104, 60), vec2(64, 60)});
    EXPECT_TRUE(canvas.Capture([&] { left->DrawSymmetryLink2D(); }).empty()) << "no partner";
    EXPECT_TRUE(canvas.Capture([&] { left->DrawInstanceLink2D(); }).empty()) << "no ring";

    left->SetPartner(right.get());
    // The link runs from the partner's box centre, ((64 + 104) / 2, (20 + 60) / 2) = (84, 40), to
    // the pattern's own, ((14 + 114) / 2, (14 + 114) / 2) = (64, 64). Only the last item is
    // examined, so others may come before it.
    const std::vector<FeedbackItem> items = canvas.Capture([&] { left->DrawSymmetryLink2D(); });
    ASSERT_FALSE(items.empty());
    const FeedbackItem& link = items.back();
    ASSERT_EQ(link.vertices.size(), 2u);
    EXPECT_FLOAT_EQ(link.vertices[0].x, 84.0f);
    EXPECT_FLOAT_EQ(link.vertices[0].y, 40.0f);
    EXPECT_FLOAT_EQ(link.vertices[1].x, 64.0f);
    EXPECT_FLOAT_EQ(link.vertices[1].y, 64.0f);
}

// A selected fabric highlights the outline of its patterns; otherwise the
// outline is black.
TEST_F(PatternDrawTest, ASelectedFabricHighlightsTheOutline)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    // Looks up and down across the lower edge at y = 14, halfway along it, because the row the
    // line covers depends on its width and rasterisation.
    auto outlineColourNear = [&](const RGB& colour) {
        for (int y = 12; y <= 16; ++y) {
            if (Near(canvas.Pixel(64, y), colour))
                return true;
        }
        return false;
    };
    pattern->Draw2DSimple(Pattern::kDrawOutline, true, 0, nullptr);
    EXPECT_TRUE(outlineColourNear(RGB{0, 0, 0}));

    canvas.Clear();
    pattern->GetFabric()->Select();
    pattern->Draw2DSimple(Pattern::kDrawOutline, true, 0, nullptr);
    EXPECT_TRUE(outlineColourNear(Style(ColorAndStyle::GetInstance()->Fabric_Highlight_Color_TZ)));
    // Undoes the selection so that no highlighted fabric is left behind for a later test.
    pattern->GetFabric()->Deselect();
}

// The image output of a pattern without a texture is its outline: black,
// or in the selection colour when the pattern is selected; a hidden pattern
// shows nothing.
TEST_F(PatternDrawTest, ImageOutputDrawsTheOutlineInTheSelectionColours)
{
    ASSERT_TRUE(canvas.IsValid());
    auto pattern = MakeSquare();
    pattern->DrawTexturedForImage();
    // The pattern has a mesh, but without a texture its inside is not filled.
    EXPECT_TRUE(canvas.IsBackground(64, 64));
    // The lower edge lies on one of the rows around y = 14.
    auto edgeIs = [this](const RGB& colour) {
        return Near(canvas.Pixel(64, 13), colour) || Near(canvas.Pixel(64, 14), colour) ||
               Near(canvas.Pixel(64, 15), colour);
    };
    EXPECT_TRUE(edgeIs(RGB{0, 0, 0}));

    canvas.Clear();
    pattern->Select();
    pattern->DrawTexturedForImage();
    EXPECT_TRUE(edgeIs(Style(ColorAndStyle::GetInstance()->SelectedColor)));
    // The selection colour replaces the black outline; it is not drawn on top of or beside it.
    EXPECT_FALSE(edgeIs(RGB{0, 0, 0}));

    canvas.Clear();
    // The pattern is still selected here, so being hidden has to win over the selection.
    pattern->SetVisible(false);
    pattern->DrawTexturedForImage();
    EXPECT_TRUE(canvas.IsBlank());
}
