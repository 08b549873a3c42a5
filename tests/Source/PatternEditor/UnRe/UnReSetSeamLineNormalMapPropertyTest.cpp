// The record of a seam normal-map change: whole copies before and after,
// exchanged on undo and redo, and the patterns under the seams marked for
// the cloth's update.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapProperty.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamNormalMapRecord : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    static UnReSetSeamLineNormalMapProperty::Copies CopiesOf(const std::vector<SeamLinePairGroup*>& groups)
    {
        UnReSetSeamLineNormalMapProperty::Copies copies;
        for (SeamLinePairGroup* group : groups) {
            copies.push_back(std::make_unique<SeamLineNormalMapProperty>());
            copies.back()->CopyFrom(group->GetNormalMap());
        }
        return copies;
    }
};

} // namespace

TEST_F(SeamNormalMapRecord, UndoAndRedoExchangeWholeNormalMapsAndMarkThePatterns)
{
    SewnEdges first({0, 100}, 1, {0, 100}, 1);
    SewnEdges second({0, 100}, 1, {0, 100}, 1);
    first.group->SetSeamNormalIntensity(30);
    second.group->SetSeamNormalIntensity(-50);
    const std::vector<SeamLinePairGroup*> groups{first.group.get(), second.group.get()};

    // A thickness edit: the intensities are left, yet kept whole.
    UnReSetSeamLineNormalMapProperty::Copies before = CopiesOf(groups);
    for (SeamLinePairGroup* group : groups)
        group->GetNormalMap()->SetThickness(4.0f);
    first.group->SetSeamNormalIntensity(70);
    UnReSetSeamLineNormalMapProperty record(nullptr, QStringLiteral("Thickness"), groups, std::move(before), 4);
    EXPECT_EQ(record.GetUpdateLevel(), 4);
    EXPECT_TRUE(record.GetRefreshSelection());

    for (Pattern* pattern : {first.a.get(), first.b.get(), second.a.get(), second.b.get()})
        pattern->SetUpdateLevel(0);
    EXPECT_EQ(record.PostUpdate(), 4);
    for (Pattern* pattern : {first.a.get(), first.b.get(), second.a.get(), second.b.get()})
        EXPECT_EQ(pattern->GetUpdateLevel(), 4);

    record.Undo(nullptr);
    EXPECT_EQ(first.group->GetNormalMapThickness(), 1.5f);
    EXPECT_EQ(first.group->GetSeamNormalIntensity(), 30);
    EXPECT_EQ(second.group->GetNormalMapThickness(), 1.5f);
    EXPECT_EQ(second.group->GetSeamNormalIntensity(), -50);
    record.Redo(nullptr);
    EXPECT_EQ(first.group->GetNormalMapThickness(), 4.0f);
    EXPECT_EQ(first.group->GetSeamNormalIntensity(), 70);
    EXPECT_EQ(second.group->GetNormalMapThickness(), 4.0f);

    // A group deleted meanwhile is skipped; the other still goes back.
    second.group.reset();
    EXPECT_EQ(record.GetGroups(), std::vector<SeamLinePairGroup*>{first.group.get()});
    record.Undo(nullptr);
    EXPECT_EQ(first.group->GetSeamNormalIntensity(), 30);
}
