// Reversing line tacks: the selected lines of the garment's tack line pairs
// turn round as one undo step, their tacks follow, and undo and redo turn
// the same lines again whatever is selected by then.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Mesh.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/UnRe/UnReFlipLineTack.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

// Pairs on the strip of four triangles; each draw point sits on its own
// triangle, so the triangle numbers tell the order of a line.
class PatternEditorLineTacksTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    void SetUp() override
    {
        FreshPatternEditorTest::SetUp();
        strip = QuilvanixTest::MakeStripPattern().release();
        editor->GetPatterns().AddPattern(strip, editor.get());
    }
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        FreshPatternEditorTest::TearDown();
    }

    // A pair in the editor's garment whose lines run over the triangles
    // given; every point is a pick point.
    TackLinePair* AddPair(const std::vector<int>& first, const std::vector<int>& second)
    {
        auto* pair = new TackLinePair();
        for (int l = 0; l < 2; ++l) {
            for (int t : l == 0 ? first : second) {
                auto* point = new TackLinePoint(strip, t, vec3(1, 0, 0), TackLinePoint::kStraight);
                pair->GetLine(l).AddDrawPoint(point, true);
                pair->GetLine(l).AddPickPoint(point, false);
            }
            pair->GetLine(l).Renumber();
        }
        pair->RebuildTacks();
        editor->GetTackLinePairs().push_back(pair);
        return pair;
    }

    static std::vector<int> Order(const TackLine& line)
    {
        std::vector<int> triangles;
        for (const TackLinePoint* point : line.GetDrawPoints())
            triangles.push_back(point->GetTriangleIndex());
        return triangles;
    }
    // The triangles of both ends of each tack, in list order.
    static std::vector<std::vector<int>> Tacks(const TackLinePair& pair)
    {
        std::vector<std::vector<int>> ends;
        for (const Basting* basting : pair.GetBastingList()) {
            const auto* tack = dynamic_cast<const Tack*>(basting);
            if (!tack)
                return {};
            for (const ParametricPointPair& p : tack->GetPairs())
                ends.push_back({p.mapParamPoint0.GetTriangleIndex(), p.mapParamPoint1.GetTriangleIndex()});
        }
        return ends;
    }

    Pattern* strip = nullptr;
};

using Ends = std::vector<std::vector<int>>;

} // namespace

// The longer line gets a tack per draw point and the shorter line's points
// are shared by neighbours, whichever line is the longer.
TEST_F(PatternEditorLineTacksTest, TacksPairTheLongerLineWithTheShorterOne)
{
    EXPECT_EQ(Tacks(*AddPair({0, 1, 2}, {3, 2})), (Ends{{0, 3}, {1, 3}, {2, 2}}));
    EXPECT_EQ(Tacks(*AddPair({3, 2}, {0, 1, 2})), (Ends{{3, 0}, {3, 1}, {2, 2}}));
    EXPECT_EQ(Tacks(*AddPair({0, 1}, {3, 2})), (Ends{{0, 3}, {1, 2}}));
    // A line without points gives no tacks.
    EXPECT_TRUE(AddPair({0, 1}, {})->GetBastingList().empty());
}

