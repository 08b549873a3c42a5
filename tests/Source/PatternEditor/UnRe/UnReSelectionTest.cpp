// The undo steps of a selection change: on the garment side, on the avatar
// side and together with a colourway.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QImage>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReSelectionAvatar.h"
#include "Source/PatternEditor/UnRe/UnReSelectionSetColorway.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Also records the panels that follow a selection.
class SelectionFrame : public RecordingMainFrame {
public:
    void SyncSelection(Element* element) override
    {
        calls << QStringLiteral("Sync %1").arg(element ? element->GetName() : QStringLiteral("null"));
    }
    void RefreshFabricListState() override { calls << QStringLiteral("RefreshFabricListState"); }
    void RefreshAnimationEditor() override { calls << QStringLiteral("RefreshAnimationEditor"); }
    void RefreshColorwayItems() override { calls << QStringLiteral("RefreshColorwayItems"); }
};

// Two named elements, the first selected in before, the second (and one
// that is deleted later) in after.
struct TwoSelections {
    TwoSelections()
    {
        Library* library = Library::GetInstance();
        first.SetName("first");
        second.SetName("second");
        first.Select();
        library->CollectSelectedElements(before);
        library->ClearSelection();
        second.Select();
        gone->Select();
        library->CollectSelectedElements(after);
    }
    ~TwoSelections() { Library::GetInstance()->ClearSelection(); }
    Element first;
    Element second;
    std::unique_ptr<Element> gone = std::make_unique<Element>();
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace

TEST(UnReSelection, UndoPutsBackTheFirstSelectionAndRedoTheSecond)
{
    SelectionFrame frame;
    TwoSelections s;
    UnReSelection record(nullptr, s.before, s.after);
    EXPECT_EQ(record.GetKind(), UnReKindCloth);
    // Making the record already shows the new selection.
    EXPECT_EQ(frame.Count("Sync second"), 1);

    record.Undo(nullptr);
    EXPECT_TRUE(s.first.IsSelected());
    EXPECT_FALSE(s.second.IsSelected());
    EXPECT_FALSE(s.gone->IsSelected());
    EXPECT_EQ(frame.Count("Sync first"), 1);
    // An element deleted in between is skipped.
    s.gone.reset();
    record.Redo(nullptr);
    EXPECT_FALSE(s.first.IsSelected());
    EXPECT_TRUE(s.second.IsSelected());
    std::vector<SelectedElement> now;
    Library::GetInstance()->CollectSelectedElements(now);
    EXPECT_EQ(now.size(), 1u);
    EXPECT_EQ(frame.Count("RefreshFabricListState"), 3);
    // Only a record of a colourway-showing list refreshes those items.
    EXPECT_EQ(frame.Count("RefreshColorwayItems"), 0);
}

TEST(UnReSelection, AnEmptySelectionShowsNoPropertiesAndTheColorwayFlagRefreshesItsItems)
{
    SelectionFrame frame;
    TwoSelections s;
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
    UnReSelection record(nullptr, "Pick", {}, s.after);
    EXPECT_EQ(record.GetText(), "Pick");
    record.SetRefreshColorwayList(true);
    record.Undo(nullptr);
    EXPECT_FALSE(s.second.IsSelected());
    EXPECT_EQ(frame.Count("ShowPropertiesOf "), 1);
    record.Redo(nullptr);
    EXPECT_EQ(frame.Count("RefreshColorwayItems"), 2);
    EXPECT_EQ(frame.Count("RefreshAnimationEditor"), 2);
}

TEST(UnReSelectionAvatar, RestoresTheSelectionWithoutTheListRefreshes)
{
    SelectionFrame frame;
    TwoSelections s;
    UnReSelectionAvatar record(nullptr, s.before, s.after);
    EXPECT_EQ(record.GetKind(), UnReKindAvatar);
    record.Undo(nullptr);
    EXPECT_TRUE(s.first.IsSelected());
    EXPECT_FALSE(s.second.IsSelected());
    record.Redo(nullptr);
    EXPECT_TRUE(s.second.IsSelected());
    EXPECT_EQ(frame.Count("Sync second"), 2);
    EXPECT_EQ(frame.Count("RefreshFabricListState"), 0);
}

TEST(UnReSelectionSetColorway, UndoAndRedoSwapTheColorwayUnlessItIsCurrentAlready)
{
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    library->GetColorwaysRef().emplace_back("Colorway B", QImage(), 1);
    QuilvanixTest::DocumentPatternEditor editor;
    TwoSelections s;

    // The user picked colourway 1 from 0.
    ASSERT_TRUE(library->SetCurrentColorway(1, false, false));
    UnReSelectionSetColorway record(nullptr, s.before, s.after, 0);
    record.Undo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_TRUE(s.first.IsSelected());
    record.Redo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_TRUE(s.second.IsSelected());

    // Switched back by hand meanwhile: the undo changes only the selection,
    // and the following redo leaves the colourway alone too.
    ASSERT_TRUE(library->SetCurrentColorway(0, false, false));
    record.Undo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(record.GetColorwayIndex(), 0);
    EXPECT_TRUE(s.first.IsSelected());
    record.Redo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
}
