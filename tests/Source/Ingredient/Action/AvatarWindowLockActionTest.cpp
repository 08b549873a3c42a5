// The 3D button lock on a flat garment of the Library's pattern editor:
// the order of a chosen row, the buttonholes a row is laid onto, and the
// clicks that fasten and release, each one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/PatternPoint.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Two flat 200 × 200 mm patterns of 10 mm grid cells in the editor; buttons
// and buttonholes go where a test puts them, one sewing area each.
class AvatarWindowLockActionTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        headStyle = QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 10.0f);
        holeStyle = std::make_unique<ButtonHoleStyle>();
        holeStyle->SetPrintSize(vec2(12.0f, 3.0f));
        for (Pattern*& pattern : patterns) {
            pattern = QuilvanixTest::MakeSquarePattern(200.0f).release();
            // Meshed as the cloth meshes it, so that the cloth that a step
            // remakes keeps the triangles the anchors name.
            ASSERT_TRUE(pattern->Remesh(false, false));
            pattern->RebuildVoxels();
            editor().GetPatterns().AddPattern(pattern, nullptr);
            editor().AddChild(pattern);
        }
    }
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        garment.ClearGarment();
    }

    PatternEditor& editor() { return garment.editor; }
    // The steps done (undone ones not counted).
    int Steps() const { return garment.editor.GetCurrentStackPosition() + 1; }

    ButtonHead* Button(float x, float y)
    {
        auto* button = new ButtonHead(headStyle.get(), {QuilvanixTest::PointOn(*patterns[0], vec2(x, y))}, {0});
        editor().GetPatterns().AddPattern(button, nullptr);
        editor().AddChild(button);
        // Made in place: no cloth to remake for it.
        editor().ResetChangeLevels(true);
        return button;
    }
    ButtonHole* Hole(float x, float y, int on = 0)
    {
        Pattern* pattern = patterns[on];
        auto* hole = new ButtonHole(holeStyle.get(), {QuilvanixTest::PointOn(*pattern, vec2(x, y))}, {0}, vec2(x, y));
        hole->SetOwningPattern(pattern);
        pattern->listPrintTexture.push_back(hole);
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->AddChild(hole);
        hole->UpdateBindPoints(false);
        editor().ResetChangeLevels(true);
        return hole;
    }
    // The tool's click with the item under the mouse.
    void ClickOn(ButtonBase* item)
    {
        tool.SetHover(item);
        tool.ApplyClick();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<ButtonHeadStyle> headStyle;
    std::unique_ptr<ButtonHoleStyle> holeStyle;
    Pattern* patterns[2] = {nullptr, nullptr};
    AvatarWindowLockAction tool{nullptr, nullptr};
};

} // namespace

// A row wider than high runs by increasing x, any other by decreasing y;
// positions within 1e-5 along the row go by descending y (horizontal) or
// ascending x (vertical), whatever order the buttons were given in.
TEST_F(AvatarWindowLockActionTest, ChosenButtonsRunAlongTheWiderSideOfTheirBox)
{
    struct Case {
        const char* name;
        std::vector<vec2> given;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"horizontal", {vec2(150, 50), vec2(20, 55), vec2(80, 40)}, {1, 2, 0}},
        {"horizontal tie", {vec2(100, 50), vec2(10, 50), vec2(10.000005f, 60)}, {2, 1, 0}},
        {"horizontal, x apart by more than 1e-5", {vec2(10.0001f, 60), vec2(10, 50), vec2(100, 50)}, {1, 0, 2}},
        {"vertical", {vec2(50, 20), vec2(55, 150), vec2(40, 80)}, {1, 2, 0}},
        {"vertical tie", {vec2(60, 10.000005f), vec2(50, 100), vec2(50, 10)}, {1, 2, 0}},
        {"square box is vertical", {vec2(10, 10), vec2(50, 50)}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ButtonHead*> given;
        for (const vec2& p : c.given)
            given.push_back(Button(p.x, p.y));
        tool.ChooseButtons(given);
        std::vector<ButtonHead*> expected;
        for (int i : c.order)
            expected.push_back(given[static_cast<size_t>(i)]);
        EXPECT_EQ(tool.GetChosenButtons(), expected);
    }
}

