// The 3D button tool on a small garment: squares of the document's pattern
// editor draped flat under a camera, buttons of a box style. Clicks go
// through the 3D view's mouse handlers; the placement operations are called
// as the 2D button tool and the dialogs call them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/AvatarWindowToolTest.h"
#include "support/BoxButtonStyle.h"
#include "support/Fake2DWindow.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

constexpr float kNear = 1e-3f;

class EditButtonToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QuilvanixTest::UseRegularMouseNavigation());
        QuilvanixTest::AddTestFabric();
        InstallButtonPlacement();
        AvatarWindowToolFactory::InstallInView3D();
        garment.frame.Set2DWindowHost(&window);
        garment.frame.Set3DView(&view);
        Library* library = Library::GetInstance();
        library->SetCurrent3DTool(0);
        library->ClearSelection();
        headStyle = QuilvanixTest::MakeBoxButtonStyle();
        library->SetCurrentButtonHeadStyle(headStyle.get());
        library->SetCurrentButtonHoleStyle(&holeStyle);
        camera = view.GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->SetViewportSize(0, 0, 800, 600);
        LookFrom(1000.0f);
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        view.GetSimulationRoot()->DetachSceneObjects();
        view.SetEditMode(0, true);
        library->ClearSelection();
        library->SetClothController(nullptr);
        cloth.reset();
        View3DBase::SetToolFactory(nullptr);
        editor().GetCopiedButtonItems().clear();
        editor().GetCopiedButtonPositions().clear();
        editor().GetCopiedButtonMatrices().clear();
        editor().GetCopiedButtonPairs().clear();
        garment.ClearGarment();
        library->SetCurrentButtonHeadStyle(nullptr);
        library->SetCurrentButtonHoleStyle(nullptr);
        garment.frame.Set3DView(nullptr);
        garment.frame.Set2DWindowHost(nullptr);
    }

    PatternEditor& editor() { return garment.editor; }

    void LookFrom(float z) { camera->LookAt(vec3(50, 50, z), vec3(50, 50, 0), vec3(0, 1, 0)); }

    // The square laid out at x in 2D and draped flat at (x3D, z).
    Pattern* Square(float x, float x3D = 0.0f, float z = 0.0f)
    {
        Pattern* pattern = QuilvanixTest::SquareAt(x3D, z).release();
        pattern->TranslateByWorldOffset(vec2(x, 0.0f));
        pattern->RefreshBounds(true, false);
        // The 2D mesh lies in the pattern window's coordinates.
        static_cast<Mesh2D&>(*pattern) =
            Mesh2D({vec2(x, 0), vec2(x + 100, 0), vec2(x + 100, 100), vec2(x, 100)}, {0, 1, 2, 0, 2, 3});
        pattern->RebuildVoxels();
        editor().GetPatterns().AddPattern(pattern, nullptr);
        editor().AddChild(pattern);
        return pattern;
    }

    // A button of the head style at the pattern's point, added to the
    // clipboard with its position and an unturned matrix.
    void CopyButtonAt(Pattern* pattern, const vec2& at)
    {
        editor().GetCopiedButtonItems().push_back(std::make_unique<ButtonHead>(
            headStyle.get(), std::vector<ParametricPoint>{PointAt(pattern, at)}, std::vector<int>{0}));
        editor().GetCopiedButtonPositions().push_back(at);
        editor().GetCopiedButtonMatrices().push_back(Mat3Identity());
    }

    // The cloth of the editor's garment, drawn, and the tool of the mode.
    void Drape(int mode)
    {
        cloth = std::make_unique<ClothController>(editor(), std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Library::GetInstance()->SetClothController(cloth.get());
        for (Shape2D* shape : editor().GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (pattern == nullptr || pattern->IsCurvedPattern())
                continue;
            MatShape* render = cloth->BuildPatternShape(pattern);
            ASSERT_NE(render, nullptr);
            view.GetSimulationRoot()->AddSceneObject(render);
        }
        view.SetEditMode(mode, true);
        Library::GetInstance()->SetCurrent3DTool(mode);
        tool = dynamic_cast<AvatarWindowEditButtonAction*>(view.GetCameraAction());
        ASSERT_NE(tool, nullptr);
    }

    static ParametricPoint PointAt(Pattern* pattern, const vec2& world)
    {
        ParametricPoint point;
        point.SetPattern(pattern);
        point.SetLocalPosition(Map(pattern->GetInverseWorldMatrix(), world));
        point.Relocate();
        return point;
    }
    static vec2 Map(const mat3& m, const vec2& p)
    {
        return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
    }

    // A button of the garment at the 2D point, its anchor selected.
    ButtonHead* Button(Pattern* pattern, const vec2& at, bool selected = true)
    {
        auto* button = new ButtonHead(headStyle.get(), {PointAt(pattern, at)}, {0});
        editor().GetPatterns().AddPattern(button, nullptr);
        editor().AddChild(button);
        if (selected) {
            button->Select();
            button->SelectSewingArea(0);
        }
        return button;
    }
    ButtonHole* Hole(Pattern* pattern, const vec2& at, bool selected = true)
    {
        auto* hole = new ButtonHole(&holeStyle, {PointAt(pattern, at)}, {0}, at);
        hole->SetLocalMatrix(Mat3Multiply(pattern->GetInverseWorldMatrix(), hole->GetWorldMatrix()));
        hole->SetOwningPattern(pattern);
        pattern->listPrintTexture.push_back(hole);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->AddChild(hole);
        if (selected) {
            hole->Select();
            hole->SelectSewingArea(0);
        }
        return hole;
    }

    void Click(const vec3& world)
    {
        const vec2 at = camera->ProjectToWindow(world);
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        view.OnMousePress(QuilvanixTest::LeftAt(x, y, true));
        view.OnMouseRelease(QuilvanixTest::LeftAt(x, y, false));
    }

    void CreateByClick(float cameraZ, int side);

    std::vector<ButtonHead*> Buttons()
    {
        std::vector<ButtonHead*> out;
        editor().CollectButtons(out, 0);
        return out;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    QuilvanixTest::TimerFlagView view;
    Camera* camera = nullptr;
    std::unique_ptr<ButtonHeadStyle> headStyle;
    ButtonHoleStyle holeStyle;
    std::unique_ptr<ClothController> cloth;
    AvatarWindowEditButtonAction* tool = nullptr;
};

} // namespace

