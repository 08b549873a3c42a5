/*
 * Checks three searches of the pattern editor: the two patterns that form a match-up pair, the
 * patterns reached over seams from a start pattern, and the cut line shapes of a tool kind. The
 * fixture owns four squares set 200 mm apart and lists bare pointers to them in the editor. A test
 * puts points, seams or shapes into the state it needs, then reads the answer from an array or
 * vector it passed in.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/CutLineShape.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "tests/Source/PatternEditor/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::MakeDrapedSeam;
using QuilvanixTest::Rect;

namespace {

class PatternEditorGeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        for (int i = 0; i < 4; ++i) {
            patterns.push_back(std::make_unique<Pattern>(Rect(300.0f * i, 0, 300.0f * i + 100, 100)));
            host.editor.GetPatterns().push_back(patterns.back().get());
        }
    }

    void TearDown() override
    {
        // The patterns are declared after the host and so are destroyed before it; the editor must
        // drop its pointers to them here.
        host.editor.GetPatterns().clear();
        host.editor.GetSeamLinePairGroups().clear();
    }

    Pattern* At(int i) { return patterns[static_cast<size_t>(i)].get(); }
    // Selected in part, as a picked point leaves a pattern.
    void SelectPoint(int i) { At(i)->GetPointList().front()->Select(); }

    bool MatchUp(Shape2D* (&pair)[2]) { return host.editor.FindMatchUpPair(pair); }

    QuilvanixTest::LibraryPatternEditor host;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

TEST_F(PatternEditorGeometryTest, MatchUpPairNeedsExactlyAPickedAndAnOtherPattern)
{
    Shape2D* pair[2] = {nullptr, nullptr};
    At(1)->SetPickedPoint(At(1)->GetPointList().front());
    SelectPoint(1);
    EXPECT_FALSE(MatchUp(pair));
    SelectPoint(2);
    ASSERT_TRUE(MatchUp(pair));
    EXPECT_EQ(pair[0], At(1));
    EXPECT_EQ(pair[1], At(2));
    SelectPoint(3);
    EXPECT_FALSE(MatchUp(pair));
    // Back to patterns 1 and 2 alone, so that the next refusal comes from the whole selection and
    // not from a third pattern.
    At(3)->GetPointList().front()->Deselect();
    // Wholly selected, a pattern gives no pair.
    At(2)->Select();
    EXPECT_FALSE(MatchUp(pair));
    At(2)->Deselect();
    SelectPoint(2);
    // A pattern and its own symmetric partner give no pair.
    At(1)->SetPartner(At(2));
    EXPECT_FALSE(MatchUp(pair));
    // The successful search had filled both entries, so null shows that a refused one clears them.
    EXPECT_EQ(pair[0], nullptr);
    EXPECT_EQ(pair[1], nullptr);
}

TEST_F(PatternEditorGeometryTest, SewnPatternsInBreadthFirstOrder)
{
    // The seams form the chain 0-2-1-3 but are listed out of order: a single pass from pattern 0
    // would skip 2-1, add 2 and miss 1 and 3.
    std::vector<std::unique_ptr<SeamLinePairGroup>> groups;
    groups.push_back(MakeDrapedSeam(At(2), {0}, At(1), {0}));
    groups.push_back(MakeDrapedSeam(At(0), {0}, At(2), {1}));
    groups.push_back(MakeDrapedSeam(At(1), {1}, At(3), {0}));
    for (auto& group : groups)
        host.editor.GetSeamLinePairGroups().push_back(group.get());
    // The entry already in the vector must survive, since the search appends, starting with the
    // start pattern itself.
    std::vector<Shape2D*> out{nullptr};
    host.editor.CollectSewnPatterns(At(0), out);
    EXPECT_EQ(out, (std::vector<Shape2D*>{nullptr, At(0), At(2), At(1), At(3)}));
}

} // namespace

TEST_F(PatternEditorGeometryTest, CutLineShapesOfTheToolKind)
{
    CutLineShape first;
    CutLineShape second;
    for (CutLineShape* shape : {&first, static_cast<CutLineShape*>(nullptr), &second})
        host.editor.GetCutLineShapes().push_back(shape);
    struct Case {
        int kind;
        std::vector<CutLineShape*> shapes;
    };
    // Kind 2 finds no avatar here, and no other kind has shapes yet.
    for (const Case& c : {Case{1, {&first, &second}}, Case{2, {}}, Case{3, {}}}) {
        std::vector<CutLineShape*> out;
        host.editor.CollectCutLineShapesOfKind(out, c.kind);
        EXPECT_EQ(out, c.shapes) << "kind " << c.kind;
    }
    // The shapes are locals of this test and the teardown does not empty this list.
    host.editor.GetCutLineShapes().clear();
}
