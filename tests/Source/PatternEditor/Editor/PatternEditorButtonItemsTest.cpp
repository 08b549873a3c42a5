// The editor's operations on buttons and buttonholes: collections, picks,
// flips, resets, layer clones, the layers under an anchor and the number of
// sewing layers, each change one undo step that puts everything back.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/BoxButtonStyle.h"
#include "support/LibraryGarmentTest.h"
#include "support/PatternPoint.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"

using namespace Quilvane;
using QuilvanixTest::PointOn;

namespace {

// Picks measured straight to the anchor, so that a pick radius can be
// tested to the hundredth of a millimetre.
float StraightDistance(const ButtonBase& item, const vec2& point, int area)
{
    return Vec2Distance(point, item.GetSewingAreas()[static_cast<size_t>(area)].center.GetPosition2D());
}

class ProbeButton : public ButtonHead {
public:
    using ButtonHead::ButtonHead;
    float GetPickDistance2D(const vec2& point, int area) const override { return StraightDistance(*this, point, area); }
};

class ProbeHole : public ButtonHole {
public:
    float GetPickDistance2D(const vec2& point, int area) const override { return StraightDistance(*this, point, area); }
};

// A 100 × 100 mm pattern on an 11 × 11 grid of 10 mm cells, its 3D mesh the
// flat one at height z.
std::unique_ptr<Pattern> GridPattern(float z)
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    std::vector<vec2> rest;
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 11; ++i)
            rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(11, 11));
    std::vector<vec3> positions;
    for (const vec2& p : rest)
        positions.emplace_back(p.x, p.y, z);
    pattern->SetPositions(std::move(positions));
    pattern->RebuildVoxels();
    return pattern;
}

class ButtonItemsTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        headStyle = QuilvanixTest::MakeBoxButtonStyle();
        a = Add(GridPattern(0.0f), 0.0f);
        b = Add(GridPattern(0.0f), 0.0f);
    }

    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        PatternList& patterns = editor().GetPatterns();
        for (const auto& button : buttons)
            patterns.erase(std::remove(patterns.begin(), patterns.end(), button.get()), patterns.end());
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // A button of the garment with one anchor per entry, all at (x, 50).
    template <class Button = ButtonHead>
    Button* AddButton(const std::vector<Pattern*>& on, const std::vector<int>& sides, float x = 50.0f)
    {
        std::vector<ParametricPoint> centers;
        for (Pattern* pattern : on)
            centers.push_back(PointOn(*pattern, vec2(x, 50.0f)));
        buttons.push_back(std::make_unique<Button>(headStyle.get(), centers, sides));
        auto* button = static_cast<Button*>(buttons.back().get());
        editor().GetPatterns().push_back(button);
        return button;
    }

    // A 20 × 6 mm buttonhole printed on the pattern, centred at (50, 50),
    // with one anchor there per layer pattern.
    template <class Hole = ButtonHole>
    Hole* AddHole(Pattern* pattern, const std::vector<Pattern*>& layers = {})
    {
        auto* hole = new Hole();
        hole->SetOwningPattern(pattern);
        hole->BuildPolygon(QuilvanixTest::Rect(40.0f, 47.0f, 60.0f, 53.0f), nullptr, true, false, false);
        pattern->listPrintTexture.push_back(hole);
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->AddChild(hole);
        std::vector<ParametricPoint> centers = {PointOn(*pattern, vec2(50.0f, 50.0f))};
        std::vector<int> sides = {0};
        for (Pattern* layer : layers) {
            centers.push_back(PointOn(*layer, vec2(50.0f, 50.0f)));
            sides.push_back(0);
        }
        hole->InitFromStyle(&holeStyle, centers, sides);
        return hole;
    }

    static std::vector<const IPatternPiece*> AnchorPatterns(const ButtonBase& item)
    {
        std::vector<const IPatternPiece*> out;
        for (const ButtonSewingArea& area : item.GetSewingAreas())
            out.push_back(area.center.GetPattern());
        return out;
    }

    static std::vector<int> Sides(const ButtonBase& item)
    {
        std::vector<int> out;
        for (const ButtonSewingArea& area : item.GetSewingAreas())
            out.push_back(area.attachedSide);
        return out;
    }

    // The change record of the last step (the step wraps it).
    const UnReChangeButtonItems* LastRecord()
    {
        const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor().GetUndoStack().back().get());
        return step != nullptr && step->Count() > 0 ? dynamic_cast<const UnReChangeButtonItems*>(step->GetChild(0))
                                                    : nullptr;
    }

    static bool Holds(const Pattern* pattern, const PrintTexture* print)
    {
        const auto& list = pattern->listPrintTexture;
        return std::find(list.begin(), list.end(), print) != list.end();
    }

    // Declared before the buttons and holes, which drop their use of them.
    std::unique_ptr<ButtonHeadStyle> headStyle;
    ButtonHoleStyle holeStyle;
    Pattern* a = nullptr;
    Pattern* b = nullptr;
    std::vector<std::unique_ptr<ButtonHead>> buttons;
};

