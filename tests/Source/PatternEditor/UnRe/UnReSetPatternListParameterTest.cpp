// The record of a value set on the list of selected patterns: undo and redo
// swap the list's value, and a pattern deleted meanwhile is left out of the
// list while the others still take the value.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReSetPatternListParameter.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// A list-wide int that the list reads from its first pattern and writes to
// all, as the arrangement page's list sliders do.
int ListLevel(PatternList& list)
{
    return list.empty() ? -1 : list.front()->GetUpdateLevel();
}

void SetListLevel(PatternList& list, int value)
{
    for (Shape2D* pattern : list)
        pattern->SetUpdateLevel(value);
}

// Patterns need the document library, though these belong to no garment.
class UnReSetPatternListParameterTest : public QuilvanixTest::LibraryGarmentTest {};

} // namespace

TEST_F(UnReSetPatternListParameterTest, UndoAndRedoSwapTheListValueAndSkipADeletedPattern)
{
    std::vector<std::unique_ptr<Pattern>> owned;
    PatternList selected(false);
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<Pattern>(QuilvanixTest::kSquare));
        owned.back()->SetUpdateLevel(5);
        selected.push_back(owned.back().get());
    }
    UnReSetPatternListParameter<int> record(nullptr, QStringLiteral("Position"), {&selected}, {3}, &ListLevel,
                                            &SetListLevel);
    EXPECT_TRUE(record.GetRefreshSelection());
    EXPECT_EQ(record.GetHeldValues(), std::vector<int>{5});
    EXPECT_EQ(record.GetUpdateLevel(), 0);
    EXPECT_EQ(record.PostUpdate(), 0);

    record.Undo(nullptr);
    for (const auto& pattern : owned)
        EXPECT_EQ(pattern->GetUpdateLevel(), 3);
    record.Redo(nullptr);
    for (const auto& pattern : owned)
        EXPECT_EQ(pattern->GetUpdateLevel(), 5);

    owned[0].reset();
    selected.clear();
    EXPECT_EQ(record.GetList(0).size(), 2u);
    record.Undo(nullptr);
    EXPECT_EQ(owned[1]->GetUpdateLevel(), 3);
    EXPECT_EQ(owned[2]->GetUpdateLevel(), 3);
}
