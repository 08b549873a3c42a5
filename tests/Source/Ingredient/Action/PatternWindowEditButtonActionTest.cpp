// The 2D button tool on the pattern editor, without a window: one pixel is
// one millimetre (the fake 2D view's camera); the 3D tools it drives are made
// over a windowless 3D view and handed to it directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QKeyEvent>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/AvatarWindowToolTest.h"
#include "support/BoxButtonStyle.h"
#include "support/Fake2DWindow.h"
#include "support/PatternPoint.h"
#include "support/RecordingMainFrame.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using ::testing::UnorderedElementsAre;

namespace {

// The tool with the 3D tool it drives handed in.
class ButtonTool : public PatternWindowEditButtonAction {
public:
    ButtonTool(Camera* camera, int16_t mode, AvatarWindowAction* tool3D)
        : PatternWindowEditButtonAction(camera, mode)
        , tool3D(tool3D)
    {
    }
    AvatarWindowAction* tool3D;

protected:
    AvatarWindowAction* Get3DTool() const override { return tool3D; }
};

// A 100 mm square pattern of the garment with two straight internal lines
// crossing at (50, 50), on a cloth; the undo stack is the editor's.
class ButtonToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        garment.KeepLibraryUndoStack();
        garment.frame.Set2DWindowHost(&window);
        pattern = new Pattern(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*pattern);
        // Points are found on the mesh through its grid.
        static_cast<Mesh2D&>(*pattern).RebuildVoxels();
        pattern->RefreshBounds(true, false);
        editor().GetPatterns().AddPattern(pattern, nullptr);
        editor().AddChild(pattern);
        AddInternalLine(vec2(10, 50), vec2(90, 50));
        AddInternalLine(vec2(50, 10), vec2(50, 90));
        RenewCloth();
        headStyle = QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 10.0f);
        holeStyle = std::make_unique<ButtonHoleStyle>();
        holeStyle->SetPrintSize(vec2(12.0f, 4.0f));
        editTool = std::make_unique<AvatarWindowEditButtonAction>(view.GetCurrentCamera(), view.GetSimulationRoot(), 1);
        lockTool = std::make_unique<AvatarWindowLockAction>(view.GetCurrentCamera(), view.GetSimulationRoot());
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->ClearSelection();
        library->SetHeldKeyBits(0);
        library->SetHeldMouseButtons(0);
        editor().ClearCopyBuffer();
        editTool.reset();
        lockTool.reset();
        library->SetClothController(nullptr);
        library->SetUndoStackHolder(nullptr);
        cloth.reset();
        editor().Reset();
        garment.ClearGarment();
    }

    PatternEditor& editor() { return garment.editor; }

    // The Library's cloth over the pattern. A fastening synchronises the
    // garment, which takes the Library's cloth away (without deleting it):
    // it is handed back.
    void RenewCloth()
    {
        if (!cloth) {
            ClothItems items;
            items.GetPatterns().push_back(pattern);
            cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        }
        Library::GetInstance()->SetClothController(cloth.get());
    }
    Shape2D* AddInternalLine(const vec2& a, const vec2& b, bool hole = false)
    {
        auto* line = new Shape2D(std::vector<vec2>{a, b}, pattern, false, hole, false);
        pattern->listInnerShape.push_back(line);
        pattern->listInnerShapeOwned.push_back(line);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        pattern->AddChild(line);
        return line;
    }
    ButtonHead* AddButton(const vec2& at)
    {
        auto* head = new ButtonHead(headStyle.get(), {QuilvanixTest::PointOn(*pattern, at)}, {0});
        editor().GetPatterns().AddPattern(head, nullptr);
        editor().AddChild(head);
        return head;
    }
    ButtonHole* AddHole(const vec2& at)
    {
        auto* hole = new ButtonHole(holeStyle.get(), {QuilvanixTest::PointOn(*pattern, at)}, {0}, at);
        hole->SetOwningPattern(pattern);
        hole->SetSize(12.0f, 4.0f);
        pattern->listPrintTexture.push_back(hole);
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->AddChild(hole);
        return hole;
    }
    ButtonArbiter* Fasten(ButtonHead* head, ButtonHole* hole)
    {
        auto* arbiter = new ButtonArbiter(head, hole);
        editor().GetKindItems<ButtonArbiter>().push_back(arbiter);
        return arbiter;
    }
    std::unique_ptr<ButtonTool> Tool(int16_t mode, AvatarWindowAction* tool3D)
    {
        return std::make_unique<ButtonTool>(window.GetActive2DCamera(), mode, tool3D);
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    QuilvanixTest::TimerFlagView view;
    Pattern* pattern = nullptr;
    std::unique_ptr<ClothController> cloth;
    std::unique_ptr<ButtonHeadStyle> headStyle;
    std::unique_ptr<ButtonHoleStyle> holeStyle;
    std::unique_ptr<AvatarWindowEditButtonAction> editTool;
    std::unique_ptr<AvatarWindowLockAction> lockTool;
};

} // namespace

