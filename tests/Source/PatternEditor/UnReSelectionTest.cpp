// The undo step of a selection change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/SelectedElement.h"
#include "Source/PatternEditor/UnReSelection.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

// Drives one selection record back and forth: undo must restore the first collected selection,
// redo the second. An element of the second selection is destroyed between the two calls, so redo
// also meets an entry whose element is gone. The selection lives in the shared Library, which is
// why the test clears it between the two captures and again at the end.
TEST(UnReSelection, UndoPutsBackTheFirstSelectionAndRedoTheSecond)
{
    Library* library = Library::GetInstance();
    RecordingMainFrame frame;
    Element first;
    Element second;
    auto gone = std::make_unique<Element>();
    first.Select();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    second.Select();
    gone->Select();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);

    UnReSelection record(nullptr, before, after);
    EXPECT_EQ(record.GetText(), QStringLiteral("Select"));
    record.Undo(nullptr);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_FALSE(second.IsSelected());
    EXPECT_FALSE(gone->IsSelected());
    // An element deleted in between is skipped.
    gone.reset();
    record.Redo(nullptr);
    EXPECT_FALSE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    std::vector<SelectedElement> now;
    library->CollectSelectedElements(now);
    // The second selection was collected with two elements, but gone no longer exists, so second
    // alone remains.
    EXPECT_EQ(now.size(), 1u);
    // The panels follow each restored selection.
    EXPECT_EQ(frame.calls.count(QStringLiteral("RefreshSelection")), 2);

    library->ClearSelection();
}
