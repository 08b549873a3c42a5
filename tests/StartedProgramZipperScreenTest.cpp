// A zipper in the started program: two rectangles drawn in the 2D view,
// sewn at one side and placed round the avatar's torso from the 3D view,
// then zipped at the other side through the pattern editor. Simulated, the
// zipper closes the garment there as a seam would, its strips standing on
// the garment's edges; with "Fasten Zipper" off the side falls open. With
// QV_SCREENSHOT_DIR=<folder> the 3D view's pictures go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::ArrangementPosition;
using QuilvanixTest::CentreOf;
using QuilvanixTest::Corners;
using QuilvanixTest::DragTwoRectangles;
using QuilvanixTest::DrawnRectangle;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::NearTop;
using QuilvanixTest::OnScreen;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::VerticesAlong;
using QuilvanixTest::ViewMouse;

namespace {

constexpr float kRestingMotion = 1.0f;
constexpr int kRestingFrames = 15;
constexpr int kLongestSimulation = 900;

// A tape run over the whole of outline line k, from its upper end down.
std::vector<ThickParametricLine*> RunDown(Pattern& pattern, const std::vector<vec2>& corners, size_t k)
{
    Line* edge = pattern.GetLineList()[k];
    auto* line = new ThickParametricLine();
    const bool downwards = corners[k].y > corners[(k + 1) % corners.size()].y;
    if (downwards)
        line->Initialize(&pattern, edge, edge, 0.0f, 1.0f, true);
    else
        line->Initialize(&pattern, edge, edge, 1.0f, 0.0f, false);
    return {line};
}

std::vector<vec3> EdgeOf(const Pattern& pattern, size_t k)
{
    const std::vector<vec2> c = Corners(pattern);
    return VerticesAlong(pattern, c[k], c[(k + 1) % c.size()]);
}

void Picture(Quilvanix& window, const char* name)
{
    window.Repaint3DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window.Get3DViewWidget()->grabFramebuffer(),
                                              QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

TEST(StartedProgramZipper, AZipperBetweenTwoPanelsClosesThemWhenSimulated)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    View3DWidget* host3D = window->Get3DViewWidget();
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    vec3 frontAt;
    vec3 backAt;
    ASSERT_TRUE(ArrangementPosition("Front", frontAt));
    ASSERT_TRUE(ArrangementPosition("Back", backAt));

    // Two rectangles, front on the left and back on the right.
    window->Repaint2DWidget();
    Settle(20);
    const QuilvanixTest::ViewMap map(*host2D);
    window->action_CreateRectanglePattern->setChecked(false);
    window->action_CreateRectanglePattern->trigger();
    QuilvanixTest::Mouse mouse2D(*host2D);
    DrawnRectangle a;
    DrawnRectangle b;
    ASSERT_NO_FATAL_FAILURE(DragTwoRectangles(*editor, map, mouse2D, a, b));
    Pattern* panelA = a.pattern;
    Pattern* panelB = b.pattern;

    // One side seam sewn in the 2D view; the other side is the zipper's.
    window->actionSegment_Sewing->setChecked(false);
    window->actionSegment_Sewing->trigger();
    mouse2D.Click(map.ToPixel(NearTop(a.corners, a.right)));
    mouse2D.Click(map.ToPixel(NearTop(b.corners, b.left)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 1u);

    // Front and back placed round the torso from the 3D view.
    window->action_ShowArrangement->setChecked(false);
    window->action_ShowArrangement->trigger();
    window->action_CamFront->trigger();
    window->Repaint3DWidget();
    Settle(10);
    ViewMouse mouse3D(*host3D);
    const auto place = [&](Pattern& pattern, const vec3& pointAt) {
        mouse3D.Click(OnScreen(*window, CentreOf(pattern)));
        ASSERT_TRUE(pattern.IsSelected());
        mouse3D.Move(OnScreen(*window, pointAt));
        mouse3D.Press(OnScreen(*window, pointAt));
        mouse3D.Release(OnScreen(*window, pointAt));
        EXPECT_LT(Vec3Length(CentreOf(pattern) - pointAt), 250.0f);
    };
    place(*panelA, frontAt);
    window->action_CamBack->trigger();
    window->Repaint3DWidget();
    Settle(10);
    place(*panelB, backAt);
    window->action_CamFront->trigger();
    Settle(10);
    const float openBefore = QuilvanixTest::SeamGap(EdgeOf(*panelA, a.left), EdgeOf(*panelB, b.right));
    ASSERT_GT(openBefore, 100.0f) << "placed, the zipper's sides lie across the body";

    // The zipper, as the zipper tool makes it: one step, selected.
    const int stackBefore = editor->GetCurrentStackPosition();
    ASSERT_TRUE(editor->AddZipper(
        std::make_unique<Zipper>(RunDown(*panelA, a.corners, a.left), RunDown(*panelB, b.corners, b.right))))
        << "the zipper is built with the shipped slider and puller";
    Settle(10);
    ASSERT_EQ(editor->GetKindItems<Zipper>().size(), 1u);
    Zipper* zipper = editor->GetKindItems<Zipper>().front();
    EXPECT_EQ(editor->GetCurrentStackPosition(), stackBefore + 1);
    EXPECT_TRUE(zipper->IsSelected());
    EXPECT_EQ(zipper->GetName(), QStringLiteral("Zipper_1"));
    Pattern* teeth0 = zipper->GetTeethPattern(0);
    Pattern* teeth1 = zipper->GetTeethPattern(1);
    ASSERT_NE(teeth0, nullptr);
    ASSERT_NE(teeth1, nullptr);
    EXPECT_EQ(editor->FindZipper(teeth1), zipper);
    EXPECT_EQ(editor->FindZipper(&zipper->GetTapeLine(0)), zipper);
    {
        SCOPED_TRACE("the added zipper undone and redone");
        const size_t groups = editor->GetSeamLinePairGroups().size();
        window->action_EditUndo->trigger();
        Settle(10);
        EXPECT_TRUE(editor->GetKindItems<Zipper>().empty());
        EXPECT_EQ(editor->GetPatterns().size(), 2u) << "the strips go with their zipper";
        EXPECT_EQ(editor->GetSeamLinePairGroups().size(), 1u) << "so do their seams";
        window->action_EditRedo->trigger();
        Settle(10);
        ASSERT_EQ(editor->GetKindItems<Zipper>().size(), 1u);
        ASSERT_EQ(editor->GetKindItems<Zipper>().front(), zipper);
        EXPECT_EQ(editor->GetPatterns().size(), 4u);
        EXPECT_EQ(editor->GetSeamLinePairGroups().size(), groups);
        EXPECT_EQ(zipper->GetTeethPattern(0), teeth0);
    }
    EXPECT_TRUE(zipper->IsIntact());
    ASSERT_NE(zipper->GetSlider(), nullptr);
    EXPECT_EQ(zipper->GetTapeLine(0).GetSeamGroups().size(), 1u) << "each strip sewn to its straight edge";
    ASSERT_NE(zipper->GetZipupGroup(), nullptr);
    EXPECT_TRUE(zipper->GetZipupGroup()->IsActive()) << "a new zipper is closed and fastened";
    Library* library = Library::GetInstance();
    // Edits and simulation starts may build the cloth anew: it is looked up
    // each time.
    const auto currentCloth = [library] { return dynamic_cast<ClothController*>(library->GetClothController()); };
    ASSERT_NE(currentCloth(), nullptr);
    ASSERT_GE(currentCloth()->GetPatternIndex(teeth0), 0) << "the strips are cloth";
    ASSERT_GE(currentCloth()->GetPatternIndex(teeth1), 0);
    EXPECT_TRUE(zipper->AreTapesUsable()) << "the strips were laid along their tapes";
    // Laid, each strip's sewn edge lies on its tape.
    const float laid = QuilvanixTest::SeamGap(EdgeOf(*teeth0, 3), EdgeOf(*panelA, a.left));
    EXPECT_LT(laid, 2.0f);
    Picture(*window, "zipper-placed");

    const std::vector<const Pattern*> all = {panelA, panelB, teeth0, teeth1};
    const auto clothNow = [&] { return QuilvanixTest::ClothPositions(all); };
    float motion = 0.0f;
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, clothNow, kRestingMotion, kRestingFrames,
                                                    kLongestSimulation, &motion));
    Picture(*window, "zipper-closed");
    // From the sides, where the zipper and the sewn seam run.
    window->action_CamLeft->trigger();
    Picture(*window, "zipper-closed-left");
    window->action_CamRight->trigger();
    Picture(*window, "zipper-closed-right");
    window->action_CamFront->trigger();
    // Closed: the strips meet along their zip-up edges, each stands on its
    // panel's edge, so the panels' zipped sides lie no further apart than
    // the two strips are wide.
    const float teethGap = QuilvanixTest::SeamGap(EdgeOf(*teeth0, 1), EdgeOf(*teeth1, 1));
    const float onA = QuilvanixTest::SeamGap(EdgeOf(*teeth0, 3), EdgeOf(*panelA, a.left));
    const float onB = QuilvanixTest::SeamGap(EdgeOf(*teeth1, 3), EdgeOf(*panelB, b.right));
    const float closed = QuilvanixTest::SeamGap(EdgeOf(*panelA, a.left), EdgeOf(*panelB, b.right));
    EXPECT_LT(teethGap, 3.0f);
    EXPECT_LT(onA, 3.0f);
    EXPECT_LT(onB, 3.0f);
    EXPECT_LT(closed, 2.0f * zipper->GetWidth() + 6.0f);
    std::printf("zipper figures: open %.1f mm, closed %.1f mm, teeth %.2f mm, on the panels %.2f and %.2f mm, "
                "last motion %.2f mm\n",
                openBefore, closed, teethGap, onA, onB, motion);