// The factory makes the tool for each of the five button modes, in its mode.
TEST_F(ButtonToolTest, TheFiveButtonModesMakeTheTool)
{
    PatternWindowModeToolFactory::Clear();
    PatternWindowEditButtonAction::Register();
    for (int16_t mode : {EditModeCreateButton, EditModeCreateButtonHole, EditModeEditButton, EditModeButtonLock}) {
        std::unique_ptr<PatternWindowAction> tool = PatternWindowModeToolFactory::Create(mode, &editor());
        ASSERT_NE(dynamic_cast<PatternWindowEditButtonAction*>(tool.get()), nullptr) << mode;
        EXPECT_EQ(tool->GetMode(), mode);
    }
    EXPECT_TRUE(PatternWindowModeToolFactory::HasTool(EditModePlaceButtons));
    PatternWindowModeToolFactory::Clear();
}

// A point within 0.55 mm of the crossing of two straight internal lines goes
// onto it; a farther one, a crossing of a closed or curved inner shape and a
// line of more than two points do not count; of two crossings in reach the
// first pair's wins.
TEST_F(ButtonToolTest, APointNearTheCrossingOfTwoStraightInternalLinesGoesOntoIt)
{
    struct Case {
        vec2 point;
        bool snaps;
    };
    for (const Case& c :
         {Case{vec2(50.3f, 50.2f), true}, Case{vec2(50.0f, 50.54f), true}, Case{vec2(50.4f, 50.4f), false},
          Case{vec2(51.0f, 50.0f), false}, Case{vec2(20.0f, 20.0f), false}}) {
        vec2 crossing(-1.0f, -1.0f);
        EXPECT_EQ(PatternWindowEditButtonAction::FindInternalLineCrossing(*pattern, c.point, crossing), c.snaps)
            << c.point.x << ", " << c.point.y;
        if (c.snaps) {
            EXPECT_NEAR(crossing.x, 50.0f, 1e-4f);
            EXPECT_NEAR(crossing.y, 50.0f, 1e-4f);
        }
    }

    // A closed triangle and a three-point polyline through (30, 30) cross
    // the lines there, a hole line as well: none of them is a straight
    // internal line.
    auto* closed =
        new Shape2D(std::vector<vec2>{vec2(30, 20), vec2(30, 40), vec2(40, 40)}, pattern, true, false, false);
    pattern->listInnerShape.push_back(closed);
    pattern->listInnerShapeOwned.push_back(closed);
    pattern->AddChild(closed);
    auto* bent = new Shape2D(std::vector<vec2>{vec2(20, 30), vec2(40, 30), vec2(40, 35)}, pattern, false, false, false);
    pattern->listInnerShape.push_back(bent);
    pattern->listInnerShapeOwned.push_back(bent);
    pattern->AddChild(bent);
    vec2 crossing;
    EXPECT_FALSE(PatternWindowEditButtonAction::FindInternalLineCrossing(*pattern, vec2(30.0f, 30.0f), crossing));

    // A third straight line at x = 50.3: the point reaches both crossings;
    // the horizontal line's pair with the first vertical one comes first.
    AddInternalLine(vec2(50.3f, 10.0f), vec2(50.3f, 90.0f));
    ASSERT_TRUE(PatternWindowEditButtonAction::FindInternalLineCrossing(*pattern, vec2(50.2f, 50.0f), crossing));
    EXPECT_NEAR(crossing.x, 50.0f, 1e-4f);
}

