// The button change record exchanges the captured state with the items':
// anchors, transforms, hole matrices and the print lists of the patterns the
// holes left or joined, with each print a child of the pattern listing it.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"
#include "support/BoxButtonStyle.h"
#include "support/LibraryGarmentTest.h"
#include "support/PatternPoint.h"

using namespace Quilvane;
using QuilvanixTest::PointOn;

namespace {

// Gives the square a mesh of nine points, 50 apart, so that anchors can be placed on it.
std::unique_ptr<Pattern> MeshedSquare()
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    std::vector<vec2> rest;
    std::vector<vec3> positions;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Goes row by row, so i = 2 and j = 1 give (100, 50) at index 5. The 3D position is
            // the same point at height zero and must keep the same index.
            rest.emplace_back(50.0f * i, 50.0f * j);
            positions.emplace_back(50.0f * i, 50.0f * j, 0.0f);
        }
    // Assigns through the base reference, which replaces the mesh part alone and leaves the
    // outline built above.
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(3, 3));
    pattern->SetPositions(std::move(positions));
    return pattern;
}

class ChangeButtonItemsTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        pattern = Add(MeshedSquare(), 0.0f);
    }

    void TearDown() override
    {
        for (Pattern* made : this->made)
            made->DetachFromParent();
        editor().ClearEditor();
        // The qualified name picks the version in ClothItems even if the editor has one of its
        // own.
        editor().ClothItems::ReleaseAll();
    }

    // Makes a hole 10 wide and 6 high around the given x. For x = 30 it spans 25 to 35 by 47 to
    // 53, with its anchor at (30, 50).
    ButtonHole* AddHole(float x)
    {
        auto* hole = new ButtonHole();
        hole->SetOwningPattern(pattern);
        hole->BuildPolygon(QuilvanixTest::Rect(x - 5.0f, 47.0f, x + 5.0f, 53.0f), nullptr, true, false, false);
        pattern->listPrintTexture.push_back(hole);
        // The second list is the owner. A hole erased from listPrintTexture therefore stays alive,
        // and a record can still put it back.
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->AddChild(hole);
        hole->InitFromStyle(&holeStyle, {PointOn(*pattern, vec2(x, 50.0f))}, {0});
        return hole;
    }

    ButtonHoleStyle holeStyle;
    // Not owned here; set anew for each test in SetUp.
    Pattern* pattern = nullptr;
};

// A hole taken out of its pattern's print list comes back at its former
// place, a child of the pattern; redo takes it out again.
TEST_F(ChangeButtonItemsTest, UndoPutsARemovedButtonholeBackAtItsPlaceInThePrintList)
{
    ButtonHole* first = AddHole(30.0f);
    ButtonHole* second = AddHole(70.0f);
    // Filled before the hole is removed, since it is the state that Undo must bring back. The
    // anchor lists go with the holes by position, and the print lists with the patterns.
    ButtonItemCapture capture;
    capture.buttonHoles = {first};
    capture.anchorLists = {first->GetSewingAreas()};
    capture.patterns = {pattern};
    capture.printLists = {{first, second}};
    // Taken while the hole is still a child of the pattern; its counterpart is taken after the
    // hole is detached.
    auto before = std::make_unique<HierarchyDeposit>(&editor());

    // Leaves the owning list alone, so the pointer to the first hole stays valid.
    pattern->listPrintTexture.erase(pattern->listPrintTexture.begin());
    first->DetachFromParent();
    UnReChangeButtonItems record(&editor(), QStringLiteral("Delete Button"), std::move(capture), std::move(before),
                                 std::make_unique<HierarchyDeposit>(&editor()));
    // This capture has a hole and a print list and gives 4, while the one in the next test has
    // buttons alone and gives 0.
    EXPECT_EQ(record.GetUpdateLevel(), 4);

    // The list goes from the second hole alone to both holes. Checking the index matters, since
    // appending the first hole would restore the contents but not the order.
    record.Undo(&editor());
    ASSERT_EQ(pattern->listPrintTexture.size(), 2u);
    EXPECT_EQ(pattern->listPrintTexture[0], first);
    EXPECT_EQ(pattern->listPrintTexture[1], second);
    EXPECT_EQ(first->GetParent(), pattern);
    EXPECT_EQ(second->GetParent(), pattern);

    record.Redo(&editor());
    ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
    EXPECT_EQ(pattern->listPrintTexture[0], second);
    // Leaving the print list must also end the parent link, while the hole that stays keeps its
    // own.
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(second->GetParent(), pattern);
    // The removed hole is still the pattern's to free.
}

// The record finds its items by ID: a button gone since is skipped, the
// others are exchanged.
TEST_F(ChangeButtonItemsTest, AButtonDeletedSinceIsSkippedAndTheOthersExchanged)
{
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle();
    auto gone = std::make_unique<ButtonHead>(style.get(), std::vector<ParametricPoint>{PointOn(*pattern, vec2(20, 20))},
                                             std::vector<int>{0});
    auto kept = std::make_unique<ButtonHead>(style.get(), std::vector<ParametricPoint>{PointOn(*pattern, vec2(60, 60))},
                                             std::vector<int>{0});
    ButtonItemCapture capture;
    capture.buttons = {gone.get(), kept.get()};
    // Adds one anchor list and one transform for each button, in the order of the buttons, because
    // the record matches them by position.
    for (ButtonHead* button : capture.buttons) {
        capture.anchorLists.push_back(button->GetSewingAreas());
        capture.buttonTransforms.push_back(button->ButtonBase::GetTransformMatrix());
    }
    // Changed after the capture, so the captured side is 0 and the button's is 1.
    kept->GetSewingAreas()[0].attachedSide = 1;
    UnReChangeButtonItems record(&editor(), QString(), std::move(capture),
                                 std::make_unique<HierarchyDeposit>(&editor()),
                                 std::make_unique<HierarchyDeposit>(&editor()));
    EXPECT_EQ(record.GetUpdateLevel(), 0);
    // The deleted button comes first on purpose: skipping it must not shift the others, and the
    // kept button still has to get the second anchor list.
    gone.reset();
    record.Undo(&editor());
    EXPECT_EQ(kept->GetSewingAreas()[0].attachedSide, 0);
    // The 1 comes from the record, which took it from the button during Undo.
    record.Redo(&editor());
    EXPECT_EQ(kept->GetSewingAreas()[0].attachedSide, 1);
}

} // namespace