    // Fastening a fastened zipper keeps the simulation as it is.
    ASSERT_NE(currentCloth(), nullptr);
    ASSERT_TRUE(currentCloth()->HasSimulationMesh());
    zipper->SetEnableZipup(true);
    EXPECT_TRUE(currentCloth()->HasSimulationMesh());

    // A zipped part under 0.55 mm on the strips does not sew; a longer one
    // does.
    {
        SCOPED_TRACE("the shortest zipped part");
        const float stripLength = zipper->GetLineLength();
        ASSERT_GT(stripLength, 100.0f);
        zipper->SetZipupRatio(0.5f / stripLength);
        EXPECT_TRUE(zipper->IsZipupTooShort());
        EXPECT_FALSE(zipper->GetZipupGroup()->IsActive());
        zipper->SetZipupRatio(1.0f / stripLength);
        EXPECT_FALSE(zipper->IsZipupTooShort());
        EXPECT_TRUE(zipper->GetZipupGroup()->IsActive());
        zipper->SetZipupRatio(1.0f);
        EXPECT_TRUE(zipper->GetZipupGroup()->IsActive());
    }

    // Unfastened, the zip-up seam lets go and the side opens again.
    zipper->SetEnableZipup(false);
    EXPECT_FALSE(zipper->GetZipupGroup()->IsActive());
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, clothNow, kRestingMotion, kRestingFrames,
                                                    kLongestSimulation / 3));
    Picture(*window, "zipper-unfastened");
    const float opened = QuilvanixTest::SeamGap(EdgeOf(*teeth0, 1), EdgeOf(*teeth1, 1));
    EXPECT_GT(opened, teethGap + 5.0f) << "the strips part once the zipper is undone";

    // A strip switched off in 3D takes the zip-up seam with it, as one step
    // that the Edit menu undoes.
    zipper->SetEnableZipup(true);
    ASSERT_TRUE(zipper->GetZipupGroup()->IsActive());
    {
        SCOPED_TRACE("a strip deactivated");
        library->ClearSelection();
        teeth0->SelectUnlessLinkedSelected();
        PatternList changed(false);
        std::vector<bool> oldActive;
        std::vector<bool> oldFreeze;
        currentCloth()->ActivatePatterns(false, changed, oldActive, oldFreeze);
        ASSERT_FALSE(changed.empty());
        const int steps = editor->GetCurrentStackPosition();
        editor->AddUndo(new UnReActivatePatternAndSeamLinePairGroup(
            editor, currentCloth()->GetPatterns(), changed, SeamLinePairGroupList(false), oldActive, oldFreeze));
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
        EXPECT_FALSE(teeth0->IsActive());
        EXPECT_FALSE(zipper->GetZipupGroup()->IsActive()) << "an inactive strip does not zip";
        window->action_EditUndo->trigger();
        Settle(10);
        EXPECT_TRUE(teeth0->IsActive());
        EXPECT_TRUE(zipper->GetZipupGroup()->IsActive()) << "active again, the strip zips";
    }

    {
        SCOPED_TRACE("a strip frozen");
        library->ClearSelection();
        teeth0->SelectUnlessLinkedSelected();
        const int steps = editor->GetCurrentStackPosition();
        host3D->GetScene()->SetPickedPatternFrozen(true);
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
        EXPECT_TRUE(teeth0->IsFrozen());
        EXPECT_FALSE(zipper->GetZipupGroup()->IsActive()) << "a frozen strip does not zip";
        window->action_EditUndo->trigger();
        Settle(10);
        EXPECT_FALSE(teeth0->IsFrozen());
        EXPECT_TRUE(zipper->GetZipupGroup()->IsActive());
    }

    // Deleting a panel under a tape removes the zipper in the same step;
    // undo brings back both.
    {
        SCOPED_TRACE("a panel under a tape deleted");
        window->action_TransformShape->setChecked(false);
        window->action_TransformShape->trigger();
        Settle(5);
        library->ClearSelection();
        panelA->SelectUnlessLinkedSelected();
        const int steps = editor->GetCurrentStackPosition();
        editor->DeletePatterns();
        Settle(10);
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
        EXPECT_TRUE(editor->GetKindItems<Zipper>().empty()) << "the zipper's tape lost its panel";
        EXPECT_LT(currentCloth()->GetPatternIndex(teeth1), 0) << "its strips left the cloth";
        window->action_EditUndo->trigger();
        Settle(10);
        ASSERT_EQ(editor->GetKindItems<Zipper>().size(), 1u);
        EXPECT_EQ(editor->GetKindItems<Zipper>().front(), zipper);
        EXPECT_TRUE(zipper->IsIntact());
        EXPECT_GE(currentCloth()->GetPatternIndex(zipper->GetTeethPattern(1)), 0);
    }

    // The garment record brings the zipper back with its strips, seams and
    // zip-up state.
    {
        SCOPED_TRACE("the garment record read again");
        zipper->SetZipupRatio(0.5f);
        zipper->ToggleSideReverse(1);
        const QString name = zipper->GetName();
        KqVariantMap editorMap;
        ASSERT_TRUE(editor->SaveGarmentRecord(editorMap));
        KqVariantMap garment;
        KqVariantMapInsert(garment, "mapPatternEditor", KqVariantFromMap(editorMap));
        editor->ClearGarment();
        Settle(5);
        ASSERT_TRUE(editor->GetKindItems<Zipper>().empty());
        editor->LoadGarmentRecord(garment, QString(), 1000, DXFImportOption(), nullptr);
        Settle(10);
        ASSERT_EQ(editor->GetKindItems<Zipper>().size(), 1u);
        const Zipper* read = editor->GetKindItems<Zipper>().front();
        EXPECT_EQ(read->GetName(), name);
        ASSERT_NE(read->GetTeethPattern(0), nullptr);
        ASSERT_NE(read->GetTeethPattern(1), nullptr);
        EXPECT_TRUE(read->GetTeethPattern(0)->IsZipperTeethPattern());
        EXPECT_EQ(read->GetTapeLine(0).GetSeamGroups().size(), 1u);
        ASSERT_NE(read->GetZipupGroup(), nullptr);
        EXPECT_FLOAT_EQ(read->GetZipupRatio(), 0.5f);
        EXPECT_TRUE(read->GetSideReversedFlag(1));
        EXPECT_NE(read->GetSlider(), nullptr);
        EXPECT_TRUE(read->IsIntact());
        EXPECT_EQ(editor->GetPatterns().size(), 4u);
    }
}
