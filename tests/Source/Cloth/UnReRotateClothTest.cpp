// The rotation record of patterns: undo turns the selected patterns back in
// the opposite order of its two turns, redo turns them again, and a record
// without a selection turns nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReRotateCloth.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class UnReRotateClothTest : public ::testing::Test {
protected:
    // Puts one square pattern under a registered controller, selects it and keeps that selection
    // for the records. The copy in start is taken before any turn, so it is the state each undo
    // must reach.
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        pattern = new Pattern(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*pattern);
        pattern->SetPositions({vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)});
        items.GetPatterns().push_back(pattern);
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Library::GetInstance()->SetClothController(cloth.get());
        pattern->Select();
        Library::GetInstance()->CollectSelectedElements(selection);
        start.assign(pattern->GetPositions(), pattern->GetPositions() + 4);
    }
    // Takes things down in reverse: the library lets go of the selection and the controller before
    // the controller is destroyed, and the pattern goes last because the controller was built over
    // items that point to it.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
        delete pattern;
    }
    // Compares the four corners by distance, since a turn and its reverse in floats leave small
    // rounding errors; the failing corner's index is printed.
    void ExpectAt(const std::vector<vec3>& expected) const
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(Vec3Length(pattern->GetPositions()[i] - expected[i]), 1e-3f) << i;
    }

    ClothItems items;
    Pattern* pattern = nullptr;
    std::unique_ptr<ClothController> cloth;
    std::vector<SelectedElement> selection;
    std::vector<vec3> start;
};

} // namespace

// Two turns about different axes do not commute: only the reversed order
// brings the square back onto its start.
TEST_F(UnReRotateClothTest, UndoOfTwoTurnsTurnsBackInTheOppositeOrder)
{
    // The middle of the 100 by 100 square, so both turns leave its centre in place.
    const vec3 centre(50, 50, 0);
    pattern->Rotate(vec3(1, 0, 0), 0.6f, centre, false);
    pattern->Rotate(vec3(0, 1, 0), 0.9f, centre, false);
    const std::vector<vec3> turned(pattern->GetPositions(), pattern->GetPositions() + 4);
    // The test has already made both turns; the record only takes their axes and angles. Building
    // it must not move the square, or the undo below would miss the start.
    UnReRotateCloth record(nullptr, pattern, selection, vec3(1, 0, 0), vec3(0, 1, 0), 0.6f, 0.9f, centre, false);
    EXPECT_TRUE(record.IsTwoRotations());
    // With nothing selected any more, undo has to work from the selection handed to the record,
    // and it must select the pattern again.
    Library::GetInstance()->ClearSelection();
    record.Undo(nullptr);
    ExpectAt(start);
    EXPECT_TRUE(pattern->IsSelected());
    record.Redo(nullptr);
    ExpectAt(turned);
}

// The pivot is the square's first corner, which therefore stays put, while the corner at (100, 0,
// 0) ends 36.2 along x and 93.2 away from the x axis.
TEST_F(UnReRotateClothTest, OneTurnUsesItsAxisBothWaysAndNoSelectionTurnsNothing)
{
    const vec3 centre(0, 0, 0);
    pattern->Rotate(vec3(0, 0, 1), 1.2f, centre, false);
    const std::vector<vec3> turned(pattern->GetPositions(), pattern->GetPositions() + 4);
    UnReRotateCloth record(nullptr, pattern, selection, vec3(0, 0, 1), 1.2f, centre, false);
    EXPECT_FALSE(record.IsTwoRotations());
    record.Undo(nullptr);
    ExpectAt(start);
    record.Redo(nullptr);
    ExpectAt(turned);

    // The pattern itself is still passed here, but the selection is empty. The square stays as the
    // redo left it, which shows that the selection decides what is turned.
    UnReRotateCloth empty(nullptr, pattern, {}, vec3(0, 0, 1), 1.2f, centre, false);
    empty.Undo(nullptr);
    ExpectAt(turned);
}
