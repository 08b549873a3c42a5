// Pattern snapshots: one ring per pattern family, swapped whole on undo and
// redo, never deleting what the lists hold.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

int destroyedShapes = 0;

class CountedShape : public BindingShape2D {
public:
    ~CountedShape() override { ++destroyedShapes; }
};

// What a pattern holds in the lists a snapshot keeps.
struct Hung {
    std::vector<Shape2D*> inner;
    std::vector<PrintTexture*> prints;
    std::vector<DummyShape2D*> dummies;
    std::vector<Notch*> firstLineNotches;
    std::vector<Annotation2D*> annotations;
    bool innerOwns = false;

    bool operator==(const Hung&) const = default;
};

Hung HungOn(Pattern& pattern)
{
    Hung hung;
    hung.inner.assign(pattern.listInnerShape.begin(), pattern.listInnerShape.end());
    hung.prints.assign(pattern.listPrintTexture.begin(), pattern.listPrintTexture.end());
    hung.dummies = pattern.listDummyShape;
    hung.firstLineNotches = pattern.GetLineList()[0]->GetNotches();
    hung.annotations.assign(pattern.listMemo.begin(), pattern.listMemo.end());
    hung.innerOwns = pattern.listInnerShape.OwnsItems();
    return hung;
}

// A family of four: the pattern, two instances and a symmetric twin. Each
// holds one item of every kind the snapshot keeps; the items are the
// fixture's.
class PatternSnapshotTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        destroyedShapes = 0;
        for (int i = 0; i < 4; ++i) {
            patterns.push_back(std::make_unique<Pattern>(QuilvanixTest::kSquare));
            Pattern& pattern = *patterns.back();
            shapes.push_back(std::make_unique<CountedShape>());
            prints.push_back(std::make_unique<PrintTexture>());
            dummies.push_back(std::make_unique<DummyShape2D>());
            annotations.push_back(std::make_unique<Annotation2D>());
            pattern.listInnerShape.push_back(shapes.back().get());
            pattern.listPrintTexture.push_back(prints.back().get());
            pattern.listDummyShape.push_back(dummies.back().get());
            pattern.listMemo.push_back(annotations.back().get());
            pattern.GetLineList()[0]->AddNotch(0.5f, NotchInfo());
        }
        // The ring pattern, second instance, third instance; the twin alone.
        Instance::Splice(patterns[0].get(), patterns[2].get());
        Instance::Splice(patterns[0].get(), patterns[1].get());
        static_cast<Symmetry*>(patterns[0].get())->SetPartner(patterns[3].get());
    }

    void TearDown() override
    {
        for (const std::unique_ptr<Pattern>& pattern : patterns) {
            // The items are the fixture's: no pattern list may delete them.
            pattern->listInnerShape.SetOwnsItems(false);
            pattern->listInnerShape.Clear(false);
            pattern->listPrintTexture.Clear(false);
            pattern->listDummyShape.clear();
            pattern->listMemo.Clear(false);
        }
        static_cast<Instance*>(patterns[0].get())->Unlink(true);
        SymmetryPairVector pairs;
        static_cast<Symmetry*>(patterns[0].get())->Unlink(pairs);
    }

    // The command: every pattern of the family loses its lists' contents.
    void EmptyAll()
    {
        for (const std::unique_ptr<Pattern>& pattern : patterns) {
            // Taken out, not deleted, whatever the lists' flags.
            pattern->listInnerShape.Base::clear();
            pattern->listPrintTexture.Base::clear();
            pattern->listDummyShape.clear();
            pattern->listMemo.Base::clear();
            pattern->GetLineList()[0]->GetNotchList().clear();
        }
    }

    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<CountedShape>> shapes;
    std::vector<std::unique_ptr<PrintTexture>> prints;
    std::vector<std::unique_ptr<DummyShape2D>> dummies;
    std::vector<std::unique_ptr<Annotation2D>> annotations;
};

} // namespace

