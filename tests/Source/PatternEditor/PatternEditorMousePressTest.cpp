// The mouse press of the 2D window: the busy guard, the dispatch by edit
// mode and the branches of the editing modes.

#include <gtest/gtest.h>

#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using PointerHandlerGuardTest = SquarePatternEditorTest;

TEST_F(PointerHandlerGuardTest, OnlyTheOutermostHandlerRunsAndTheGuardIsFreedAfterIt)
{
    {
        const PatternEditor::PointerHandlerGuard outer(*editor);
        EXPECT_TRUE(outer);
        EXPECT_TRUE(editor->IsPointerHandlerBusy());
        {
            const PatternEditor::PointerHandlerGuard inner(*editor);
            EXPECT_FALSE(inner);
        }
        // The refused inner guard must not free the outer one.
        EXPECT_TRUE(editor->IsPointerHandlerBusy());
    }
    EXPECT_FALSE(editor->IsPointerHandlerBusy());
    const PatternEditor::PointerHandlerGuard again(*editor);
    EXPECT_TRUE(again);
}

} // namespace
} // namespace QuilvanixTest
