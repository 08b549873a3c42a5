// The chalk-mark record: undo and redo exchange each pattern's dummy-shape
// list, and an added mark is freed by the record only while it is undone and
// no pattern store holds it.
#include <memory>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeChalkShape.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// Puts one chalk mark on a pattern, wraps the finished change in a record, and follows the
// pattern's list and the mark's lifetime through undo, redo and the record's death. AddMark makes
// the change by hand before it builds the record, so a test starts in the done state and undoes
// first. The mark is always in the displayed list at that point, and in the owning store only when
// asked, which is what decides who frees it.
class ChalkShapeRecordTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        pattern = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        earlier = new DummyShape2D(QuilvanixTest::kSquare, pattern.get(), 0, true, false);
        pattern->listDummyShape.assign({earlier});
        // In the store as well as in the list, so the pattern owns this mark and no record may
        // free it.
        pattern->listDummyShapeOwned.assign({earlier});
    }

    // The command: one mark added to the pattern's list, and to its store
    // when asked.
    std::unique_ptr<UnReChangeChalkShape> AddMark(bool intoStore)
    {
        added = new DummyShape2D(QuilvanixTest::kSquare, pattern.get(), 0, true, false);
        // Taken while the mark surely lives. Later checks look the ID up, because the pointer
        // itself may dangle by then.
        addedId = added->GetID();
        // Copied before the push, so it holds only the earlier mark. The record gets this whole
        // old list, but of the new state just the added mark.
        const DummyShape2DList before = pattern->listDummyShape;
        pattern->listDummyShape.push_back(added);
        if (intoStore)
            pattern->listDummyShapeOwned.push_back(added);
        DummyShape2DList news;
        news.push_back(added);
        return std::make_unique<UnReChangeChalkShape>(
            nullptr, std::make_unique<HierarchyDeposit>(pattern.get()),
            std::make_unique<HierarchyDeposit>(pattern.get()), std::vector<Pattern*>{pattern.get()},
            std::vector<DummyShape2DList>{before}, std::vector<DummyShape2DList>{news}, std::vector<SelectedElement>{},
            std::vector<SelectedElement>{});
    }

    std::vector<DummyShape2D*> Marks() const { return pattern->listDummyShape; }
    bool AddedAlive() const { return UIDElement::GetInstance()->Find(addedId) != nullptr; }

    std::unique_ptr<Pattern> pattern;
    DummyShape2D* earlier = nullptr;
    DummyShape2D* added = nullptr;
    uint32_t addedId = 0;
};

} // namespace

TEST_F(ChalkShapeRecordTest, UndoGivesBackTheEarlierListAndRedoTheAddedMark)
{
    auto record = AddMark(true);
    record->Undo(nullptr);
    EXPECT_EQ(Marks(), std::vector<DummyShape2D*>{earlier});
    record->Redo(nullptr);
    EXPECT_EQ(Marks(), (std::vector<DummyShape2D*>{earlier, added}));
    record->Undo(nullptr);
    EXPECT_EQ(Marks(), std::vector<DummyShape2D*>{earlier});
}

TEST_F(ChalkShapeRecordTest, AnAddedMarkIsFreedOnceWhicheverStateTheRecordDiesIn)
{
    struct Case {
        const char* name;
        bool intoStore;
        bool undone;
        bool freedByRecord;
    };
    for (const Case& test : {Case{"done", true, false, false}, Case{"undone, in the store", true, true, false},
                             Case{"undone, not in the store", false, true, true}}) {
        SCOPED_TRACE(test.name);
        // The test framework has already run SetUp once. Each case needs a pattern, marks and ID
        // of its own, so the fixture is rebuilt here.
        TearDown();
        SetUp();
        auto record = AddMark(test.intoStore);
        if (test.undone)
            record->Undo(nullptr);
        record.reset();
        // Only the third case expects the mark to be gone: it is undone, so the list dropped it,
        // and the store never had it.
        EXPECT_EQ(AddedAlive(), !test.freedByRecord);
        // Reads the earlier mark's ID through its pointer, so this must stay before the pattern is
        // reset.
        EXPECT_NE(UIDElement::GetInstance()->Find(earlier->GetID()), nullptr);
        // The pattern frees what its store holds when it goes.
        pattern.reset();
        EXPECT_FALSE(AddedAlive());
    }
}