// A click in the creation mode makes one button of the current style where
// the cloth was hit, on the side of the cloth the camera sees, in one step; a
// click beside the garment makes nothing.
void EditButtonToolTest::CreateByClick(float cameraZ, int side)
{
    Square(0.0f);
    LookFrom(cameraZ);
    Drape(Tool3DCreateButton);
    Click(vec3(500, 50, 0));
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);

    Click(vec3(30, 60, 0));
    const std::vector<ButtonHead*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(buttons[0]->GetSewingAreas().size(), 1u);
    const ButtonSewingArea& area = buttons[0]->GetSewingAreas()[0];
    EXPECT_EQ(area.attachedSide, side);
    // Within the pixel under the mouse.
    EXPECT_NEAR(area.center.GetPosition2D().x, 30.0f, 1.5f);
    EXPECT_NEAR(area.center.GetPosition2D().y, 60.0f, 1.5f);
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
}

TEST_F(EditButtonToolTest, AClickFromTheFrontCreatesAButtonOnSide0)
{
    CreateByClick(1000.0f, 0);
}

TEST_F(EditButtonToolTest, AClickFromBehindCreatesAButtonOnSide1)
{
    CreateByClick(-1000.0f, 1);
}

// Only a press that arrives inside a simulation step is dropped: between the
// steps of a running simulation a click still creates its button.
TEST_F(EditButtonToolTest, AClickBetweenSimulationStepsCreatesAButton)
{
    Square(0.0f);
    LookFrom(1000.0f);
    Drape(Tool3DCreateButton);
    ASSERT_TRUE(cloth->SetSimulating(true));
    view.SetTimerRunning(true);
    Click(vec3(30, 60, 0));
    EXPECT_EQ(Buttons().size(), 1u);
    view.SetTimerRunning(false);
    cloth->SetSimulating(false);
}

