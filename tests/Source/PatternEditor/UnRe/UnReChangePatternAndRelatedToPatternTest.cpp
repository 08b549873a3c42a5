// The garment replacement record: delete, undo and redo hand the same
// elements back and forth, and the record frees only the side the document
// does not hold, whichever state it dies in and whenever the garment is
// cleared.
#include <memory>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "support/DocumentPatternEditor.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;

namespace {

int destroyedBastings = 0;

class CountedBasting : public Basting {
public:
    ~CountedBasting() override { ++destroyedBastings; }
};

// A garment of two patterns, the second with a basting, from which the
// second is deleted with its basting as the delete command records it.
class GarmentReplacementTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        destroyedBastings = 0;
        kept = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        removed = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        basting = new CountedBasting();
        ClothItems before;
        before.GetPatterns().push_back(kept.get());
        before.GetPatterns().push_back(removed.get());
        before.GetBastings().push_back(basting);
        editor.AppendAll(before);

        UnReChangePatternAndRelatedToPattern::Parts parts;
        parts.text = QStringLiteral("Delete");
        parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(&editor);
        parts.exchangedItems.AssignFrom(editor, true);
        ClothItems gone;
        gone.GetPatterns().push_back(removed.get());
        gone.GetBastings().push_back(basting);
        parts.removedItems.AppendAll(gone);
        // The command: the pattern and its basting leave the garment.
        editor.GetPatterns().Erase(removed.get());
        Library::GetInstance()->ReleasePattern(removed.get());
        editor.GetBastings().clear();
        parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(&editor);
        record = std::make_unique<UnReChangePatternAndRelatedToPattern>(nullptr, std::move(parts));
    }

    void TearDown() override
    {
        record.reset();
        editor.Clear(true);
    }

    // Clearing the garment: its attached items go with it.
    void ClearGarment() { editor.DeleteAll(); }

    QuilvanixTest::DocumentPatternEditor editor;
    std::unique_ptr<Pattern> kept;
    std::unique_ptr<Pattern> removed;
    CountedBasting* basting = nullptr;
    std::unique_ptr<UnReChangePatternAndRelatedToPattern> record;
};

} // namespace

TEST_F(GarmentReplacementTest, DeleteUndoRedoKeepElementIdentities)
{
    EXPECT_EQ(record->GetText(), QStringLiteral("Delete"));
    EXPECT_EQ(record->GetUpdateLevel(), 5);
    for (int round = 0; round < 2; ++round) {
        record->Undo(nullptr);
        ASSERT_EQ(editor.GetPatterns().size(), 2u);
        EXPECT_EQ(editor.GetPatterns()[0], kept.get());
        EXPECT_EQ(editor.GetPatterns()[1], removed.get());
        EXPECT_EQ(editor.GetBastings(), std::vector<Basting*>{basting});
        record->Redo(nullptr);
        ASSERT_EQ(editor.GetPatterns().size(), 1u);
        EXPECT_EQ(editor.GetPatterns()[0], kept.get());
        EXPECT_TRUE(editor.GetBastings().empty());
    }
    EXPECT_EQ(destroyedBastings, 0);
}

// Whichever state is shown, the patterns of both are rebuilt.
TEST_F(GarmentReplacementTest, PostUpdateMarksThePatternsOfBothStates)
{
    for (bool undo : {true, false}) {
        if (undo)
            record->Undo(nullptr);
        else
            record->Redo(nullptr);
        kept->SetUpdateLevel(0);
        removed->SetUpdateLevel(0);
        EXPECT_EQ(record->PostUpdate(), 5);
        EXPECT_EQ(kept->GetUpdateLevel(), 5) << undo;
        EXPECT_EQ(removed->GetUpdateLevel(), 5) << undo;
    }
}

// Each state the record can die in, with the garment cleared before it dies:
// the basting is freed exactly once, by whoever holds it.
TEST_F(GarmentReplacementTest, ClearingTheGarmentFreesNothingTwice)
{
    struct Case {
        const char* name;
        bool undone;
        bool clearFirst;
    };
    for (const Case& test : {Case{"done", false, false}, Case{"done, garment cleared", false, true},
                             Case{"undone", true, false}, Case{"undone, garment cleared", true, true}}) {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        if (test.undone)
            record->Undo(nullptr);
        if (test.clearFirst)
            ClearGarment();
        record.reset();
        // Only the document's reference on the removed pattern is left.
        const bool inDocument = test.undone && !test.clearFirst;
        EXPECT_EQ(removed->GetReferCount(), inDocument ? 1u : 0u);
        // The basting is freed once: with the record when the document
        // no longer held it, else with the garment.
        EXPECT_EQ(destroyedBastings, inDocument ? 0 : 1);
        if (inDocument) {
            ClearGarment();
            EXPECT_EQ(destroyedBastings, 1);
        }
    }
}

