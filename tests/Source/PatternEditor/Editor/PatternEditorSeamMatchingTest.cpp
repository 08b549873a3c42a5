// Both sides of a seam pair end up cut at the same places: a boundary that
// one side lacks is cut into it, boundaries close together are joined, and
// an outline stretch sewn twice is refused or switched off.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/SeamEditorTest.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::SewRuns;

namespace {

SeamLinePair* PairOf(SeamLinePairGroup& group)
{
    return group.GetSeamLinePairs()[0];
}

// Both sides cover as many segments, the k-th of each in one set.
void ExpectSidesMatch(SeamLinePair& pair, size_t segments)
{
    SeamLine& m = pair.GetSide1();
    SeamLine& l = pair.GetSide2();
    ASSERT_TRUE(m.CollectSegments(false));
    ASSERT_TRUE(l.CollectSegments(false));
    ASSERT_EQ(m.GetCoveredSegments().size(), segments);
    ASSERT_EQ(l.GetCoveredSegments().size(), segments);
    for (size_t k = 0; k < segments; ++k) {
        EXPECT_EQ(m.GetCoveredSegments()[k]->GetSegmentSet(), l.GetCoveredSegments()[k]->GetSegmentSet()) << k;
    }
}

class SeamMatchingTest : public QuilvanixTest::SeamEditorTest {
protected:
    // The outlines cut at their line ends, one set per segment.
    void Cut(const std::vector<Pattern*>& patterns)
    {
        for (Pattern* pattern : patterns) {
            pattern->RefreshLines();
            pattern->CollectBreakParameters();
            pattern->RebuildSegments();
        }
        editor().RebuildSegmentSets(patterns);
    }

    bool Match(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& all, SeamLinePairGroupList& primary,
               SeamLinePairGroupList& secondary, int reportOverlaps)
    {
        return editor().MatchSeamSegments(patterns, all, primary, secondary, reportOverlaps, true, false);
    }
};

struct CutCase {
    std::vector<float> edgeA;
    std::vector<float> edgeB;
    size_t lastB;
    // Segments under each side afterwards.
    size_t segments;
    const char* what;
};

} // namespace

TEST_F(SeamMatchingTest, BothSidesAreCutAtTheSamePlaces)
{
    const CutCase cases[] = {
        {{0, 100}, {0, 40, 100}, 1, 2, "a boundary only one side has is cut into the other"},
        // 0.05 mm apart with 10 mm segments: within the 3 mm tolerance.
        {{0, 90, 100}, {0, 90.05f, 100}, 1, 2, "close boundaries are joined, not cut"},
        // 1.5 mm apart where the shortest segment is 0.2 mm: the tolerance
        // is 0.1 mm, so each side gets the other's boundary.
        {{0, 99.8f, 100}, {0, 98.3f, 100}, 1, 3, "a short segment narrows the tolerance"},
        // 0.01 mm from the start is close, but a boundary at 0 is never
        // taken for a boundary elsewhere.
        {{0, 100}, {0, 0.01f, 100}, 1, 2, "a boundary at the start is not joined"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Pattern> a = MakeEdgePattern(c.edgeA);
        std::unique_ptr<Pattern> b = MakeEdgePattern(c.edgeB);
        const std::vector<Pattern*> patterns{a.get(), b.get()};
        std::unique_ptr<SeamLinePairGroup> group = SewRuns(*a, 0, c.edgeA.size() - 2, *b, 0, c.lastB);
        Cut(patterns);
        SeamLinePairGroupList groups(false);
        groups.push_back(group.get());
        SeamLinePairGroupList none(false);
        ASSERT_TRUE(Match(patterns, groups, groups, none, 1));
        EXPECT_FALSE(PairOf(*group)->HasPointMergeFailed());
        ExpectSidesMatch(*PairOf(*group), c.segments);
        groups.Clear(false);
    }
}

TEST_F(SeamMatchingTest, AnOutlineSewnTwiceIsAnErrorOnlyForPrimarySewing)
{
    std::unique_ptr<Pattern> a = MakeEdgePattern({0, 100});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0, 100});
    const std::vector<Pattern*> patterns{a.get(), b.get()};
    SeamLinePairGroupList none(false);

    // The second sewing of the same edges is primary, or only among all
    // groups.
    struct Run {
        int reportOverlaps;
        bool secondPrimary;
        bool result;
        bool message;
    };
    const Run runs[] = {{1, true, false, true}, {0, true, true, false}, {1, false, true, false}};
    for (const Run& run : runs) {
        QuilvanixTest::Messages().Reset();
        std::unique_ptr<SeamLinePairGroup> first = SewRuns(*a, 0, 0, *b, 0, 0);
        std::unique_ptr<SeamLinePairGroup> second = SewRuns(*a, 0, 0, *b, 0, 0);
        editor().GetSeamLinePairGroups().push_back(first.get());
        editor().GetSeamLinePairGroups().push_back(second.get());
        Cut(patterns);
        SeamLinePairGroupList all(false);
        SeamLinePairGroupList primary(false);
        SeamLinePairGroupList secondary(false);
        all.push_back(first.get());
        primary.push_back(first.get());
        all.push_back(second.get());
        if (run.secondPrimary)
            primary.push_back(second.get());

        EXPECT_EQ(Match(patterns, all, primary, secondary, run.reportOverlaps), run.result);
        EXPECT_FALSE(PairOf(*first)->HasPointMergeFailed());
        if (run.result) {
            // Switched off silently: the mesher leaves it out.
            EXPECT_TRUE(PairOf(*second)->HasPointMergeFailed());
            EXPECT_EQ(editor().GetFaultySeamGroup(), nullptr);
        } else {
            EXPECT_EQ(editor().GetFaultySeamGroup(), second.get());
        }
        ASSERT_EQ(QuilvanixTest::Messages().Count(), run.message ? 1 : 0);
        if (run.message) {
            EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Overlapping Sewing Line"));
        }
        all.Clear(false);
        primary.Clear(false);
        secondary.Clear(false);
        editor().GetSeamLinePairGroups().Clear(false);
    }
}

// A side whose start is not a boundary of its outline's segments (sewing
// read from a file that the outline was never cut for) used to stop the
// program on an assertion; the pair is now left out with a log line and the
// rest is matched.
TEST_F(SeamMatchingTest, APairWhoseSideFitsNoSegmentIsLeftOut)
{
    std::unique_ptr<Pattern> a = MakeEdgePattern({0, 100});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0, 40, 100});
    std::unique_ptr<Pattern> c = MakeEdgePattern({0, 100});
    const std::vector<Pattern*> patterns{a.get(), b.get(), c.get()};
    std::unique_ptr<SeamLinePairGroup> skewed = SewRuns(*c, 0, 0, *b, 0, 0, true, 0.5f);
    std::unique_ptr<SeamLinePairGroup> sound = SewRuns(*a, 0, 0, *b, 0, 1);
    Cut(patterns);
    SeamLinePairGroupList groups(false);
    groups.push_back(skewed.get());
    groups.push_back(sound.get());
    SeamLinePairGroupList none(false);

    QuilvanixTest::WarningCapture warnings;
    EXPECT_TRUE(Match(patterns, groups, groups, none, 1));
    EXPECT_TRUE(PairOf(*skewed)->HasPointMergeFailed());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("left out of the matching")));
    ExpectSidesMatch(*PairOf(*sound), 2);
    groups.Clear(false);

    // Nothing to match is a success.
    EXPECT_TRUE(Match(patterns, none, none, none, 1));
}