// A move that would take one of the buttons of a pattern onto another
// pattern is refused with the message, though every point lies inside some
// pattern: nothing moves and nothing is recorded.
TEST_F(EditButtonToolTest, AMoveSplittingAPatternsButtonsIsRefused)
{
    Pattern* left = Square(0.0f);
    Square(100.0f, 200.0f);
    ButtonHead* a = Button(left, vec2(20, 50));
    ButtonHead* b = Button(left, vec2(80, 50));
    Drape(Tool3DEditButton);
    tool->SetCurrentItem(ButtonItem(a, 0));
    tool->MakeCopies(vec2(40, 0), 1, true);
    const int messages = QuilvanixTest::Messages().Count();

    EXPECT_FALSE(tool->MoveSelectedByDragOffset(true, nullptr));

    ASSERT_EQ(QuilvanixTest::Messages().Count(), messages + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Cannot be moved. Buttons and Buttonholes must be placed within a Pattern."));
    EXPECT_NEAR(a->GetAnchorPosition2D().x, 20.0f, kNear);
    EXPECT_NEAR(b->GetAnchorPosition2D().x, 80.0f, kNear);
    EXPECT_TRUE((editor().GetUndoRecordCount() == 0));
    EXPECT_TRUE(tool->GetCopies().empty());

    // Within the pattern the same selection moves, as one step.
    tool->MakeCopies(vec2(10, 5), 1, true);
    EXPECT_TRUE(tool->MoveSelectedByDragOffset(true, nullptr));
    EXPECT_NEAR(a->GetAnchorPosition2D().x, 30.0f, kNear);
    EXPECT_NEAR(b->GetAnchorPosition2D().y, 55.0f, kNear);
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
}

// A buttonhole moved onto another pattern leaves the print list of its old
// pattern for that of the new one and stays where it was dropped.
TEST_F(EditButtonToolTest, AButtonholeMovedToAnotherPatternKeepsItsWorldPlace)
{
    Pattern* left = Square(0.0f);
    Pattern* right = Square(100.0f, 200.0f);
    ButtonHole* hole = Hole(left, vec2(50, 50));
    Drape(Tool3DEditButton);
    const mat3 before = hole->GetWorldMatrix();
    tool->SetCurrentItem(ButtonItem(hole, 0));
    tool->MakeCopies(vec2(100, 10), 1, false);

    ASSERT_TRUE(tool->MoveSelectedByDragOffset(false, nullptr));

    EXPECT_TRUE(left->listPrintTexture.empty());
    ASSERT_EQ(right->listPrintTexture.size(), 1u);
    EXPECT_EQ(right->listPrintTexture[0], hole);
    EXPECT_EQ(hole->GetParent(), right);
    EXPECT_EQ(hole->GetSewingAreas()[0].center.GetPattern(), right);
    const mat3 expected = Mat3Multiply(ShapeDetail::Translation(100, 10), before);
    const mat3 after = hole->GetWorldMatrix();
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(after[i], expected[i], kNear) << i;
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);

    // The step puts the hole back on its pattern.
    editor().Undo();
    ASSERT_EQ(left->listPrintTexture.size(), 1u);
    EXPECT_EQ(left->listPrintTexture[0], hole);
    EXPECT_TRUE(right->listPrintTexture.empty());
    EXPECT_EQ(hole->GetParent(), left);
    EXPECT_EQ(hole->GetSewingAreas()[0].center.GetPattern(), left);
}

// In paste mode three clipboard buttons with five repeats make fifteen
// copies, repeat j at j times the offset; the mirror-paste flag mirrors each
// group about the first source's x.
TEST_F(EditButtonToolTest, PasteCopiesRepeatTheClipboardAlongTheOffset)
{
    Pattern* pattern = Square(0.0f);
    Square(100.0f, 200.0f);
    Square(200.0f, 400.0f);
    const std::vector<vec2> sources{vec2(10, 10), vec2(20, 12), vec2(14, 20)};
    for (const vec2& at : sources)
        CopyButtonAt(pattern, at);
    Drape(Tool3DEditButton);
    window.SetMode(EditModePlaceButtons);
    const vec2 offset(15, 4);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        editor().SetPasteFlags(mirrored, false, false);
        tool->MakeCopies(offset, 5, false);
        ASSERT_EQ(tool->GetCopies().size(), 15u);
        for (unsigned j = 1; j <= 5; ++j)
            for (size_t i = 0; i < sources.size(); ++i) {
                vec2 expected = sources[i] + offset * static_cast<float>(j);
                if (mirrored)
                    expected.x += 2.0f * sources[0].x - 2.0f * sources[i].x;
                const ButtonBase* copy = tool->GetCopies()[i + (j - 1) * sources.size()];
                EXPECT_NEAR(copy->GetAnchorPosition2D().x, expected.x, kNear) << j << " " << i;
                EXPECT_NEAR(copy->GetAnchorPosition2D().y, expected.y, kNear) << j << " " << i;
            }
    }
    EXPECT_TRUE(Buttons().empty());
    window.SetMode(EditModeEditButton);
}

