// Linking selected patterns as symmetric twins or instances of the current
// one, as one undo step, with a message for the patterns left unlinked.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/ClonePatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::SelectOnly;

namespace {

// Compared in full with the recorded message texts, so a change of wording in the editor has to be
// repeated here.
const QString kSymmetryMessage =
    QStringLiteral("Some Patterns cannot be Symmetrized. Symmetrization can only be applied to mirrored Patterns.");
const QString kInstanceMessage = QStringLiteral("Instance cannot be applied. Patterns must be identical.");

class ClonesTest : public QuilvanixTest::WithFabric {
protected:
    // The selection goes first, because it refers to patterns that the later calls remove. The
    // copy buffer and the paste flags are put back as well, since the paste tests leave them set.
    // The qualified DeleteAll names the version of that base class explicitly.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().ClearCopyBuffer();
        editor().SetPasteFlags(false, false, false);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // A mirrored trapezoid does not count as identical to a plain one, so a pair made here suits
    // either symmetry or instancing but not both.
    Pattern* Add(float x, bool mirrored) { return QuilvanixTest::AddTrapezoid(editor(), x, mirrored); }

    // Gives null when there is no partner, because dynamic_cast passes null through, and also when
    // the partner is not a pattern.
    static Pattern* Partner(Pattern* pattern)
    {
        return dynamic_cast<Pattern*>(static_cast<Symmetry*>(pattern)->GetPartner());
    }
    // The collected ring includes the pattern asked about, so three linked patterns give 3 from
    // whichever of them is asked.
    static int RingSize(Pattern* pattern)
    {
        std::vector<Pattern*> ring;
        GetInstanceTwins<Pattern>(pattern, ring);
        return static_cast<int>(ring.size());
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }
    // Needs at least one recorded step: the count is unsigned, so with none the subtraction would
    // wrap round to a huge index.
    QString LastStepText() { return editor().GetUndoRecord(Steps() - 1)->GetText(); }

    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(ClonesTest, MirroredPatternsBecomeTwinsAsOneStepThatUndoAndRedoTakeApartAndMakeAgain)
{
    // The pair of the first round stays in the editor, linked again by its redo. SelectOnly
    // therefore limits the second round to the new pair, and the step count is taken afresh after
    // the patterns are added.
    for (bool withSewing : {false, true}) {
        SCOPED_TRACE(withSewing);
        Pattern* left = Add(0, false);
        Pattern* right = Add(300, true);
        SelectOnly({left, right});
        const size_t steps = Steps();
        QuilvanixTest::Messages().Reset();

        // The arguments are the current pattern, symmetry rather than instancing, and whether
        // sewing is made symmetric too.
        editor().InstantiateOrSymmetrize(left, true, withSewing);
        ASSERT_EQ(Partner(left), right);
        EXPECT_EQ(Partner(right), left);
        // The lines are paired too, index by index.
        EXPECT_EQ(static_cast<Symmetry*>(left->GetLineList()[1])->GetPartner(),
                  static_cast<Symmetry*>(right->GetLineList()[1]));
        EXPECT_EQ(left->bSymmetricSewing, withSewing);
        EXPECT_EQ(right->bSymmetricSewing, withSewing);
        EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepText(),
                  withSewing ? QStringLiteral("Symmetrization (with Sewing)") : QStringLiteral("Symmetrization"));

        // One undo has to take back the links in both directions and the sewing flag together, and
        // one redo has to restore them, since the whole operation is a single step.
        editor().Undo();
        EXPECT_EQ(Partner(left), nullptr);
        EXPECT_EQ(Partner(right), nullptr);
        EXPECT_FALSE(left->bSymmetricSewing);
        editor().Redo();
        EXPECT_EQ(Partner(left), right);
        EXPECT_EQ(right->bSymmetricSewing, withSewing);
        Library::GetInstance()->ClearSelection();
    }
}

// The plain patterns have the same shape, and so do the mirrored ones, so shape alone would allow
// other to pair with either twin. In the expected pairs the offsets lie evenly about the same
// middle: 0 and 600 average 300, and so do 200 and 400.
TEST_F(ClonesTest, TwoMirroredPairsAreLinkedTheSecondWithItsSourceOnTheCurrentSide)
{
    Pattern* current = Add(0, false);
    Pattern* other = Add(200, false);
    Pattern* currentTwin = Add(600, true);
    Pattern* otherTwin = Add(400, true);
    SelectOnly({current, other, currentTwin, otherTwin});
    QuilvanixTest::Messages().Reset();

    editor().InstantiateOrSymmetrize(current, true, false);
    EXPECT_EQ(Partner(current), currentTwin);
    EXPECT_EQ(Partner(other), otherTwin);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

// Two patterns besides the current one stay unlinked, yet the user sees one message and not one
// for each. Since nothing was linked, no step is pushed.
TEST_F(ClonesTest, PatternsThatAreNotMirrorImagesAreReportedOnceAndLeaveNoStep)
{
    Pattern* a = Add(0, false);
    Pattern* b = Add(300, false);
    SelectOnly({a, b, Add(600, false)});
    const size_t steps = Steps();
    QuilvanixTest::Messages().Reset();

    editor().InstantiateOrSymmetrize(a, true, false);
    EXPECT_EQ(Partner(a), nullptr);
    EXPECT_EQ(Partner(b), nullptr);
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), QStringList{kSymmetryMessage});
    EXPECT_EQ(Steps(), steps);
}

