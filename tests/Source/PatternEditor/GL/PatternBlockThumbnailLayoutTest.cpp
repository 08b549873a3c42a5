/*
 * Checks where a block's thumbnail and its background go within a preview 165 pixels wide, for
 * single and dual blocks, each side of a pair, narrow drawing and summaries. Every row of one
 * table is run through LayOutBlockThumbnail, which fills in a layout passed by reference. The
 * fields are preset to a marker first, so the test also pins down which of them the function
 * leaves untouched.
 */
#include <gtest/gtest.h>

#include "Source/PatternEditor/GL/PatternBlockThumbnailLayout.h"

using namespace Quilvane;

namespace {

struct LayoutCase {
    const char* name;
    PatternBlockInfo info;
    bool narrow;
    bool summary;
    int x;
    int drawWidth;
    bool hasBackground;
    int backgroundX;
    int backgroundWidth;
};

// A 165 × 100 preview: half 82, one pixel left over.
TEST(PatternBlockThumbnailLayoutTest, PlacesEachKindInItsPartOfThePreview)
{
    // No position or width in the table can be negative, so a field that still holds this value
    // after the call was not written.
    const int unset = -7;
    // The odd pixel goes to the left half: a dual block there takes 0 to 82, width 83, and its
    // partner starts at 83 with width 82. Narrow drawing takes half the width, 82, centred at (165
    // - 82) / 2 = 41, while its background keeps the full 165. For an unknown side neither x nor
    // the width is written, except that a summary sets the width to 0.
    const LayoutCase cases[] = {
        {"single collar",
         {PatternBlockTypeCollar, PatternBlockPairCenter, PatternBlockSingle, {}},
         true,
         false,
         41,
         82,
         true,
         0,
         165},
        {"single body",
         {PatternBlockTypeBody, PatternBlockPairFront, PatternBlockSingle, {}},
         false,
         false,
         unset,
         165,
         true,
         0,
         165},
        {"dual left sleeve",
         {PatternBlockTypeSleeves, PatternBlockPairLeft, PatternBlockDual, {}},
         false,
         false,
         83,
         82,
         true,
         83,
         82},
        {"dual back",
         {PatternBlockTypeBody, PatternBlockPairBack, PatternBlockDual, {}},
         false,
         false,
         83,
         82,
         true,
         83,
         82},
        {"dual right sleeve",
         {PatternBlockTypeSleeves, PatternBlockPairRight, PatternBlockDual, {}},
         false,
         false,
         unset,
         83,
         true,
         0,
         83},
        {"dual centre waistband",
         {PatternBlockTypeWaistband, PatternBlockPairCenter, PatternBlockDual, {}},
         true,
         false,
         41,
         82,
         true,
         0,
         165},
        {"dual unknown side", {PatternBlockTypeBody, 9, PatternBlockDual, {}}, false, false, unset, unset, false, 0, 0},
        {"summary of unknown side",
         {PatternBlockTypeBody, 9, PatternBlockDual, {}},
         false,
         true,
         unset,
         0,
         false,
         0,
         0},
    };
    for (const LayoutCase& c : cases) {
        BlockThumbnailLayout layout;
        layout.x = unset;
        layout.drawWidth = unset;
        LayOutBlockThumbnail(c.info, c.narrow, 165, c.summary, layout);
        EXPECT_EQ(layout.x, c.x) << c.name;
        EXPECT_EQ(layout.drawWidth, c.drawWidth) << c.name;
        EXPECT_EQ(layout.hasBackground, c.hasBackground) << c.name;
        // Without a background its position and width carry no meaning, so they are not compared.
        if (c.hasBackground) {
            EXPECT_EQ(layout.backgroundX, c.backgroundX) << c.name;
            EXPECT_EQ(layout.backgroundWidth, c.backgroundWidth) << c.name;
        }
    }
}

} // namespace
