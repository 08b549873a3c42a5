// The symmetry check unpairs partners that no longer correspond item for
// item, and says so only when it did.
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Messages;

namespace {

class SymmetryCheckTest : public QuilvanixTest::WithFabric {
protected:
    void TearDown() override
    {
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // One pattern per bottom edge, side by side, added as one step.
    std::vector<Pattern*> AddPatterns(const std::vector<std::vector<float>>& edges)
    {
        PatternList list(false);
        std::vector<Pattern*> made;
        for (size_t i = 0; i < edges.size(); ++i) {
            Pattern* pattern = MakeEdgePattern(edges[i]).release();
            pattern->TranslateByWorldOffset(vec2(200.0f * static_cast<float>(i), 0));
            list.push_back(pattern);
            made.push_back(pattern);
        }
        editor().AddPatterns(list, false, nullptr);
        return made;
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }

    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(SymmetryCheckTest, PairsThatCorrespondOrNoPairsAreLeftAlone)
{
    // Points in other places, but as many of each.
    std::vector<Pattern*> p = AddPatterns({{0, 100}, {0, 120}, {0, 50, 100}});
    p[0]->SetPartner(p[1]);
    const size_t steps = Steps();
    EXPECT_FALSE(editor().CheckSymmetryConsistency());
    EXPECT_EQ(p[0]->GetPartner(), p[1]);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Steps(), steps);

    SymmetryPairVector unpaired;
    p[0]->Symmetry::Unlink(unpaired);
    EXPECT_FALSE(editor().CheckSymmetryConsistency());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SymmetryCheckTest, APartnerWithAnExtraOutlinePointIsUnpairedWithAMessageAndOneStep)
{
    std::vector<Pattern*> p = AddPatterns({{0, 100}, {0, 50, 100}, {0, 100}, {0, 100}});
    p[0]->SetPartner(p[1]);
    p[2]->SetPartner(p[3]);
    const size_t steps = Steps();

    EXPECT_TRUE(editor().CheckSymmetryConsistency());
    EXPECT_EQ(p[0]->GetPartner(), nullptr);
    EXPECT_EQ(p[1]->GetPartner(), nullptr);
    EXPECT_EQ(p[2]->GetPartner(), p[3]);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Symmetry has been removed due to an unexpected error."));
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Remove Symmetry"));
}

TEST_F(SymmetryCheckTest, AFailedRemovalIsReportedAndTheMismatchedPairLinksNoItemsByIndex)
{
    // No seam-group services: the M:N sewing on the pair cannot be split, so
    // the pair cannot be removed.
    std::vector<Pattern*> p = AddPatterns({{0, 50, 100}, {0, 30, 60, 100}, {0, 100}});
    p[0]->SetPartner(p[1]);
    editor().GetSeamLinePairGroups().Append(QuilvanixTest::SewLines(*p[0], 2, *p[2], 1));
    const size_t steps = Steps();

    EXPECT_FALSE(editor().CheckSymmetryConsistency());
    EXPECT_EQ(p[0]->GetPartner(), p[1]);
    EXPECT_EQ(Steps(), steps);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_NE(Messages().Last().text, QStringLiteral("Symmetry has been removed due to an unexpected error."));

    // The pair stays, so linked edits must not reach the partner's items by
    // a position it does not have.
    p[0]->SetPartner(p[1]);
    for (Point* point : p[1]->GetPointList())
        EXPECT_EQ(point->GetPartner(), nullptr);
}

} // namespace