// Partners that existed only before the command are linked again on undo and
// unlinked on redo; partners the command made the other way round.
TEST_F(GarmentReplacementTest, SymmetricPartnersFollowTheirState)
{
    Point before1, before2, after1, after2;
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(&editor);
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(&editor);
    parts.pairsBefore.push_back({&before1, &before2});
    parts.pairsAfter.push_back({&after1, &after2});
    static_cast<Symmetry&>(after1).SetPartner(&after2);
    UnReChangePatternAndRelatedToPattern pairs(nullptr, std::move(parts));

    pairs.Undo(nullptr);
    EXPECT_EQ(before1.GetPartner(), &before2);
    EXPECT_EQ(after1.GetPartner(), nullptr);
    pairs.Redo(nullptr);
    EXPECT_EQ(before1.GetPartner(), nullptr);
    EXPECT_EQ(after1.GetPartner(), &after2);
    static_cast<Symmetry&>(after1).SetPartnerPointer(nullptr);
    static_cast<Symmetry&>(after2).SetPartnerPointer(nullptr);
}

// What hangs on a pattern goes back with undo and away again with redo,
// through the record's pattern snapshots.
TEST_F(GarmentReplacementTest, PatternSnapshotsFollowUndoAndRedo)
{
    DummyShape2D chalk;
    kept->listDummyShape.push_back(&chalk);
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(&editor);
    parts.patternSnapshots.push_back(std::make_unique<UndoPatternAndShape>(kept.get()));
    kept->listDummyShape.clear();
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(&editor);
    UnReChangePatternAndRelatedToPattern change(nullptr, std::move(parts));

    change.Undo(nullptr);
    EXPECT_EQ(kept->listDummyShape, std::vector<DummyShape2D*>{&chalk});
    change.Redo(nullptr);
    EXPECT_TRUE(kept->listDummyShape.empty());
}

// A pattern the command added leaves the garment on undo without the mesh
// points of its lines and of its inner shapes' lines; the patterns that stay
// keep theirs.
TEST_F(GarmentReplacementTest, UndoClearsTheLineMeshDataOfAddedPatterns)
{
    Pattern added(QuilvanixTest::kSquare);
    Shape2D inner(QuilvanixTest::kSquare, nullptr, true, false, false);
    added.listInnerShape.push_back(&inner);
    const auto fill = [](Shape2D& shape) {
        for (Line* line : shape.GetLineList()) {
            line->GetMeshPointIndices() = {0, 1};
            line->GetMeshEdgeFlags() = {true, true};
            line->GetSpringIndices() = {4};
        }
    };
    const auto cleared = [](const Shape2D& shape) {
        for (Line* line : shape.GetLineList()) {
            if (!line->GetMeshPointIndices().empty() || !line->GetMeshEdgeFlags().empty() ||
                !line->GetSpringIndices().empty())
                return false;
        }
        return !shape.GetLineList().empty();
    };
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(&editor);
    parts.exchangedItems.AssignFrom(editor, true);
    ClothItems made;
    made.GetPatterns().push_back(&added);
    editor.AppendAll(made);
    parts.addedItems.AppendAll(made);
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(&editor);
    UnReChangePatternAndRelatedToPattern change(nullptr, std::move(parts));

    for (int round = 0; round < 2; ++round) {
        fill(added);
        fill(inner);
        fill(*kept);
        change.Undo(nullptr);
        ASSERT_EQ(editor.GetPatterns().size(), 1u);
        EXPECT_TRUE(cleared(added)) << round;
        EXPECT_TRUE(cleared(inner)) << round;
        EXPECT_FALSE(cleared(*kept)) << round;
        if (round == 0)
            change.Redo(nullptr);
    }
    added.listInnerShape.clear();
}

// A seam side the command moved goes back with undo and forward with redo,
// and the puckering stitches of the garment's seam follow it each time.
TEST_F(GarmentReplacementTest, StitchesFollowTheParametricLinesPutBack)
{
    QuilvanixTest::SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup* group = seam.group.get();
    auto* puckering = new SeamLineStitchPair();
    puckering->SetStitchType(8);
    puckering->Attach(group, 0.5f, 1.0f, false);
    PuckeringProperty style;
    puckering->SetPuckeringStyle(&style);
    group->AddStitchPair(puckering, 8, false);
    ClothItems sewn;
    sewn.GetSeamLinePairGroups().push_back(group);
    editor.AppendAll(sewn);
    const auto length = [&] { return puckering->GetStitches(1)[0]->GetLength(false); };
    ASSERT_NEAR(length(), 50.0f, 0.01f);

    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(&editor);
    parts.exchangedItems.AssignFrom(editor, true);
    ParametricLine* side = group->GetSide(1)[0];
    parts.lineStates.emplace_back(side);
    // The command: side 1 ends halfway along its line.
    side->SetEndRatio(0.5f);
    group->RefreshPuckeringPairs(true, true);
    ASSERT_NEAR(length(), 25.0f, 0.01f);
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(&editor);
    {
        UnReChangePatternAndRelatedToPattern change(nullptr, std::move(parts));
        change.Undo(nullptr);
        EXPECT_NEAR(length(), 50.0f, 0.01f);
        change.Redo(nullptr);
        EXPECT_NEAR(length(), 25.0f, 0.01f);
    }
    editor.GetSeamLinePairGroups().Base::clear();
    Library::GetInstance()->ReleaseSeamLinePairGroup(group);
    group->ClearStitchPairLists();
}
