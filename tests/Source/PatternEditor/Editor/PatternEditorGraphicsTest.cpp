// Placing a graphic on a pattern: a print of the given size under the
// pattern, at the given place or at the press point, as one undo step.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// Checks that AddGraphic puts a print on a pattern with the right size, place and undo step, and
// that it turns down unusable input. The fixture hands a moved square to an editor of its own; the
// tests call AddGraphic and then look at the print, the pattern's lists and the undo count. The
// square is released from its smart pointer, so the fixture deletes nothing itself and TearDown
// goes through the editor instead.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Moved off the origin, so that a print laid in the pattern's own
        // frame instead of the world's lands in the wrong place.
        pattern = MakeSquarePattern(100.0f).release();
        pattern->TranslateByWorldOffset(vec2(200.0f, 0.0f));
        // Follows the move, so that the bounds describe the place where the square now lies.
        pattern->RefreshBounds(true, false);
        PatternList patterns(false);
        patterns.push_back(pattern);
        editor().AddPatterns(patterns, false, nullptr);
    }

    void TearDown() override
    {
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
};

// Searches the pattern's children, which the tests check beside listPrintTexture: a print has to
// enter and leave both together.
bool IsChild(Pattern& pattern, PrintTexture* print)
{
    const auto& children = pattern.GetChildren();
    return std::find(children.begin(), children.end(), print) != children.end();
}

} // namespace

TEST_F(GraphicsTest, AGraphicIsASelectedPrintOfItsSizeThatUndoAndRedoHandBack)
{
    const int steps = editor().GetUndoRecordCount();
    // The place is where the print's centre goes, not a corner: at 30 by 20 the print spans 235 to
    // 265 in x and 30 to 50 in y.
    const vec2 where(250.0f, 40.0f);
    PrintTexture* print = editor().AddGraphic(pattern, QStringLiteral("/nowhere/logo.png"), 0, 30.0f, 20.0f, &where,
                                              true, ElementOrigin());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
    EXPECT_EQ(pattern->listPrintTexture[0], print);
    EXPECT_TRUE(IsChild(*pattern, print));
    EXPECT_EQ(print->GetOwningPattern(), pattern);
    EXPECT_TRUE(print->IsSelected());

    const vec2 centre = print->GetBoundingBoxCenter();
    EXPECT_NEAR(centre.x, where.x, 1e-3f);
    EXPECT_NEAR(centre.y, where.y, 1e-3f);
    const BoundingRectangle& box = print->GetBounds();
    EXPECT_NEAR(box.GetMax().x - box.GetMin().x, 30.0f, 1e-3f);
    EXPECT_NEAR(box.GetMax().y - box.GetMin().y, 20.0f, 1e-3f);
    // The image fills the print once, not tiled at its own size.
    const vec2 imageSize = print->GetFaceTextureSize(kFaceFront);
    EXPECT_NEAR(imageSize.x, 30.0f, 1e-3f);
    EXPECT_NEAR(imageSize.y, 20.0f, 1e-3f);
    Texture* image = print->GetFabric()->GetFaceBaseTexture(kFaceFront);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->GetFileName().endsWith(QStringLiteral("logo.png")));

    // Two rounds show that redo leaves a state which undo can take back again. The same pointer is
    // compared each time, so the print has to outlive the undo and not be built anew.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_TRUE(pattern->listPrintTexture.empty());
        EXPECT_FALSE(IsChild(*pattern, print));
        editor().Redo();
        ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
        EXPECT_EQ(pattern->listPrintTexture[0], print);
        EXPECT_TRUE(IsChild(*pattern, print));
    }
}

TEST_F(GraphicsTest, WithoutTheFlagTheGraphicGoesToThePressPoint)
{
    // A place is passed below as well, but with the flag false (0, 0) has to be ignored in favour
    // of (220, 70).
    editor().SetPressPoint(vec2(220.0f, 70.0f));
    const vec2 ignored(0.0f, 0.0f);
    PrintTexture* print =
        editor().AddGraphic(pattern, QStringLiteral("a.png"), 0, 10.0f, 10.0f, &ignored, false, ElementOrigin());
    ASSERT_NE(print, nullptr);
    const vec2 centre = print->GetBoundingBoxCenter();
    EXPECT_NEAR(centre.x, 220.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 70.0f, 1e-3f);
}

TEST_F(GraphicsTest, NoPatternOrNoAreaPlacesNothing)
{
    // NaN makes every ordered comparison false, so a check such as width <= 0 would let it
    // through, while !(width > 0) stops it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        bool onPattern;
        float width;
        float height;
    };
    const Case cases[] = {{"no shape", false, 10.0f, 10.0f},
                          {"zero width", true, 0.0f, 10.0f},
                          {"negative height", true, 10.0f, -5.0f},
                          {"not a number", true, nan, 10.0f}};
    const int steps = editor().GetUndoRecordCount();
    for (const Case& c : cases) {
        EXPECT_EQ(editor().AddGraphic(c.onPattern ? pattern : nullptr, QStringLiteral("a.png"), 0, c.width, c.height,
                                      nullptr, false, ElementOrigin()),
                  nullptr)
            << c.name;
    }
    EXPECT_TRUE(pattern->listPrintTexture.empty());
    // A refusal must not leave an empty step behind, or the next undo would appear to do nothing.
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}