TEST_F(ClonesTest, PatternsThatHaveATwinAlreadyAreNotGivenASecond)
{
    Pattern* a = Add(0, false);
    Pattern* twin = Add(300, true);
    static_cast<Symmetry*>(a)->SetPartner(twin);
    // An instance of the twin's ring counts as paired too.
    Pattern* b = Add(600, true);
    // Here b gets no partner of its own; it is ruled out through the ring it shares with twin. It
    // mirrors d and comes before c in the selection, so without that rule it would be a candidate
    // for d.
    static_cast<Instance*>(b)->LinkWith(twin);
    Pattern* c = Add(900, true);
    Pattern* d = Add(1200, false);
    SelectOnly({b, c, d});
    QuilvanixTest::Messages().Reset();

    editor().InstantiateOrSymmetrize(d, true, false);
    EXPECT_EQ(Partner(b), nullptr);
    EXPECT_EQ(Partner(d), c);
    // The earlier pair must survive: linking d and c may not take twin away from a.
    EXPECT_EQ(Partner(a), twin);
}

TEST_F(ClonesTest, OneSelectedPatternOrNoCurrentOneChangesNothingAndDoesNotFail)
{
    Pattern* a = Add(0, false);
    Pattern* twin = Add(300, true);
    // The mirrored twin exists but is not selected, so it must not be drawn in. Symmetry and
    // instancing then each report their own message, in the order of the calls.
    SelectOnly({a});
    const size_t steps = Steps();
    QuilvanixTest::Messages().Reset();
    editor().InstantiateOrSymmetrize(a, true, true);
    editor().InstantiateOrSymmetrize(a, false, false);
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), (QStringList{kSymmetryMessage, kInstanceMessage}));

    SelectOnly({a, twin});
    QuilvanixTest::Messages().Reset();
    // Two patterns that would match are selected now, so what stops the linking is the missing
    // current pattern. That case is silent: no message and no step.
    editor().InstantiateOrSymmetrize(nullptr, true, false);
    EXPECT_EQ(Partner(a), nullptr);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(ClonesTest, IdenticalPatternsJoinOneRingAsOneStepThatUndoAndRedoTakeApartAndMakeAgain)
{
    Pattern* a = Add(0, false);
    Pattern* b = Add(300, false);
    Pattern* c = Add(600, false);
    SelectOnly({a, b, c});
    const size_t steps = Steps();
    QuilvanixTest::Messages().Reset();

    // The current pattern is the middle one of the selection, and the ring is then counted from a
    // and later from c, so the result does not depend on the current pattern coming first.
    editor().InstantiateOrSymmetrize(b, false, false);
    EXPECT_EQ(RingSize(a), 3);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepText(), QStringLiteral("Instantiation"));
    // Linking reaches the lines as well as the patterns, as it does for symmetric twins.
    EXPECT_EQ(static_cast<Instance*>(a->GetLineList()[2])->IsLinked(), true);

    editor().Undo();
    for (Pattern* pattern : {a, b, c})
        EXPECT_FALSE(static_cast<Instance*>(pattern)->IsLinked());
    editor().Redo();
    EXPECT_EQ(RingSize(c), 3);
}

// A partial success: a and b form a ring of two although the third pattern does not fit, and the
// message tells of the one left out.
TEST_F(ClonesTest, AMirroredPatternIsNoInstanceAndIsReported)
{
    Pattern* a = Add(0, false);
    Pattern* b = Add(300, false);
    Pattern* mirrored = Add(600, true);
    SelectOnly({a, b, mirrored});
    QuilvanixTest::Messages().Reset();

    editor().InstantiateOrSymmetrize(a, false, false);
    EXPECT_EQ(RingSize(a), 2);
    EXPECT_EQ(RingSize(b), 2);
    EXPECT_FALSE(static_cast<Instance*>(mirrored)->IsLinked());
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), QStringList{kInstanceMessage});
}