TEST_F(ButtonItemsTest, CollectionsListEveryButtonBeforeEveryButtonholeAndFollowTheFilter)
{
    ButtonHole* first = AddHole(a);
    ButtonHead* button = AddButton({b}, {0});
    ButtonHole* second = AddHole(b);
    ButtonHead* selected = AddButton({a}, {0});
    selected->Select();

    std::vector<ButtonBase*> items;
    editor().CollectButtonItems(items, 0);
    const std::vector<ButtonBase*> expected = {button, selected, first, second};
    EXPECT_EQ(items, expected) << "the holes' patterns come first in the list";

    std::vector<ButtonHead*> chosen;
    editor().CollectButtons(chosen, 1);
    EXPECT_EQ(chosen, std::vector<ButtonHead*>{selected});
    std::vector<ButtonHole*> holes;
    editor().CollectButtonHoles(holes, 1);
    EXPECT_TRUE(holes.empty());
}

// The capture of the marked items keeps what their change record needs:
// the patterns whose print lists hold a captured hole come once each, with
// their lists as they stand.
TEST_F(ButtonItemsTest, ACaptureKeepsTheMarkedItemsAndThePrintListsHoldingTheHoles)
{
    ButtonHole* first = AddHole(a);
    ButtonHole* unmarked = AddHole(a);
    ButtonHole* second = AddHole(b);
    ButtonHead* button = AddButton({a, b}, {0, 0});
    AddButton({a}, {0});
    for (ButtonBase* item : std::vector<ButtonBase*>{first, second, button})
        item->GetSewingAreas()[0].selected = true;

    ButtonItemCapture capture;
    editor().CaptureButtonItems(8, capture);
    EXPECT_EQ(capture.buttons, std::vector<ButtonHead*>{button});
    EXPECT_EQ(capture.buttonHoles, (std::vector<ButtonHole*>{first, second}));
    ASSERT_EQ(capture.anchorLists.size(), 3u);
    EXPECT_EQ(capture.anchorLists[0].size(), 2u) << "the button's list first";
    EXPECT_EQ(capture.buttonTransforms.size(), 1u);
    EXPECT_EQ(capture.holeTransforms.size(), 2u);
    EXPECT_EQ(capture.patterns, (std::vector<Pattern*>{a, b}));
    ASSERT_EQ(capture.printLists.size(), 2u);
    EXPECT_EQ(capture.printLists[0], (std::vector<PrintTexture*>{first, unmarked}));
    EXPECT_EQ(capture.printLists[1], std::vector<PrintTexture*>{second});
}

// By shape an item belongs to a source when one of its anchors lies inside
// the source's test shape; otherwise when one lies on the source. Marking
// lists the sources that gave buttonholes.
TEST_F(ButtonItemsTest, ItemsOnPatternsAreFoundByAnchorOrInsideTheTestShape)
{
    ButtonHole* hole = AddHole(a);
    ButtonHead* left = AddButton({a}, {0}, 20.0f);
    ButtonHead* onB = AddButton({b}, {0}, 20.0f);
    Pattern leftHalf(QuilvanixTest::Rect(0.0f, 0.0f, 40.0f, 100.0f));

    ButtonItemCapture byShape;
    editor().CollectButtonItemsOnPatterns({a}, {&leftHalf}, byShape, true, true, 0);
    EXPECT_EQ(byShape.buttons, (std::vector<ButtonHead*>{left, onB})) << "b lies under a's left half too";
    EXPECT_TRUE(byShape.buttonHoles.empty()) << "the hole's anchor is at x = 50";
    EXPECT_TRUE(byShape.patterns.empty());

    ButtonItemCapture byAnchor;
    editor().CollectButtonItemsOnPatterns({a}, {a}, byAnchor, true, false, 0);
    EXPECT_EQ(byAnchor.buttons, std::vector<ButtonHead*>{left});
    EXPECT_EQ(byAnchor.buttonHoles, std::vector<ButtonHole*>{hole});
    EXPECT_EQ(byAnchor.patterns, std::vector<Pattern*>{a});
    EXPECT_EQ(byAnchor.anchorLists.size(), 2u);

    ButtonItemCapture unmarked;
    editor().CollectButtonItemsOnPatterns({a}, {a}, unmarked, false, false, 2);
    EXPECT_TRUE(unmarked.Empty()) << "filter 2: no main anchor is selected";
}

