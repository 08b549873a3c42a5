/*
 * Runs the same checks on the puckering and topstitch style libraries, so a difference in how they
 * recompute usage marks fails for one type only. Marks are set by hand on styles nothing uses, and
 * the recomputation is expected to clear them.
 */
#include <gtest/gtest.h>

#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

using namespace Quilvane;

namespace {

// Both style libraries recompute their marks the same way.
template <class LibraryType>
class StyleLibraryMarks : public testing::Test {
};

} // namespace

using StyleLibraries = testing::Types<PuckeringPropertyLibrary, TopStitchStylePropertyLibrary>;
TYPED_TEST_SUITE(StyleLibraryMarks, StyleLibraries);

TYPED_TEST(StyleLibraryMarks, UsedBySelectionIsClearedOnTheCompanionOnly)
{
    TypeParam store(true);
    // The library holds pointers, so the style type is taken from its element type.
    std::vector<typename std::remove_pointer_t<typename TypeParam::value_type>*> added;
    store.AddNew(added);
    store.AddNew(added);
    for (auto* style : store)
        style->SetUsedBySelection(true);

    TypeParam view(false);
    // The view lists the same style object as the store, yet without a companion its mark survives
    // the call.
    view.push_back(store[0]);
    view.MarkStylesOfSelection();
    EXPECT_TRUE(store[0]->IsUsedBySelection());

    view.SetCompanion(&store);
    view.MarkStylesOfSelection();
    EXPECT_FALSE(store[0]->IsUsedBySelection());
    EXPECT_FALSE(store[1]->IsUsedBySelection());
}

TYPED_TEST(StyleLibraryMarks, UsedIsClearedOnOwnEntries)
{
    TypeParam store(true);
    std::vector<typename std::remove_pointer_t<typename TypeParam::value_type>*> added;
    store.AddNew(added);
    // The list may hold null entries, which the recomputation has to step over.
    store.push_back(nullptr);
    store[0]->SetUsed(true);
    store.MarkStylesInUse();
    EXPECT_FALSE(store[0]->IsUsed());
}