// The placement point: snapped onto the crossing through the tool; off the
// patterns the pointer itself; without the 3D button tool (0, 0).
TEST_F(ButtonToolTest, ThePlacementPointSnapsOnAPatternAndNeedsThe3DTool)
{
    auto tool = Tool(EditModeCreateButton, editTool.get());
    const vec2 near = tool->ResolvePlacementPoint(vec2(50.3f, 50.2f));
    EXPECT_NEAR(near.x, 50.0f, 1e-4f);
    EXPECT_NEAR(near.y, 50.0f, 1e-4f);
    const vec2 off = tool->ResolvePlacementPoint(vec2(150.0f, 150.0f));
    EXPECT_EQ(off.x, 150.0f);
    EXPECT_EQ(off.y, 150.0f);

    auto without = Tool(EditModeCreateButton, lockTool.get());
    const vec2 none = without->ResolvePlacementPoint(vec2(50.3f, 50.2f));
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

// With Shift the point goes onto the nearest of the 0, 45, 90 and 135
// degree guides through the current button's anchor, and the guide lines
// are drawn; releasing Shift takes them away.
TEST_F(ButtonToolTest, ShiftHoldsThePointOnTheAngleGuidesOfTheAnchor)
{
    ButtonHead* button = AddButton(vec2(50.0f, 50.0f));
    ASSERT_TRUE(button->IsAnchoredOnLine());
    editTool->SetCurrentItem(ButtonItem(button, 0));
    auto tool = Tool(EditModeEditButton, editTool.get());
    Library::GetInstance()->SetHeldKeyBits(static_cast<int>(PatternWindowAction::kShiftHeld));
    struct Case {
        vec2 pointer;
        vec2 placed;
    };
    for (const Case& c :
         {Case{vec2(80, 52), vec2(80, 50)}, Case{vec2(52, 80), vec2(50, 80)}, Case{vec2(70, 69), vec2(69.5f, 69.5f)},
          Case{vec2(30, 71), vec2(29.5f, 70.5f)}, Case{vec2(20, 49), vec2(20, 50)}}) {
        const vec2 placed = tool->ResolvePlacementPoint(c.pointer);
        EXPECT_NEAR(placed.x, c.placed.x, 1e-3f) << c.pointer.x << ", " << c.pointer.y;
        EXPECT_NEAR(placed.y, c.placed.y, 1e-3f) << c.pointer.x << ", " << c.pointer.y;
    }
    EXPECT_EQ(editor().GetGuidePoints().size(), 8u);

    Library::GetInstance()->SetHeldKeyBits(0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    int cursor = 0;
    tool->KeyRelease(&release, cursor);
    EXPECT_TRUE(editor().GetGuidePoints().empty());
}

// A link is found near its segment only with the foot strictly between its
// two ends; of two links in reach the last one.
TEST_F(ButtonToolTest, ALinkIsFoundOnlyBetweenItsEnds)
{
    ButtonHead* head = AddButton(vec2(20.0f, 30.0f));
    ButtonHole* hole = AddHole(vec2(80.0f, 30.0f));
    ButtonArbiter* link = Fasten(head, hole);
    const std::vector<ButtonArbiter*> links{link};
    struct Case {
        vec2 point;
        bool found;
    };
    for (const Case& c :
         {Case{vec2(50, 33), true}, Case{vec2(79, 25), true}, Case{vec2(50, 36.5f), false}, Case{vec2(15, 30), false},
          Case{vec2(20, 32), false}, Case{vec2(80, 29), false}, Case{vec2(85, 30), false}}) {
        EXPECT_EQ(PatternWindowEditButtonAction::FindArbiterNear(links, c.point, 6.0f) == link, c.found)
            << c.point.x << ", " << c.point.y;
    }
    ButtonHead* other = AddButton(vec2(20.0f, 34.0f));
    ButtonHole* otherHole = AddHole(vec2(80.0f, 34.0f));
    ButtonArbiter* second = Fasten(other, otherHole);
    EXPECT_EQ(PatternWindowEditButtonAction::FindArbiterNear({link, second}, vec2(50, 32), 6.0f), second);
}

// In mode 48 a pointer over a button hovers the button, not the link
// through it; between the ends the link is hovered; a free buttonhole is not
// hovered while no button is chosen.
TEST_F(ButtonToolTest, TheLockModeHoversAnItemBeforeALink)
{
    ButtonHead* head = AddButton(vec2(20.0f, 30.0f));
    ButtonHole* hole = AddHole(vec2(80.0f, 30.0f));
    ButtonArbiter* link = Fasten(head, hole);
    ButtonHole* free = AddHole(vec2(50.0f, 80.0f));
    auto tool = Tool(EditModeButtonLock, lockTool.get());

    tool->PickArbiter(vec2(21.0f, 31.0f));
    EXPECT_EQ(tool->GetHoveredItem(), ButtonItem(head, 0));
    EXPECT_EQ(lockTool->GetHover(), static_cast<ButtonBase*>(head));
    EXPECT_EQ(tool->GetHoveredArbiter(), nullptr);

    tool->PickArbiter(vec2(50.0f, 32.0f));
    EXPECT_FALSE(tool->GetHoveredItem().IsValid());
    EXPECT_EQ(lockTool->GetHover(), nullptr);
    EXPECT_EQ(tool->GetHoveredArbiter(), link);

    tool->PickArbiter(vec2(50.0f, 80.0f));
    EXPECT_EQ(tool->GetHoveredItem(), ButtonItem(free, 0));
    EXPECT_EQ(lockTool->GetHover(), lockTool->AcceptsButtonHole(free) ? static_cast<ButtonBase*>(free) : nullptr);
    EXPECT_EQ(tool->GetHoveredArbiter(), nullptr);
}

// The band of mode 48 chooses the buttons inside it, edges included, and
// the buttons fastened to the buttonholes inside it, each once; a free
// buttonhole brings nothing. The band closes and no link stays hovered.
TEST_F(ButtonToolTest, TheLockBandChoosesTheButtonsInsideAndThoseOfItsButtonholes)
{
    ButtonHead* inside = AddButton(vec2(20.0f, 20.0f));
    ButtonHead* onEdge = AddButton(vec2(40.0f, 40.0f));
    ButtonHead* outside = AddButton(vec2(80.0f, 80.0f));
    ButtonHead* throughHole = AddButton(vec2(90.0f, 90.0f));
    ButtonHole* hole = AddHole(vec2(60.0f, 25.0f));
    ButtonHole* twice = AddHole(vec2(30.0f, 30.0f));
    AddHole(vec2(50.0f, 30.0f));
    Fasten(throughHole, hole);
    Fasten(inside, twice);
    (void)outside;
    auto tool = Tool(EditModeButtonLock, lockTool.get());
    editor().StartRubberBand(vec2(70.0f, 40.0f));
    editor().SetRubberBandEnd(vec2(10.0f, 10.0f));
    ASSERT_TRUE(editor().IsRubberBandActive());

    tool->SelectBoxButtons();
    EXPECT_THAT(lockTool->GetChosenButtons(), UnorderedElementsAre(inside, onEdge, throughHole));
    EXPECT_FALSE(editor().IsRubberBandActive());
    EXPECT_EQ(lockTool->GetHover(), nullptr);
    EXPECT_EQ(tool->GetHoveredArbiter(), nullptr);
}

// Mode 48 by clicks in the 2D window: a click on a free button chooses it,
// a click on a buttonhole fastens it there as one step; a band over two
// buttons chooses both, and a click on the link then releases its button.
TEST_F(ButtonToolTest, ClicksOfTheLockModeFastenAButtonAndAClickOnItsLinkReleasesIt)
{
    ButtonHead* head = AddButton(vec2(20.0f, 30.0f));
    ButtonHole* hole = AddHole(vec2(80.0f, 30.0f));
    auto tool = Tool(EditModeButtonLock, lockTool.get());
    const auto click = [&](const vec2& at) {
        int cursor = 0;
        bool redraw3D = false;
        tool->MouseMove(at, false, 0, cursor, nullptr, redraw3D);
        tool->MousePress(at, false, 0, cursor);
        tool->MouseRelease(at, vec2(0.0f, 0.0f));
    };
    const int64_t steps = editor().GetUndoRecordCount();
    click(vec2(20.0f, 31.0f));
    EXPECT_EQ(lockTool->GetChosenButtons(), std::vector<ButtonHead*>{head});
    EXPECT_TRUE(lockTool->IsArmed());
    click(vec2(80.0f, 30.0f));
    EXPECT_EQ(editor().FindButtonHoleOfHead(head), hole);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(head->IsClosed());

    RenewCloth();
    click(vec2(50.0f, 32.0f));
    EXPECT_EQ(editor().FindButtonHoleOfHead(head), nullptr) << "the click on the link did not release the button";
}

// The nudge commit of the 2D window moves the selected button by the 3D
// tool's drag offset as one step and ends the drag; a nudge off the pattern
// is refused and leaves no step.
TEST_F(ButtonToolTest, CommitNudgeMovesTheSelectionAsOneStepOrNothing)
{
    ButtonHead* button = AddButton(vec2(30.0f, 40.0f));
    auto tool = Tool(EditModeEditButton, editTool.get());
    editTool->SelectAt(vec2(30.0f, 40.0f), false, nullptr);
    ASSERT_EQ(editTool->GetCurrentItem(), ButtonItem(button, 0));
    ASSERT_FALSE(editTool->GetCopies().empty());
    const int64_t steps = editor().GetUndoRecordCount();

    editTool->UpdateCopies(vec2(40.0f, 40.0f), false);
    tool->CommitNudge();
    vec2 at = static_cast<ButtonBase*>(button)->GetAnchorPosition2D();
    EXPECT_NEAR(at.x, 40.0f, 1e-3f);
    EXPECT_NEAR(at.y, 40.0f, 1e-3f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(editTool->GetCopies().empty()) << "the drag did not end";
    EXPECT_FALSE(editTool->GetCurrentItem().IsValid());

    editTool->SelectAt(vec2(40.0f, 40.0f), false, nullptr);
    const int64_t selected = editor().GetUndoRecordCount();
    editTool->UpdateCopies(vec2(140.0f, 40.0f), false);
    tool->CommitNudge();
    at = static_cast<ButtonBase*>(button)->GetAnchorPosition2D();
    EXPECT_NEAR(at.x, 40.0f, 1e-3f) << "a nudge off the pattern moved the button";
    EXPECT_EQ(editor().GetUndoRecordCount(), selected);
}

// After a move, the selected sewing layers of a button whose main anchor is
// not selected follow the drag offset, as one "Edit Button" step; the main
// anchor stays and the copies go.
TEST_F(ButtonToolTest, SelectedLayerAnchorsFollowTheDragOffset)
{
    auto* button = new ButtonHead(
        headStyle.get(),
        {QuilvanixTest::PointOn(*pattern, vec2(30.0f, 40.0f)), QuilvanixTest::PointOn(*pattern, vec2(30.0f, 60.0f))},
        {0, 0});
    editor().GetPatterns().AddPattern(button, nullptr);
    editor().AddChild(button);
    ASSERT_EQ(button->GetSewingAreas().size(), 2u);
    button->Select();
    button->GetSewingAreas()[0].selected = false;
    button->GetSewingAreas()[1].selected = true;
    editTool->SetCurrentItem(ButtonItem(button, 1));
    editTool->MakeCopies(vec2(5.0f, -2.0f), 1, false);
    auto tool = Tool(EditModeEditButton, editTool.get());
    const int64_t steps = editor().GetUndoRecordCount();

    tool->UpdateLayerAnchors(nullptr);
    const vec2 main = ButtonBase::MakeAnchorPoint(button->GetSewingAreas()[0]).GetPosition2D();
    const vec2 layer = ButtonBase::MakeAnchorPoint(button->GetSewingAreas()[1]).GetPosition2D();
    EXPECT_NEAR(main.x, 30.0f, 1e-3f);
    EXPECT_NEAR(main.y, 40.0f, 1e-3f);
    EXPECT_NEAR(layer.x, 35.0f, 1e-3f);
    EXPECT_NEAR(layer.y, 58.0f, 1e-3f);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Edit Button"));
    EXPECT_TRUE(editTool->GetCopies().empty());
}

// Mode 64: the tool made for it shows the clipboard's button as a copy,
// which follows the pointer; the release pastes it there as one step and
// finishes the tool.
TEST_F(ButtonToolTest, ThePasteModeToolPastesTheCopyWhereItIsReleased)
{
    ButtonHead* button = AddButton(vec2(30.0f, 40.0f));
    button->Select();
    button->GetSewingAreas()[0].selected = true;
    editor().CopySelection(false);
    ASSERT_EQ(editor().GetCopiedButtonItems().size(), 1u);
    // The 3D view's button tool, as the paste commands find it.
    AvatarWindowToolFactory::InstallInView3D();
    garment.frame.Set3DView(&view);
    view.SetEditMode(Tool3DEditButton, true);
    auto* viewTool = dynamic_cast<AvatarWindowEditButtonAction*>(view.GetCameraAction());
    ASSERT_NE(viewTool, nullptr);
    window.SetMode(EditModePlaceButtons);
    auto tool = std::make_unique<PatternWindowEditButtonAction>(window.GetActive2DCamera(), EditModePlaceButtons);
    EXPECT_EQ(viewTool->GetCopies().size(), 1u) << "the tool shows no copy of the clipboard";
    int cursor = 0;
    bool redraw3D = false;
    tool->MouseMove(vec2(60.0f, 70.0f), false, 0, cursor, nullptr, redraw3D);
    ASSERT_EQ(viewTool->GetCopies().size(), 1u);
    const int64_t steps = editor().GetUndoRecordCount();

    tool->MouseRelease(vec2(60.0f, 70.0f), vec2(0.0f, 0.0f));
    EXPECT_TRUE(tool->IsFinished());
    std::vector<ButtonHead*> buttons;
    editor().CollectButtons(buttons, 0);
    ASSERT_EQ(buttons.size(), 2u);
    const vec2 pasted = static_cast<ButtonBase*>(buttons.back())->GetAnchorPosition2D();
    EXPECT_NEAR(pasted.x, 60.0f, 1e-3f);
    EXPECT_NEAR(pasted.y, 70.0f, 1e-3f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    garment.frame.Set3DView(nullptr);
    View3DBase::SetToolFactory(nullptr);
}

namespace {

// A main frame whose move dialog answers with a fixed offset.
class TranslatingFrame : public RecordingMainFrame {
public:
    bool ShowTranslateDialog(float& x, float& y) override
    {
        ++asked;
        x = offset.x;
        y = offset.y;
        return accept;
    }
    vec2 offset{0.0f, 0.0f};
    bool accept = true;
    int asked = 0;
};

} // namespace

// A popup-input click in mode 45 creates the button on release and asks for
// an exact offset: the creation and the move are one step. Cancelled, the
// dialog leaves neither button nor step.
TEST_F(ButtonToolTest, APopupClickCreatesOnReleaseAndItsMoveIsTheSameStep)
{
    ASSERT_TRUE(QuilvanixTest::UseRegularMouseNavigation());
    Library* library = Library::GetInstance();
    {
        TranslatingFrame frame;
        frame.Set2DWindowHost(&window);
        frame.offset = vec2(10.0f, 5.0f);
        library->SetCurrent3DTool(Tool3DCreateButton);
        library->SetCurrentButtonHeadStyle(headStyle.get());
        library->SetHeldMouseButtons(Qt::RightButton);
        ASSERT_TRUE(IsPopupMenuInput());
        auto tool = Tool(EditModeCreateButton, editTool.get());
        const int64_t steps = editor().GetUndoRecordCount();
        int cursor = 0;

        tool->MousePress(vec2(20.0f, 60.0f), false, 0, cursor);
        EXPECT_TRUE(tool->IsCreateOnRelease());
        std::vector<ButtonHead*> buttons;
        editor().CollectButtons(buttons, 0);
        EXPECT_TRUE(buttons.empty()) << "the popup press created at once";
        tool->MouseRelease(vec2(20.0f, 60.0f), vec2(0.0f, 0.0f));
        EXPECT_EQ(frame.asked, 1);
        editor().CollectButtons(buttons, 0);
        ASSERT_EQ(buttons.size(), 1u);
        const vec2 at = static_cast<ButtonBase*>(buttons.front())->GetAnchorPosition2D();
        EXPECT_NEAR(at.x, 30.0f, 1e-3f);
        EXPECT_NEAR(at.y, 65.0f, 1e-3f);
        EXPECT_EQ(frame.asked, 1);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_TRUE(tool->IsFinished());
        EXPECT_FALSE(tool->IsCreateOnRelease());

        frame.accept = false;
        tool->MousePress(vec2(70.0f, 80.0f), false, 0, cursor);
        tool->MouseRelease(vec2(70.0f, 80.0f), vec2(0.0f, 0.0f));
        buttons.clear();
        editor().CollectButtons(buttons, 0);
        EXPECT_EQ(buttons.size(), 1u) << "a cancelled move kept its button";
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    }
    library->SetCurrentButtonHeadStyle(nullptr);
    library->SetMainFrame(&garment.frame);
}