// Committing the paste copies adds the buttons and their pairing as one
// "Copy buttons" step, the new items selected; the copies go.
TEST_F(EditButtonToolTest, APasteCommitIsOneCopyButtonsStep)
{
    Pattern* pattern = Square(0.0f);
    auto head = std::make_unique<ButtonHead>(headStyle.get(), std::vector<ParametricPoint>{PointAt(pattern, {10, 10})},
                                             std::vector<int>{0});
    auto hole = std::make_unique<ButtonHole>(&holeStyle, std::vector<ParametricPoint>{PointAt(pattern, {30, 10})},
                                             std::vector<int>{0}, vec2(30, 10));
    editor().GetCopiedButtonItems().push_back(std::move(head));
    editor().GetCopiedButtonItems().push_back(std::move(hole));
    editor().GetCopiedButtonPositions() = {vec2(10, 10), vec2(30, 10)};
    editor().GetCopiedButtonMatrices() = {Mat3Identity(), Mat3Identity()};
    editor().GetCopiedButtonPairs() = {{0, 1}};
    Drape(Tool3DEditButton);
    window.SetMode(EditModePlaceButtons);
    tool->MakeCopies(vec2(20, 30), 2, false);
    ASSERT_EQ(tool->GetCopies().size(), 4u);

    tool->CommitCopies(0, false);

    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Copy buttons"));
    const std::vector<ButtonHead*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(buttons[0]->GetAnchorPosition2D().y, 40.0f, kNear);
    EXPECT_NEAR(buttons[1]->GetAnchorPosition2D().y, 70.0f, kNear);
    EXPECT_EQ(pattern->listPrintTexture.size(), 2u);
    EXPECT_EQ(editor().GetKindItems<ButtonArbiter>().size(), 2u);
    for (ButtonHead* button : buttons)
        EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(tool->GetCopies().empty());
    window.SetMode(EditModeEditButton);
}

// A paste or duplicate whose point lies off every pattern adds nothing and
// shows the paste message.
TEST_F(EditButtonToolTest, APasteOffTheGarmentIsRefused)
{
    Pattern* pattern = Square(0.0f);
    CopyButtonAt(pattern, vec2(10, 10));
    Drape(Tool3DEditButton);
    window.SetMode(EditModePlaceButtons);
    tool->MakeCopies(vec2(500, 0), 1, false);
    ASSERT_EQ(tool->GetCopies().size(), 1u);

    tool->CommitCopies(0, false);

    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE((editor().GetUndoRecordCount() == 0));
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Buttons(s)/Buttonhole(s) cannot be pasted. All Buttonholes must be placed within a "
                             "single Pattern."));
    window.SetMode(EditModeEditButton);
}

// Head-to-hole duplication of a fastened pair puts, on the twin pattern, a
// buttonhole where the button was and a button where the buttonhole was,
// fastened to each other.
TEST_F(EditButtonToolTest, HeadToHoleDuplicationSwapsTheKindsOnTheTwin)
{
    Pattern* left = Square(0.0f);
    Pattern* right = Square(200.0f, 200.0f);
    left->SetPartner(right);
    // Both sides unlinked on every way out: the garment's teardown frees
    // the twins one after the other, and a link left on the second would
    // name the freed first.
    struct Unpair {
        Pattern* a;
        Pattern* b;
        ~Unpair()
        {
            a->SetPartner(nullptr);
            b->SetPartner(nullptr);
        }
    } unpair{left, right};
    ButtonHead* button = Button(left, vec2(30, 50));
    ButtonHole* hole = Hole(left, vec2(70, 50));
    auto* arbiter = new ButtonArbiter(button, hole);
    editor().GetKindItems<ButtonArbiter>().push_back(arbiter);
    button->SetClosed(true);
    hole->SetClosed(true);
    ASSERT_EQ(hole->GetPairedHead(), button);
    Drape(Tool3DEditButton);

    tool->CommitCopies(2, false);

    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    std::vector<ButtonHead*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    ButtonHead* made = buttons[0] == button ? buttons[1] : buttons[0];
    EXPECT_EQ(made->GetSewingAreas()[0].center.GetPattern(), right);
    EXPECT_NEAR(made->GetSewingAreas()[0].center.GetLocalPosition().x, 70.0f, kNear);
    ASSERT_EQ(right->listPrintTexture.size(), 1u);
    auto* madeHole = dynamic_cast<ButtonHole*>(right->listPrintTexture[0]);
    ASSERT_NE(madeHole, nullptr);
    EXPECT_NEAR(madeHole->GetSewingAreas()[0].center.GetLocalPosition().x, 30.0f, kNear);
    const std::vector<ButtonArbiter*>& arbiters = editor().GetKindItems<ButtonArbiter>();
    ASSERT_EQ(arbiters.size(), 2u);
    EXPECT_EQ(arbiters[1]->GetHead(), made);
    EXPECT_EQ(arbiters[1]->GetHole(), madeHole);
}

