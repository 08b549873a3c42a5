// The activation record's window steps: the object browser selects the
// changed seam groups when the record is made and after every undo and redo,
// and the views redraw once it is made in the pattern editor.
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

class BrowserFrame : public RecordingMainFrame {
public:
    void UpdateSeamGroupItems(const std::vector<Element*>& elements, bool show) override
    {
        selections.push_back(elements);
        showed = showed || show;
    }
    void Repaint2DWidget() override { ++repaints2D; }
    void Repaint3DWidget() override { ++repaints3D; }
    std::vector<std::vector<Element*>> selections;
    bool showed = false;
    int repaints2D = 0;
    int repaints3D = 0;
};

} // namespace

TEST(ActivationRecordViews, TheBrowserSelectsTheChangedGroupsAfterEachToggle)
{
    BrowserFrame frame;
    ASSERT_EQ(Library::GetInstance()->GetClothController(), nullptr);
    SeamLinePairGroup first;
    SeamLinePairGroup second;
    SeamLinePairGroupList groups(false);
    groups.push_back(&first);
    groups.push_back(&second);
    const std::vector<Element*> both{&first, &second};
    PatternList none(false);

    UnReActivatePatternAndSeamLinePairGroup record(nullptr, none, none, groups, {}, {});
    ASSERT_EQ(frame.selections.size(), 1u);
    EXPECT_EQ(frame.selections.back(), both);
    // Made without the pattern editor: no redraw.
    EXPECT_EQ(frame.repaints2D + frame.repaints3D, 0);
    const bool active = first.IsActive();
    record.Undo(nullptr);
    EXPECT_NE(first.IsActive(), active);
    ASSERT_EQ(frame.selections.size(), 2u);
    EXPECT_EQ(frame.selections.back(), both);
    record.Redo(nullptr);
    EXPECT_EQ(first.IsActive(), active);
    EXPECT_EQ(frame.selections.size(), 3u);
    EXPECT_FALSE(frame.showed);

    // No changed group: no browser call; the pattern editor's record redraws
    // both views.
    QuilvanixTest::DocumentPatternEditor editor;
    UnReActivatePatternAndSeamLinePairGroup patternsOnly(&editor, none, none, SeamLinePairGroupList(false), {}, {});
    patternsOnly.Undo(&editor);
    EXPECT_EQ(frame.selections.size(), 3u);
    EXPECT_EQ(frame.repaints2D, 1);
    EXPECT_EQ(frame.repaints3D, 1);
}