// The row of buttons is laid onto the row of buttonholes that starts at the
// clicked one: the second hole at the buttons' spacing (±20 %) on the same
// pattern, towards the second button; each further button at its distance
// from the first, within 0.3 spacings, and only on a hole not taken yet.
TEST_F(AvatarWindowLockActionTest, ARowOfButtonsFindsTheRowOfButtonholesFromTheClickedOne)
{
    // Three buttons 20 mm apart, two buttonholes so spaced: the third
    // button finds none. A hole on the other pattern at the right place is
    // no candidate.
    {
        ButtonHole* first = Hole(20, 150);
        Hole(40, 150, 1);
        ButtonHole* second = Hole(40, 150);
        tool.ChooseButtons({Button(20, 100), Button(40, 100), Button(60, 100)});
        tool.SetHover(first);
        std::vector<ButtonHole*> matched;
        tool.MatchButtonHoles(matched);
        EXPECT_EQ(matched, (std::vector<ButtonHole*>{first, second, nullptr}));
    }
    // Candidates at the same distance on both sides of the clicked hole:
    // the one in the direction from the first button to the second wins,
    // though it comes later in the garment's order.
    {
        Hole(110, 60);
        ButtonHole* clicked = Hole(130, 60);
        ButtonHole* right = Hole(150, 60);
        tool.ChooseButtons({Button(140, 100), Button(120, 100)});
        tool.SetHover(clicked);
        std::vector<ButtonHole*> matched;
        tool.MatchButtonHoles(matched);
        EXPECT_EQ(matched, (std::vector<ButtonHole*>{clicked, right}));

        Hole(170, 70);
        ButtonHole* start = Hole(170, 50);
        ButtonHole* below = Hole(170, 30);
        tool.ChooseButtons({Button(190, 120), Button(190, 100)});
        tool.SetHover(start);
        tool.MatchButtonHoles(matched);
        EXPECT_EQ(matched, (std::vector<ButtonHole*>{start, below})) << "a vertical row runs down";
    }
    // The third button's place (22 mm from the first) is nearest the hole
    // the second button took; the free hole at 3 mm from it comes later in
    // the garment's order and is not searched for.
    {
        ButtonHole* clicked = Hole(100, 180);
        ButtonHole* taken = Hole(120, 180);
        Hole(125, 180);
        tool.ChooseButtons({Button(20, 180), Button(40, 180), Button(42, 180)});
        tool.SetHover(clicked);
        std::vector<ButtonHole*> matched;
        tool.MatchButtonHoles(matched);
        EXPECT_EQ(matched, (std::vector<ButtonHole*>{clicked, taken, nullptr}));
    }
    // Without a buttonhole under the mouse nothing is matched.
    tool.SetHover(nullptr);
    std::vector<ButtonHole*> matched;
    tool.MatchButtonHoles(matched);
    EXPECT_EQ(matched, (std::vector<ButtonHole*>(3, nullptr)));
}

// A click on a free button chooses it and arms the tool; a click on a
// buttonhole then fastens it, as one step that undo takes back and redo
// makes again. A click on empty space while armed drops the choice.
TEST_F(AvatarWindowLockActionTest, AFreeButtonThenAButtonholeFastenAsOneStep)
{
    ButtonHead* button = Button(50, 50);
    ButtonHole* hole = Hole(100, 100);
    const int steps = Steps();

    ClickOn(button);
    EXPECT_TRUE(tool.IsArmed());
    EXPECT_EQ(tool.GetChosenButtons(), std::vector<ButtonHead*>{button});
    EXPECT_TRUE(tool.AcceptsButtonHole(hole));
    ClickOn(nullptr);
    EXPECT_FALSE(tool.IsArmed());
    EXPECT_TRUE(tool.GetChosenButtons().empty());
    EXPECT_FALSE(tool.AcceptsButtonHole(hole)) << "an open hole with nothing chosen";
    EXPECT_EQ(Steps(), steps);

    ClickOn(button);
    ClickOn(hole);
    EXPECT_FALSE(tool.IsArmed());
    EXPECT_TRUE(tool.GetChosenButtons().empty());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(editor().FindButtonHoleOfHead(button), hole);
    EXPECT_TRUE(button->IsClosed());
    EXPECT_TRUE(hole->IsClosed());

    editor().Undo();
    EXPECT_EQ(editor().FindButtonHoleOfHead(button), nullptr);
    EXPECT_FALSE(button->IsClosed());
    EXPECT_FALSE(hole->IsClosed());
    editor().Redo();
    EXPECT_EQ(editor().FindButtonHeadOfHole(hole), button);
    EXPECT_TRUE(hole->IsClosed());
}

