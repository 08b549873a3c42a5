// The arrangement values the property page binds: the point a pattern sits
// on, its orientation as a slider value, and the list sliders that move the
// average position of the selected patterns.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// Three points of the document, the two sides paired; patterns A and its
// twin B, and a third pattern C.
class PatternArrangementValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        for (const char* name : {"Front_L", "Front_R", "Back"}) {
            points.push_back(std::make_unique<Arrangement>());
            points.back()->SetName(QString::fromLatin1(name));
            Library::GetInstance()->GetArrangements().push_back(points.back().get());
        }
        points[0]->SetHeight(0.25f);
        points[0]->SetPartner(points[1].get());
        a = Make();
        b = Make();
        c = Make();
        a->SetPartner(b.get());
    }
    void TearDown() override
    {
        SymmetryPairVector unlinked;
        a->Unlink(unlinked);
        points[0]->Unlink(unlinked);
        Library::GetInstance()->GetArrangements().Clear(false);
    }

    static std::unique_ptr<Pattern> Make() { return std::make_unique<Pattern>(Rect(0, 0, 100, 100)); }

    static void Place(Pattern& pattern, const char* name, float height)
    {
        Arrangement point;
        point.SetName(QString::fromLatin1(name));
        point.SetHeight(height);
        pattern.SetArrangement(point, Mat4Identity(), false);
    }

    std::vector<std::unique_ptr<Arrangement>> points;
    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<Pattern> c;
};

TEST_F(PatternArrangementValuesTest, ThePointIsFoundByNameWhateverTheLetterCase)
{
    EXPECT_EQ(a->ArrangementPointNames(), QStringList({QStringLiteral("Front_L"), QStringLiteral("Front_R"),
                                                       QStringLiteral("Back"), QStringLiteral("not assigned")}));
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& test : {Case{"Front_R", 1}, Case{"bACK", 2}, Case{"Side", -1}, Case{"", -1}}) {
        Place(*c, test.name, 0.0f);
        EXPECT_EQ(c->GetArrangementPointIndex(), test.index) << test.name;
    }
    EXPECT_EQ(Pattern(Rect(0, 0, 10, 10)).GetArrangementPointIndex(), -1) << "a new pattern sits on no point";
}

TEST_F(PatternArrangementValuesTest, APointTakesTheTwinToThePartnerPointAndNotAssignedFreesBoth)
{
    a->SetArrangementPointIndex(0);
    EXPECT_EQ(a->GetArrangementPointIndex(), 0);
    EXPECT_EQ(b->GetArrangementPointIndex(), 1);
    EXPECT_FLOAT_EQ(a->arrangement.GetHeight(), 0.25f) << "the point's placement comes with it";

    a->SetArrangementPointIndex(3);
    EXPECT_EQ(a->GetArrangementPointIndex(), -1);
    EXPECT_EQ(b->GetArrangementPointIndex(), -1);
    EXPECT_TRUE(a->arrangement.GetName().isEmpty());

    // Undo puts back -1 for a pattern that sat on no point.
    c->SetArrangementPointIndex(2);
    c->SetArrangementPointIndex(-1);
    EXPECT_EQ(c->GetArrangementPointIndex(), -1);
}

TEST_F(PatternArrangementValuesTest, TheOrientationSliderIsTheTruncatedAngleAndTurnsAMirroredTwinTheOtherWay)
{
    Place(*a, "Front_L", 0.0f);
    Place(*b, "Front_R", 0.0f);
    a->arrangement.SetAngle(-30.7f);
    EXPECT_EQ(a->GetArrangementOrientationSliderValue(), 150);
    a->SetArrangementOrientationSliderValue(200);
    EXPECT_FLOAT_EQ(a->arrangement.GetAngle(), 20.0f);
    EXPECT_FLOAT_EQ(b->arrangement.GetAngle(), -20.0f);

    // A twin on a point of another name keeps its angle.
    Place(*b, "Back", 0.0f);
    a->SetArrangementOrientationSliderValue(90);
    EXPECT_FLOAT_EQ(a->arrangement.GetAngle(), -90.0f);
    EXPECT_FLOAT_EQ(b->arrangement.GetAngle(), 0.0f);
    EXPECT_EQ(a->ArrangementShapeTypeNames(), QStringList({QStringLiteral("Flat"), QStringLiteral("Curved")}));
}

