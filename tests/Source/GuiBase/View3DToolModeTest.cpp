// The 3D tool numbers are kept by the document as its current tool and read
// back at start-up, so a renumbered tool would come back as another.
#include <gtest/gtest.h>

#include "Source/GuiBase/View3DToolMode.h"

using namespace Quilvane;

TEST(View3DToolMode, KeepsTheNumbersThatAreStored)
{
    const struct {
        View3DToolMode mode;
        int stored;
    } cases[] = {
        {Tool3DMovePattern, 0},           {Tool3DEditTexture, 9},        {Tool3DPlaceTexture, 15},
        {Tool3DBoxSelection, 16},         {Tool3DLassoPinning, 19},      {Tool3DTack, 23},
        {Tool3DEditBasting, 25},          {Tool3DLineTack, 26},          {Tool3DEditLineTack, 28},
        {Tool3DCreateButton, 29},         {Tool3DEditButton, 32},        {Tool3DAvatarTape, 35},
        {Tool3DDrawCutLineOnPattern, 39}, {Tool3DEditCutLineOnSeam, 43}, {Tool3DTransformGrainline, 50},
        {Tool3DEditBinding, 56},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.mode), c.stored);
}