// The radius is 5 mm inclusive; a miss leaves the item empty; at equal
// distances the item met first in the pattern list wins, a pattern's
// buttonholes after the pattern itself.
TEST_F(ButtonItemsTest, APickTakesTheNearestAnchorWithinFiveMillimetres)
{
    ProbeHole* hole = AddHole<ProbeHole>(a);
    ProbeButton* button = AddButton<ProbeButton>({b}, {0}, 30.0f);

    ButtonItem item;
    EXPECT_TRUE(editor().PickButtonItem(vec2(30.0f, 55.0f), item));
    EXPECT_EQ(item.item, static_cast<ButtonBase*>(button));
    EXPECT_EQ(item.anchor, 0);
    EXPECT_FALSE(editor().PickButtonItem(vec2(30.0f, 55.01f), item));
    EXPECT_EQ(item.item, nullptr);
    EXPECT_EQ(item.anchor, -1);

    // (40, 50) lies 10 from both anchors: no pick; moving the button onto
    // the hole's anchor makes a tie, which the hole (on pattern a) wins.
    EXPECT_FALSE(editor().PickButtonItem(vec2(40.0f, 50.0f), item));
    button->GetSewingAreas()[0].center = PointOn(*b, vec2(50.0f, 50.0f));
    EXPECT_TRUE(editor().PickButtonItem(vec2(50.0f, 52.0f), item));
    EXPECT_EQ(item.item, static_cast<ButtonBase*>(hole));
}

TEST_F(ButtonItemsTest, FlippingReversesTheAnchorsAndTheirSidesAndTwiceRestoresThem)
{
    ButtonHead* button = AddButton({a, b}, {1, 0});
    AddButton({a}, {0});
    const int64_t steps = editor().GetUndoRecordCount();
    editor().FlipButtons(nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "nothing selected, nothing recorded";

    button->Select();
    editor().FlipButtons(nullptr);
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{b, a}));
    EXPECT_EQ(Sides(*button), (std::vector<int>{1, 0}));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    ASSERT_NE(LastRecord(), nullptr);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Flip buttons"));
    EXPECT_EQ(LastRecord()->GetUpdateLevel(), 0) << "buttons only";
    EXPECT_EQ(LastRecord()->GetCapture().buttons, std::vector<ButtonHead*>{button}) << "only the selected one";

    editor().FlipButtons(nullptr);
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{a, b}));
    EXPECT_EQ(Sides(*button), (std::vector<int>{1, 0}));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 2);

    editor().Undo();
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{b, a}));
    EXPECT_EQ(Sides(*button), (std::vector<int>{1, 0}));
    editor().Undo();
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{a, b}));
}