// In button editing an Up arrow in the 3D window moves every button whose
// anchor is selected by one nudge step up, as one step, when the key goes up.
TEST_F(EditButtonToolTest, AnUpArrowNudgesTheSelectedButtonsByTheNudgeStep)
{
    Pattern* pattern = Square(0.0f);
    ButtonHead* a = Button(pattern, vec2(20, 30));
    ButtonHead* b = Button(pattern, vec2(60, 40));
    ButtonHead* still = Button(pattern, vec2(80, 80), false);
    Drape(Tool3DEditButton);
    window.SetMode(EditModeEditButton);
    ASSERT_EQ(editor().GetArrowKeyMovement(), 10.0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);

    EXPECT_TRUE(tool->HandleArrowKeyPress(&press, true));
    EXPECT_TRUE(tool->GetNudgeItem().IsValid());
    EXPECT_TRUE(tool->HandleArrowKeyRelease(&release, true));

    EXPECT_NEAR(a->GetAnchorPosition2D().y, 40.0f, kNear);
    EXPECT_NEAR(b->GetAnchorPosition2D().y, 50.0f, kNear);
    EXPECT_NEAR(b->GetAnchorPosition2D().x, 60.0f, kNear);
    EXPECT_NEAR(still->GetAnchorPosition2D().y, 80.0f, kNear);
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_FALSE(tool->GetNudgeItem().IsValid());
    EXPECT_TRUE(tool->GetCopies().empty());
    // Outside button editing the arrows are not the tool's.
    window.SetMode(EditModeCreateButton);
    EXPECT_FALSE(tool->HandleArrowKeyPress(&press, true));
}

// A surface drag of a button ends at the release: released where it was
// pressed it moves nothing; released elsewhere on the cloth it lands under
// the mouse as one step.
TEST_F(EditButtonToolTest, ASurfaceDragMovesTheButtonOnlyWhenTheMouseMoved)
{
    Pattern* pattern = Square(0.0f);
    ButtonHead* button = Button(pattern, vec2(20, 30));
    Drape(Tool3DEditButton);
    const vec2 press = camera->ProjectToWindow(vec3(20, 30, 0));
    const vec2 drop = camera->ProjectToWindow(vec3(70, 60, 0));
    const auto startDrag = [&] {
        tool->SetCurrentItem(ButtonItem(button, 0));
        tool->SetSurfaceDrag(true);
        tool->MakeCopyInPlace(true);
        tool->SetPressPoint(vec2(std::round(press.x), std::round(press.y)));
    };
    const auto at = [](const vec2& p, bool held) {
        return QuilvanixTest::LeftAt(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), held);
    };

    startDrag();
    view.OnMouseRelease(at(press, false));
    EXPECT_NEAR(button->GetAnchorPosition2D().x, 20.0f, kNear);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_FALSE(tool->IsSurfaceDrag());

    startDrag();
    view.OnMouseMove(at(drop, true));
    EXPECT_EQ(tool->GetCopies().size(), 1u);
    view.OnMouseRelease(at(drop, false));
    EXPECT_NEAR(button->GetAnchorPosition2D().x, 70.0f, 1.5f);
    EXPECT_NEAR(button->GetAnchorPosition2D().y, 60.0f, 1.5f);
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    EXPECT_TRUE(tool->GetCopies().empty());
}