TEST_F(ClonesTest, ASymmetricCloneSitsOnTheTwinOfItsSourcesArrangementPointWithTheAngleNegated)
{
    Arrangement left;
    Arrangement right;
    left.SetName(QStringLiteral("Arm_L"));
    right.SetName(QStringLiteral("Arm_R"));
    // The two points are made partners and listed in the Library before the paste, so that the
    // clone's place can be found from its source's.
    static_cast<Symmetry&>(left).SetPartner(&right);
    ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    points.push_back(&left);
    points.push_back(&right);

    Pattern* source = Add(0, false);
    source->AssignArrangement(left, false, false);
    // The four values differ from each other, so a mixed-up field would show. The clone takes over
    // 0.25, -0.5 and 12 unchanged, and 30 becomes -30.
    source->SetArrangementArcLength(0.25f, false);
    source->SetArrangementHeight(-0.5f, false);
    source->SetArrangementOffset(12.0f, false);
    source->SetArrangementAngleOfPattern(30.0f, false);
    SelectOnly({source});
    editor().CopySelection(false);
    // With the third flag on, the pasted pattern comes linked to its source as a symmetric partner
    // with symmetric sewing, which the checks below rely on.
    editor().SetPasteFlags(false, false, true);
    ASSERT_TRUE(editor().PasteAt(vec2(400, 0), vec2(0, 0), nullptr));
    auto* clone = dynamic_cast<Pattern*>(Partner(source));
    // Both points are locals of this test, while the Library's list outlives it, so they have to
    // leave the list before they are destroyed.
    points.erase(std::remove(points.begin(), points.end(), &left), points.end());
    points.erase(std::remove(points.begin(), points.end(), &right), points.end());
    ASSERT_NE(clone, nullptr);

    EXPECT_TRUE(clone->bSymmetricSewing);
    EXPECT_EQ(clone->arrangement.GetName(), QStringLiteral("Arm_R"));
    EXPECT_FLOAT_EQ(clone->arrangement.GetArcLength(), 0.25f);
    EXPECT_FLOAT_EQ(clone->arrangement.GetHeight(), -0.5f);
    EXPECT_FLOAT_EQ(clone->arrangement.GetOffset(), 12.0f);
    EXPECT_FLOAT_EQ(clone->arrangement.GetAngle(), -30.0f);
    // Assigning the twin's point to the clone must leave the source on its own point with its own
    // angle.
    EXPECT_EQ(source->arrangement.GetName(), QStringLiteral("Arm_L"));
    EXPECT_FLOAT_EQ(source->arrangement.GetAngle(), 30.0f);
}

TEST_F(ClonesTest, APasteWithoutACopiedPatternToPlaceOrLinkSaysSoAndAddsNothing)
{
    // Counted before the pattern is added, which itself makes one pattern and one step. That is
    // why the final checks expect one more of each: the two refused pastes add nothing.
    const size_t steps = Steps();
    const size_t patterns = editor().GetPatterns().size();
    QuilvanixTest::Messages().Reset();
    EXPECT_FALSE(editor().PasteAt(vec2(0, 0), vec2(0, 0), nullptr));

    Pattern* pattern = Add(0, false);
    auto* inner = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(20, 10), vec2(20, 20)}, pattern, true, false, false);
    pattern->listInnerShape.push_back(inner);
    // listInnerShape merely lists the shape. The owned list is the one told to own its items, so
    // it deletes what was created here with new.
    pattern->listInnerShapeOwned.push_back(inner);
    pattern->listInnerShapeOwned.SetOwnsItems(true);
    pattern->AddChild(inner);
    // With the inner shape as the sole selection, the copy holds one shape and no pattern. That
    // separates the second message from the first, which is about an empty copy buffer.
    Library::GetInstance()->ClearSelection();
    inner->Select();
    editor().CopySelection(false);
    ASSERT_EQ(editor().GetCopiedShapeList().size(), 1u);
    ASSERT_TRUE(editor().GetCopiedPatternList().empty());
    editor().SetPasteFlags(false, true, false);
    EXPECT_FALSE(editor().PasteAt(vec2(0, 0), vec2(0, 0), nullptr));

    EXPECT_EQ(QuilvanixTest::Messages().Texts(),
              (QStringList{QStringLiteral("Please copy a Pattern or Internal Shape first."),
                           QStringLiteral("A Pattern must be selected to copy as a Symmetric or Instance Clone.")}));
    EXPECT_EQ(editor().GetPatterns().size(), patterns + 1);
    EXPECT_EQ(Steps(), steps + 1);
}

} // namespace