TEST_F(ButtonItemsTest, AResetPutsTheButtonBackOnItsAnchorAndUndoKeepsTheMove)
{
    ButtonHead* button = AddButton({a}, {0});
    const mat4 placed = button->ButtonBase::GetTransformMatrix();
    mat4 moved = placed;
    moved[12] += 7.0f;
    button->SetTransformMatrix(moved);
    button->Select();

    std::vector<ButtonHead*> list;
    garment.frame.calls.clear();
    editor().ResetButton3DPositions(list, true, nullptr);
    EXPECT_EQ(list, std::vector<ButtonHead*>{button});
    EXPECT_TRUE(garment.frame.calls.contains(QStringLiteral("SwitchOffView3DGizmo")));
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[12], placed[12], 1e-4f);
    ASSERT_NE(LastRecord(), nullptr);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Reset 3D Position"));

    editor().Undo();
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[12], moved[12], 1e-4f);
    editor().Redo();
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[12], placed[12], 1e-4f);

    button->Deselect();
    const int64_t steps = editor().GetUndoRecordCount();
    editor().ResetButton3DPositions(list, true, nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

// Over: every anchor on the source gets one on the clone in front of it; a
// buttonhole whose first anchor is now on the clone moves into the clone's
// print list, and the button is lifted by the source's layer thickness.
// Undo brings the hole back to the source, redo onto the clone again.
TEST_F(ButtonItemsTest, ALayerCloneOverMovesTheButtonholeToTheCloneAndBack)
{
    ButtonHole* hole = AddHole(a);
    ButtonHead* button = AddButton({a}, {0});
    const mat4 placed = button->ButtonBase::GetTransformMatrix();
    const float thickness = a->GetCollisionThickness();
    ASSERT_GT(thickness, 0.0f);

    editor().MoveButtonItemsToLayerClones({a}, {b}, true, nullptr);
    ASSERT_NE(LastRecord(), nullptr);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Move button item"));
    EXPECT_EQ(LastRecord()->GetUpdateLevel(), 4);
    EXPECT_EQ(AnchorPatterns(*hole), (std::vector<const IPatternPiece*>{b, a}));
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{b, a}));
    const auto inB = [&] {
        EXPECT_TRUE(Holds(b, hole));
        EXPECT_FALSE(Holds(a, hole));
        EXPECT_EQ(hole->GetParent(), b);
        EXPECT_EQ(hole->GetOwnerPattern(), b);
    };
    inB();
    const vec3 lift = vec3(button->ButtonBase::GetTransformMatrix()[12], button->ButtonBase::GetTransformMatrix()[13],
                           button->ButtonBase::GetTransformMatrix()[14]) -
                      vec3(placed[12], placed[13], placed[14]);
    EXPECT_NEAR(Vec3Length(lift), thickness, 1e-4f);

    editor().Undo();
    EXPECT_TRUE(Holds(a, hole));
    EXPECT_FALSE(Holds(b, hole));
    EXPECT_EQ(hole->GetParent(), a);
    EXPECT_EQ(hole->GetOwnerPattern(), a);
    EXPECT_EQ(AnchorPatterns(*hole), (std::vector<const IPatternPiece*>{a}));
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{a}));
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[14], placed[14], 1e-4f);

    editor().Redo();
    inB();
    EXPECT_EQ(AnchorPatterns(*hole), (std::vector<const IPatternPiece*>{b, a}));
}

TEST_F(ButtonItemsTest, ALayerCloneUnderAddsTheCloneAnchorAfterAndMovesNothing)
{
    ButtonHole* hole = AddHole(a);
    ButtonHead* button = AddButton({a}, {1});
    const mat4 placed = button->ButtonBase::GetTransformMatrix();

    editor().MoveButtonItemsToLayerClones({a}, {b}, false, nullptr);
    EXPECT_EQ(AnchorPatterns(*hole), (std::vector<const IPatternPiece*>{a, b}));
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{a, b}));
    EXPECT_EQ(Sides(*button), (std::vector<int>{1, 1}));
    EXPECT_TRUE(Holds(a, hole));
    EXPECT_FALSE(Holds(b, hole));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(button->ButtonBase::GetTransformMatrix()[i], placed[i]) << i;
    ASSERT_NE(LastRecord(), nullptr);
    EXPECT_TRUE(LastRecord()->GetCapture().patterns.empty()) << "no print list changes";
}

// Flat sheets stacked along the start's ray: the layers are the hits less
// than 50 mm apart, each later one facing along the ray on side 1.
class ButtonLayersTest : public ButtonItemsTest {
protected:
    void SetUp() override
    {
        ButtonItemsTest::SetUp();
        InstallClothControllerItemsQuery();
        start = PointOn(*a, vec2(13.0f, 17.0f));
        ASSERT_TRUE(start.IsValid());
        // The ray runs along the start's normal for side 1: the sheets are
        // laid along it.
        normal = GetTriangleNormal3D(*a, start.GetTriangleIndex());
        ASSERT_NEAR(std::fabs(normal.z), 1.0f, 1e-5f);
    }

    void TearDown() override
    {
        ClearSheets();
        ButtonItemsTest::TearDown();
    }

    // The controller goes first: it still lists the sheets.
    void ClearSheets()
    {
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
        sheets.clear();
    }

    // A sheet at the distance along the ray; mirrored, it faces the other way.
    void AddSheet(float distance, bool mirrored = false)
    {
        const float z = distance * normal.z;
        sheets.push_back(QuilvanixTest::MakeGrid(
            11, 11, 10.0f, [z, mirrored](float u, float v) { return vec3(mirrored ? 100.0f - u : u, v, z); }));
    }