// Installed, the editor's query finds the tool current in the 3D view, and
// emptying the copy buffer drops the tool's copies.
TEST_F(EditButtonToolTest, TheEditorFindsTheToolAndItsCopiesGoWithTheCopyBuffer)
{
    Pattern* pattern = Square(0.0f);
    Button(pattern, vec2(20, 30));
    Drape(Tool3DEditButton);
    AvatarWindowEditButtonAction::InstallToolQuery();
    EXPECT_TRUE(PatternEditor::IsEditButtonToolCurrent());
    tool->MakeCopyInPlace(true);
    ASSERT_EQ(tool->GetCopies().size(), 1u);
    EXPECT_TRUE(PatternEditor::AskEditButtonTool(PatternEditor::EditButtonToolCall::HasCopies));

    editor().ClearCopyBuffer();

    EXPECT_TRUE(tool->GetCopies().empty());
    EXPECT_FALSE(PatternEditor::AskEditButtonTool(PatternEditor::EditButtonToolCall::HasCopies));
    view.SetEditMode(0, true);
    EXPECT_FALSE(PatternEditor::IsEditButtonToolCurrent());
    PatternEditor::SetEditButtonToolQuery(nullptr);
    PatternEditor::SetEditButtonToolRequest(nullptr);
}

// Select All takes every button and buttonhole as one selection step, and
// Delete then takes the buttons out of the garment.
TEST_F(EditButtonToolTest, SelectAllThenDeleteTakesEveryButtonItem)
{
    Pattern* pattern = Square(0.0f);
    ButtonHead* button = Button(pattern, vec2(20, 30), false);
    ButtonHole* hole = Hole(pattern, vec2(60, 40), false);
    Drape(Tool3DEditButton);

    tool->SelectAll();

    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(hole->IsSelected());
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u);
    tool->SelectAll();
    EXPECT_EQ(editor().GetUndoRecordCount(), 1u) << "an unchanged selection is no step";

    EXPECT_TRUE(tool->Delete());
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FALSE(tool->GetCurrentItem().IsValid());
}

// A click in the buttonhole mode puts a buttonhole of the current style into
// the print list of the pattern hit, its anchors deselected, as one step that
// undo takes back.
TEST_F(EditButtonToolTest, AClickInTheButtonholeModeAddsAHoleToThePattern)
{
    Pattern* pattern = Square(0.0f);
    Drape(Tool3DCreateButtonHole);

    Click(vec3(40, 70, 0));

    ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
    auto* hole = dynamic_cast<ButtonHole*>(pattern->listPrintTexture[0]);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetParent(), pattern);
    EXPECT_EQ(hole->GetHoleStyle(), &holeStyle);
    ASSERT_EQ(hole->GetSewingAreas().size(), 1u);
    EXPECT_FALSE(hole->IsAnySewingAreaSelected());
    EXPECT_NEAR(hole->GetAnchorPosition2D().x, 40.0f, 1.5f);
    EXPECT_TRUE(Buttons().empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);

    editor().Undo();
    EXPECT_TRUE(pattern->listPrintTexture.empty());
    editor().Redo();
    EXPECT_EQ(pattern->listPrintTexture.size(), 1u);
}

// A paste released with the right button held asks the paste dialog; when it
// is refused the paste stays, with one row of copies and one repeat.
TEST_F(EditButtonToolTest, ARefusedPasteDialogKeepsOneRowOfCopies)
{
    Pattern* pattern = Square(0.0f);
    CopyButtonAt(pattern, vec2(10, 10));
    Drape(Tool3DEditButton);
    window.SetMode(EditModePlaceButtons);
    editor().SetPasteRepeatCount(4);
    tool->MakeCopies(vec2(20, 20), 4, false);
    Library::GetInstance()->SetHeldMouseButtons(Qt::RightButton);

    EXPECT_FALSE(tool->FinishPaste(false));

    Library::GetInstance()->SetHeldMouseButtons(0);
    EXPECT_EQ(tool->GetCopies().size(), 1u);
    EXPECT_EQ(editor().GetPasteRepeatCount(), 1);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_FALSE(tool->IsOperationPending());
    window.SetMode(EditModeEditButton);
}

// The 3D view makes the tool for each of its three modes, its gizmo in space
// 1 and its Tab mode button editing.
TEST_F(EditButtonToolTest, TheViewMakesTheToolForTheThreeButtonModes)
{
    Square(0.0f);
    Drape(Tool3DEditButton);
    for (int mode : {Tool3DCreateButton, Tool3DCreateButtonHole, Tool3DEditButton}) {
        SCOPED_TRACE(mode);
        view.SetEditMode(mode, true);
        auto* made = dynamic_cast<AvatarWindowEditButtonAction*>(view.GetCameraAction());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetGizmoSpace(), 1);
        EXPECT_EQ(made->GetTabMode(), Tool3DEditButton);
        EXPECT_FALSE(made->IsBusy());
    }
}
