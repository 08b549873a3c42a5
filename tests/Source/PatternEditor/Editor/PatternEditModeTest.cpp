// The 2D edit-mode numbers are stored in settings and garment records and are
// shared with the 3D tools, so a renumbered mode would read back as another.
#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditMode.h"

using namespace Quilvane;

TEST(PatternEditMode, KeepsTheNumbersThatAreStored)
{
    const struct {
        PatternEditMode mode;
        int stored;
    } cases[] = {
        {EditModePolygon, 0},       {EditModeSegmentSewing, 5},     {EditModeEditPattern, 9},
        {EditModePlaceGraphic, 15}, {EditModeTransformPattern, 21}, {EditModeBoxSelection, 35},
        {EditModeLassoPinning, 38}, {EditModeTransformGraphic, 40}, {EditModeCreateButton, 45},
        {EditModeButtonLock, 48},   {EditModeEditUVGuide, 50},      {EditModeEditTack, 66},
        {EditModeCreateTack, 67},   {EditModeGradingEdit, 72},      {EditModeDrawLineTack, 75},
        {EditModeFoldDart, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.mode), c.stored);
}