// The snapshots joined later come right after the first: pattern, twin,
// third instance, second instance.
TEST_F(PatternSnapshotTest, RingRunsFromThePatternThroughTheLaterJoinedSnapshots)
{
    UndoPatternAndShape snapshot(patterns[0].get());
    std::vector<UndoPatternAndShape*> ring;
    GetInstanceTwins<UndoPatternAndShape>(&snapshot, ring);
    std::vector<Pattern*> order;
    for (UndoPatternAndShape* member : ring)
        order.push_back(member->GetPattern());
    EXPECT_EQ(order,
              (std::vector<Pattern*>{patterns[0].get(), patterns[3].get(), patterns[2].get(), patterns[1].get()}));
    EXPECT_EQ(snapshot.Items().size(), 3u);

    // A pattern without links is a ring of one.
    Pattern alone(QuilvanixTest::kSquare);
    UndoPatternAndShape single(&alone);
    ring.clear();
    GetInstanceTwins<UndoPatternAndShape>(&single, ring);
    EXPECT_EQ(ring, std::vector<UndoPatternAndShape*>{&single});
}

TEST_F(PatternSnapshotTest, SwapAllExchangesEveryListOfTheFamilyAndTwiceRestoresIt)
{
    std::vector<Hung> before;
    for (const std::unique_ptr<Pattern>& pattern : patterns)
        before.push_back(HungOn(*pattern));
    // An owning list carries its flag along.
    patterns[1]->listInnerShape.SetOwnsItems(true);
    before[1].innerOwns = true;
    UndoPatternAndShape snapshot(patterns[0].get());
    EmptyAll();
    patterns[1]->listInnerShape.SetOwnsItems(false);
    std::vector<Hung> after;
    for (const std::unique_ptr<Pattern>& pattern : patterns)
        after.push_back(HungOn(*pattern));

    for (int round = 0; round < 2; ++round) {
        UndoPatternAndShape::SwapAll(&snapshot);
        for (size_t i = 0; i < patterns.size(); ++i)
            EXPECT_EQ(HungOn(*patterns[i]), before[i]) << "undo, pattern " << i;
        UndoPatternAndShape::SwapAll(&snapshot);
        for (size_t i = 0; i < patterns.size(); ++i)
            EXPECT_EQ(HungOn(*patterns[i]), after[i]) << "redo, pattern " << i;
    }
}

// Notches go back only onto the lines they were taken from.
TEST_F(PatternSnapshotTest, NotchesStayWhenTheLineCountChanged)
{
    Pattern& pattern = *patterns[0];
    UndoPatternAndShape snapshot(&pattern);
    EmptyAll();
    LineList& lines = pattern.GetLineList();
    Line* last = lines.back();
    lines.Base::pop_back();
    UndoPatternAndShape::SwapAll(&snapshot);
    EXPECT_TRUE(lines[0]->GetNotches().empty());
    // The other lists are exchanged all the same.
    EXPECT_EQ(pattern.listInnerShape.size(), 1u);
    lines.push_back(last);

    // No lines at all: nothing to exchange.
    Pattern empty;
    UndoPatternAndShape none(&empty);
    UndoPatternAndShape::SwapAll(&none);
    EXPECT_TRUE(none.GetLineNotches().empty());
}

TEST_F(PatternSnapshotTest, DestroyingTheFirstSnapshotFreesTheRingButNoElement)
{
    for (const std::unique_ptr<Pattern>& pattern : patterns)
        pattern->listInnerShape.SetOwnsItems(true);
    auto snapshot = std::make_unique<UndoPatternAndShape>(patterns[0].get());
    snapshot->GetRemovedInnerShapes().push_back(shapes[0].get());
    snapshot->GetRemovedInnerShapes().SetOwnsItems(true);
    // The owning lists now lie in the snapshots.
    UndoPatternAndShape::SwapAll(snapshot.get());
    snapshot.reset();
    EXPECT_EQ(destroyedShapes, 0);
    for (const std::unique_ptr<Pattern>& pattern : patterns)
        EXPECT_EQ(pattern->listInnerShape.size(), 1u);
}

TEST(PatternSnapshotFaults, NullPatternAndNullRingAreReported)
{
    QuilvanixTest::ExpectAssertions expected;
    UndoPatternAndShape snapshot(nullptr);
    std::vector<UndoPatternAndShape*> ring;
    GetInstanceTwins<UndoPatternAndShape>(nullptr, ring);
    ASSERT_EQ(expected.Count(), 2);
    EXPECT_EQ(expected.Failures()[0].source, "Source/Ingredient/UtilityForLinkedPrimitive");
    EXPECT_EQ(expected.Failures()[0].line, 67);
    EXPECT_EQ(expected.Failures()[1].line, 157);
    EXPECT_TRUE(ring.empty());
}