// Fastening a button into a buttonhole that holds another releases the
// other in the same step; undoing the step puts the first fastening back.
TEST_F(AvatarWindowLockActionTest, AButtonholeHoldingAnotherButtonLetsItGoInTheSameStep)
{
    ButtonHead* first = Button(50, 50);
    ButtonHead* second = Button(150, 50);
    ButtonHole* hole = Hole(100, 100);
    ClickOn(first);
    ClickOn(hole);
    ASSERT_EQ(editor().FindButtonHoleOfHead(first), hole);
    const int steps = Steps();

    ClickOn(second);
    ClickOn(hole);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(editor().FindButtonHeadOfHole(hole), second);
    EXPECT_EQ(editor().FindButtonHoleOfHead(first), nullptr);
    EXPECT_FALSE(first->IsClosed());
    EXPECT_TRUE(second->IsClosed());
    EXPECT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 1u);

    editor().Undo();
    EXPECT_EQ(editor().FindButtonHeadOfHole(hole), first);
    EXPECT_EQ(editor().FindButtonHoleOfHead(second), nullptr);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_FALSE(second->IsClosed());
}

// With nothing chosen, a click on a fastened buttonhole (or on a fastened
// button) releases that button in one step and leaves the user's selection
// as it was; undo fastens it again and gives the selection back.
TEST_F(AvatarWindowLockActionTest, AClickOnAFastenedButtonholeOrButtonReleasesIt)
{
    ButtonHead* button = Button(50, 50);
    ButtonHole* hole = Hole(100, 100);
    ClickOn(button);
    ClickOn(hole);
    ASSERT_TRUE(button->IsClosed());
    patterns[1]->Select();
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    ASSERT_FALSE(selection.empty());

    for (ButtonBase* clicked : std::vector<ButtonBase*>{hole, button}) {
        SCOPED_TRACE(clicked == hole ? "the buttonhole" : "the button");
        const int steps = Steps();
        EXPECT_TRUE(tool.AcceptsButtonHole(hole));
        ClickOn(clicked);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(editor().FindButtonHoleOfHead(button), nullptr);
        EXPECT_FALSE(button->IsClosed());
        EXPECT_FALSE(hole->IsClosed());
        EXPECT_FALSE(tool.IsArmed());
        EXPECT_TRUE(tool.GetChosenButtons().empty());
        std::vector<SelectedElement> after;
        Library::GetInstance()->CollectSelectedElements(after);
        EXPECT_TRUE(AvatarWindowAction::IsSameSelection(after, selection));
        EXPECT_FALSE(button->IsSelected());

        editor().Undo();
        EXPECT_EQ(editor().FindButtonHoleOfHead(button), hole);
        EXPECT_TRUE(button->IsClosed());
        after.clear();
        Library::GetInstance()->CollectSelectedElements(after);
        EXPECT_TRUE(AvatarWindowAction::IsSameSelection(after, selection));
    }
}

// Two chosen buttons laid onto a row of two buttonholes in one step; the
// buttons the row's holes held go, the chosen buttons' own fastenings too.
TEST_F(AvatarWindowLockActionTest, ARowChosenAtOnceIsFastenedTogether)
{
    ButtonHead* a = Button(20, 50);
    ButtonHead* b = Button(40, 50);
    ButtonHead* held = Button(150, 150);
    ButtonHole* h0 = Hole(100, 100);
    ButtonHole* h1 = Hole(120, 100);
    ButtonHole* elsewhere = Hole(60, 160);
    ClickOn(held);
    ClickOn(h1);
    ClickOn(a);
    ClickOn(elsewhere);
    ASSERT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 2u);
    const int steps = Steps();

    tool.ChooseButtons({b, a});
    tool.SetHover(nullptr);
    tool.ApplyClick();
    ASSERT_FALSE(tool.IsArmed()) << "a fastened button among the chosen is released, not armed";
    EXPECT_EQ(editor().FindButtonHoleOfHead(a), nullptr);
    EXPECT_EQ(Steps(), steps + 1);

    tool.ChooseButtons({b, a});
    ClickOn(nullptr);
    ASSERT_TRUE(tool.IsArmed());
    ClickOn(h0);
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(editor().FindButtonHoleOfHead(a), h0);
    EXPECT_EQ(editor().FindButtonHoleOfHead(b), h1);
    EXPECT_EQ(editor().FindButtonHoleOfHead(held), nullptr);
    EXPECT_FALSE(held->IsClosed());
    EXPECT_FALSE(elsewhere->IsClosed());
    editor().Undo();
    EXPECT_EQ(editor().FindButtonHoleOfHead(held), h1);
    EXPECT_EQ(editor().FindButtonHoleOfHead(a), nullptr);
}