// A line whose first pick point lies on an avatar skin gives the avatar end
// of every tack, first in the tack whichever line it is, with the counts of
// the cloth controller's collision mesh that the point names. A point off
// those meshes, or no cloth controller, ties nothing.
TEST_F(PatternEditorLineTacksTest, ALineOnTheAvatarGivesTacksToTheAvatar)
{
    SkinController skin;
    skin.Mesh::SetGeometry({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, {0, 1, 2, 1, 3, 2});
    Mesh ground;
    ground.SetGeometry({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 1, 2});
    ClothItems garment;
    ClothController cloth(garment, std::vector<Mesh*>{&ground, &skin}, DeforQuilvaneProperty());
    const struct {
        int avatarLine;
        uint32_t colMesh;
        bool withCloth;
        Ends ends;
    } cases[] = {{0, 1, true, {{1, 2}, {0, 3}}}, {1, 1, true, {{1, 2}, {0, 3}}}, {0, 2, true, {}}, {1, 1, false, {}}};
    for (const auto& c : cases) {
        Library::GetInstance()->SetClothController(c.withCloth ? &cloth : nullptr);
        auto* pair = new TackLinePair();
        editor->GetTackLinePairs().push_back(pair);
        for (int l = 0; l < 2; ++l) {
            for (int t = 0; t < 2; ++t) {
                auto* point = l == c.avatarLine ? new TackLinePoint(&skin, 1 - t, vec3(1, 0, 0), 1)
                                                : new TackLinePoint(strip, 2 + t, vec3(1, 0, 0), 1);
                // The counts kept at placing are stale; the mesh's hold.
                if (l == c.avatarLine)
                    point->SetColMesh(c.colMesh, 99, 99);
                pair->GetLine(l).AddDrawPoint(point, true);
                pair->GetLine(l).AddPickPoint(point, false);
            }
            pair->GetLine(l).Renumber();
        }
        pair->RebuildTacks();
        Ends ends;
        for (const Basting* basting : pair->GetBastingList()) {
            const auto* tack = dynamic_cast<const TackOnAvatar*>(basting);
            ASSERT_NE(tack, nullptr) << c.avatarLine;
            ASSERT_EQ(tack->GetPairs().size(), 1u);
            const SolidParametricPoint& solid = tack->GetPairs()[0].mapSolidParamPoint;
            EXPECT_EQ(solid.uiColMeshIndex, 1u);
            EXPECT_EQ(solid.uiColMeshTriangleCount, 2u);
            EXPECT_EQ(solid.uiColMeshVertexCount, 4u);
            ends.push_back(
                {static_cast<int>(solid.uiTriIndex), tack->GetPairs()[0].mapClothParamPoint.GetTriangleIndex()});
        }
        EXPECT_EQ(ends, c.ends) << c.avatarLine << " " << c.colMesh << " " << c.withCloth;
        // The points let go of the skin before it goes.
        pair->GetLine(0).Clear();
        pair->GetLine(1).Clear();
    }
    Library::GetInstance()->SetClothController(nullptr);
}

// A selected line, or a line with a selected pick point, turns round; the
// other line and the unselected pair stay; undo and redo swap the same lines
// back and forth even after the selection changed, and the selection of the
// reversal comes back.
TEST_F(PatternEditorLineTacksTest, TheSelectedLinesTurnRoundAsOneStep)
{
    TackLinePair* byLine = AddPair({0, 1, 2}, {3, 2});
    TackLinePair* byPoint = AddPair({0, 1}, {1, 2, 3});
    TackLinePair* untouched = AddPair({0, 1}, {2, 3});
    byLine->SetThreadLength(5.0f);
    const float threadLength = byLine->GetThreadLength();
    byLine->GetLine(0).Select();
    byPoint->GetLine(1).GetPickPoint(2)->Select();

    editor->ReverseLineTacks();
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Reverse Line Tack"));
    const auto expectReversed = [&](const char* when) {
        EXPECT_EQ(Order(byLine->GetLine(0)), (std::vector<int>{2, 1, 0})) << when;
        EXPECT_EQ(Order(byLine->GetLine(1)), (std::vector<int>{3, 2})) << when;
        EXPECT_EQ(Tacks(*byLine), (Ends{{2, 3}, {1, 3}, {0, 2}})) << when;
        EXPECT_EQ(Order(byPoint->GetLine(0)), (std::vector<int>{0, 1})) << when;
        EXPECT_EQ(Order(byPoint->GetLine(1)), (std::vector<int>{3, 2, 1})) << when;
        EXPECT_EQ(byPoint->GetLine(1).GetPickPoint(0)->GetTriangleIndex(), 3) << when;
        EXPECT_EQ(byPoint->GetLine(1).GetDrawPoint(0)->GetDrawPointIndex(), 0) << when;
        EXPECT_EQ(Order(untouched->GetLine(1)), (std::vector<int>{2, 3})) << when;
        // Turning a line round changes no tack's thread.
        EXPECT_FLOAT_EQ(byLine->GetThreadLength(), threadLength) << when;
    };
    expectReversed("done");

    Library::GetInstance()->ClearSelection();
    editor->Undo();
    EXPECT_EQ(Order(byLine->GetLine(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Tacks(*byLine), (Ends{{0, 3}, {1, 3}, {2, 2}}));
    EXPECT_EQ(Order(byPoint->GetLine(1)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Order(untouched->GetLine(1)), (std::vector<int>{2, 3}));
    EXPECT_TRUE(byLine->GetLine(0).IsSelected());
    EXPECT_TRUE(byPoint->GetLine(1).GetPickPoint(2)->IsSelected());
    EXPECT_FALSE(untouched->IsAnythingSelected());

    // A different selection at redo time changes nothing of what turns.
    Library::GetInstance()->ClearSelection();
    untouched->GetLine(0).Select();
    editor->Redo();
    expectReversed("redone");
    EXPECT_FALSE(untouched->GetLine(0).IsSelected());
}

// Nothing selected, or only another element: no line turns and no step is
// recorded.
TEST_F(PatternEditorLineTacksTest, WithoutASelectedLineNothingIsRecorded)
{
    TackLinePair* pair = AddPair({0, 1, 2}, {3, 2});
    for (bool selectPattern : {false, true}) {
        if (selectPattern)
            strip->Select();
        editor->ReverseLineTacks();
        EXPECT_TRUE(editor->GetUndoStack().empty());
        EXPECT_EQ(Order(pair->GetLine(0)), (std::vector<int>{0, 1, 2}));
    }
}

// The record keeps its pairs alive: a pair that left the garment is deleted
// by the record, the last holder, and not before.
TEST_F(PatternEditorLineTacksTest, TheRecordHoldsItsPairs)
{
    TackLinePair* pair = AddPair({0, 1}, {2, 3});
    pair->GetLine(0).Select();
    editor->ReverseLineTacks();
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor->GetUndoStack().back().get());
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Count(), 1);
    const auto* record = dynamic_cast<const UnReFlipLineTack*>(step->GetChild(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetPairs(), std::vector<TackLinePair*>{pair});
    EXPECT_EQ(pair->GetUseCount(), 2u);
    editor->GetTackLinePairs().clear();
    pair->DecreaseUseCount();
    EXPECT_EQ(pair->GetUseCount(), 1u);
    editor->ClearEditor();
    EXPECT_TRUE(editor->GetUndoStack().empty());
}