TEST_F(PatternArrangementValuesTest, TheHeightSliderMovesTheSelectedPatternsToTheRequestedAverage)
{
    Place(*a, "Front_L", 0.1f);
    Place(*c, "Back", 0.3f);
    a->Select();
    c->Select();
    PatternList list(false);
    list.push_back(a.get());
    list.push_back(c.get());
    EXPECT_EQ(list.GetHeightSliderValue(), 70);
    list.SetHeightSliderValue(60);
    EXPECT_NEAR(a->arrangement.GetHeight(), 0.0f, 1e-6f);
    EXPECT_NEAR(c->arrangement.GetHeight(), 0.2f, 1e-6f);
    EXPECT_EQ(list.GetHeightSliderValue(), 60);
}

// The list a slider writes holds the selected patterns and their partners:
// a partner on the mirrored point moves with its selected twin, one on a
// point of another name stays, and neither counts in the average, so that
// writing the value before puts every pattern back.
TEST_F(PatternArrangementValuesTest, ATwinOnTheMirroredPointMovesAlongWithoutCountingInTheAverage)
{
    struct Case {
        const char* twinPoint;
        float twinAfter;
    };
    for (const Case& test : {Case{"Front_R", 0.2f}, Case{"Back", 0.4f}}) {
        Place(*a, "Front_L", 0.1f);
        Place(*b, test.twinPoint, 0.4f);
        a->arrangement.SetArcLength(0.1f);
        b->arrangement.SetArcLength(0.4f);
        a->Select();
        b->Deselect();
        PatternList list(false);
        list.push_back(a.get());
        list.push_back(b.get());
        EXPECT_EQ(list.GetArcLengthSliderValue(), 60) << test.twinPoint;
        EXPECT_EQ(list.GetHeightSliderValue(), 60) << test.twinPoint;
        list.SetArcLengthSliderValue(40);
        list.SetHeightSliderValue(40);
        EXPECT_NEAR(a->arrangement.GetArcLength(), -0.1f, 1e-6f);
        EXPECT_NEAR(a->arrangement.GetHeight(), -0.1f, 1e-6f);
        EXPECT_NEAR(b->arrangement.GetArcLength(), test.twinAfter, 1e-6f) << test.twinPoint;
        EXPECT_NEAR(b->arrangement.GetHeight(), test.twinAfter, 1e-6f) << test.twinPoint;
        list.SetArcLengthSliderValue(60);
        list.SetHeightSliderValue(60);
        EXPECT_NEAR(a->arrangement.GetArcLength(), 0.1f, 1e-6f);
        EXPECT_NEAR(b->arrangement.GetArcLength(), 0.4f, 1e-6f) << test.twinPoint;
        EXPECT_NEAR(b->arrangement.GetHeight(), 0.4f, 1e-6f) << test.twinPoint;
    }
}

TEST_F(PatternArrangementValuesTest, TheOffsetSliderHalvesTheOffsetAroundAHundredAndAnEmptyListShowsTheMiddle)
{
    Place(*a, "Front_L", 0.0f);
    Place(*c, "Back", 0.0f);
    a->arrangement.SetOffset(10.0f);
    c->arrangement.SetOffset(31.0f);
    PatternList list(false);
    list.push_back(a.get());
    list.push_back(c.get());
    // Nothing selected: the average is over the whole list.
    EXPECT_EQ(list.GetOffsetSliderValue(), 60);
    list.SetOffsetSliderValue(45);
    EXPECT_NEAR(a->arrangement.GetOffset(), -20.5f, 1e-4f);
    EXPECT_NEAR(c->arrangement.GetOffset(), 0.5f, 1e-4f);

    const PatternList empty(false);
    EXPECT_EQ(empty.GetArcLengthSliderValue(), 50);
    EXPECT_EQ(empty.GetOffsetSliderValue(), 50);
}

} // namespace