    void Simulate()
    {
        ClothItems items;
        items.GetPatterns().push_back(a);
        for (const auto& sheet : sheets)
            items.GetPatterns().push_back(sheet.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->RebuildSimulationMesh();
        ASSERT_TRUE(cloth->HasSimulationMesh());
        Library::GetInstance()->SetClothController(cloth.get());
    }

    size_t Layers(unsigned int cap, int side = 1)
    {
        editor().FindButtonLayers(start, cap, side, layers, sides);
        EXPECT_EQ(layers.size(), sides.size());
        return layers.size();
    }

    ParametricPoint start;
    vec3 normal;
    std::vector<std::unique_ptr<Pattern>> sheets;
    std::unique_ptr<ClothController> cloth;
    std::vector<ParametricPoint> layers;
    std::vector<int> sides;
};

TEST_F(ButtonLayersTest, TheStackEndsAtAGapOfFiftyMillimetres)
{
    const struct {
        std::vector<float> distances;
        unsigned int cap;
        size_t expected;
    } cases[] = {
        {{2.0f, 4.0f, 60.0f}, 99, 3},
        {{2.0f, 4.0f, 60.0f}, 2, 2},
        {{50.0f}, 99, 1},
        {{49.9f}, 99, 2},
        {{49.9f, 99.7f}, 99, 3},
        // Another sheet where the start lies is a layer; the start's own
        // pattern met again at the start is not.
        {{0.0f}, 99, 2},
        {{}, 99, 1},
    };
    for (const auto& c : cases) {
        ClearSheets();
        for (float d : c.distances)
            AddSheet(d);
        Simulate();
        EXPECT_EQ(Layers(c.cap), c.expected) << c.distances.size() << " sheets, cap " << c.cap;
        ASSERT_FALSE(layers.empty());
        EXPECT_EQ(layers[0].GetPattern(), static_cast<IPatternPiece*>(a));
        for (size_t i = 1; i < layers.size(); ++i)
            EXPECT_EQ(layers[i].GetPattern(), static_cast<IPatternPiece*>(sheets[i - 1].get()));
    }
}

TEST_F(ButtonLayersTest, TheFirstSideIsTheStartsAndALayerFacingBackIsSideZero)
{
    AddSheet(3.0f);
    AddSheet(6.0f, true);
    AddSheet(9.0f);
    Simulate();
    ASSERT_EQ(Layers(99, 1), 4u);
    EXPECT_EQ(sides, (std::vector<int>{1, 1, 0, 1}));
    // Side 0 casts against the normal: nothing lies behind the start.
    ASSERT_EQ(Layers(99, 0), 1u);
    EXPECT_EQ(sides, std::vector<int>{0});

    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_EQ(Layers(99, 1), 0u) << "without a cloth controller no layer is found";
}

// The dialog shows the first captured item's count; its answer is applied to
// every item whose main anchor is selected, as one "Edit Button" step; a
// cancel or an answer that changes nothing records nothing.
TEST_F(ButtonLayersTest, TheNumberOfSewingLayersGoesToEverySelectedItem)
{
    AddSheet(2.0f);
    AddSheet(4.0f);
    Simulate();
    ButtonHead* two = AddButton({a, a}, {1, 1}, 13.0f);
    ButtonHead* three = AddButton({a, a, a}, {1, 1, 1}, 13.0f);
    ButtonHead* other = AddButton({a}, {1}, 13.0f);
    for (ButtonHead* button : {two, three})
        button->GetSewingAreas()[0].selected = true;

    int shown = -1;
    bool accept = false;
    int answer = 0;
    PatternEditor::SetSewingLayerAsker([&](int current, int& chosen) {
        shown = current;
        chosen = answer;
        return accept;
    });
    const int64_t steps = editor().GetUndoRecordCount();
    editor().SetNumberOfSewingLayers(nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "cancelled";

    accept = true;
    answer = 3;
    editor().SetNumberOfSewingLayers(nullptr);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Edit Button"));
    const std::vector<const IPatternPiece*> stack = {a, sheets[0].get(), sheets[1].get()};
    EXPECT_EQ(AnchorPatterns(*two), stack) << "the layers under the anchor";
    EXPECT_EQ(AnchorPatterns(*three), (std::vector<const IPatternPiece*>{a, a, a})) << "had three already";
    EXPECT_EQ(other->GetSewingAreas().size(), 1u) << "not selected";

    editor().SetNumberOfSewingLayers(nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1) << "nothing changed";

    editor().Undo();
    EXPECT_EQ(two->GetSewingAreas().size(), 2u);
    EXPECT_EQ(three->GetSewingAreas().size(), 3u);
    PatternEditor::SetSewingLayerAsker(nullptr);
    EXPECT_TRUE(cloth->HasSimulationMesh()) << "the steps leave the simulated cloth as it is";
}

} // namespace
