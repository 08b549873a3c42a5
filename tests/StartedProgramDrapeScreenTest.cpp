// A garment made and draped through the started program's windows only:
// two rectangles drawn and sewn in the 2D view, placed on the avatar's front
// and back by clicks on the patterns and on the arrangement points in the 3D
// view, simulated, rearranged and undone step by step; and which of two
// overlapping patterns a click in the 3D view picks. With
// QV_DRAPE_SCREENSHOTS=<folder> the window's pictures go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/TestEnvironment.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::ArrangementPosition;
using QuilvanixTest::CentreOf;
using QuilvanixTest::Corners;
using QuilvanixTest::DragTwoRectangles;
using QuilvanixTest::DrawnRectangle;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::LargestMove;
using QuilvanixTest::NearTop;
using QuilvanixTest::OnScreen;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::VerticesAlong;
using QuilvanixTest::ViewMouse;

namespace {

// Resting: no cloth vertex moves more than 1 mm in half a second of
// simulated time (frames of 1/30 s); half a minute of it at most.
constexpr float kRestingMotion = 1.0f;
constexpr int kRestingFrames = 15;
constexpr int kLongestSimulation = 900;

void SaveScreenshot(Quilvanix& window, const char* name)
{
    const QByteArray folder = qgetenv("QV_DRAPE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    window.Repaint2DWidget();
    window.Repaint3DWidget();
    Settle(10);
    const QDir dir(QString::fromLocal8Bit(folder));
    EXPECT_TRUE(window.window()->grab().save(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
    EXPECT_TRUE(window.Get3DViewWidget()->grabFramebuffer().save(
        dir.filePath(QString::fromLatin1(name) + QStringLiteral("-3d.png"))));
}

// The newest step in force holds a record of the kind, itself or among the
// records it groups.
template <class Record>
bool NewestStepHolds(const PatternEditor& editor)
{
    const auto holds = [](const auto& self, const UnReFunction* record) -> bool {
        if (dynamic_cast<const Record*>(record) != nullptr)
            return true;
        if (const auto* group = dynamic_cast<const UnReMultipleOperations*>(record))
            for (int i = 0; i < group->Count(); ++i)
                if (self(self, group->GetChild(i)))
                    return true;
        return false;
    };
    // The stack's position is the index of its newest record in force.
    const int position = editor.GetCurrentStackPosition();
    return position >= 0 && holds(holds, editor.GetUndoRecord(static_cast<size_t>(position)));
}

// The 2D view in the rectangle mode, with its map of millimetres to pixels;
// the view's camera takes the viewport's size when it draws, so the map is
// taken after a drawing.
struct RectangleDrawing {
    explicit RectangleDrawing(Quilvanix& window) : map(Drawn(window))
    {
        window.action_CreateRectanglePattern->setChecked(false);
        window.action_CreateRectanglePattern->trigger();
    }
    static View2DWidget& Drawn(Quilvanix& window)
    {
        window.Repaint2DWidget();
        Settle(20);
        return *window.Get2DViewWidget();
    }
    const QuilvanixTest::ViewMap map;
};

// What each step of the drape leaves: where the stack stands, where the
// cloth lies and what is selected.
struct Step {
    const char* name;
    int stackPosition;
    std::vector<vec3> cloth;
    bool selectedA;
    bool selectedB;
};

} // namespace

TEST(StartedProgramDrape, TwoRectanglesSewnAndPlacedFromTheWindowRestOnTheTorso)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    View3DWidget* host3D = window->Get3DViewWidget();
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->GetPatterns().empty());
    vec3 frontAt;
    vec3 backAt;
    ASSERT_TRUE(ArrangementPosition("Front", frontAt));
    ASSERT_TRUE(ArrangementPosition("Back", backAt));
    Arrangement* front = FindArrangement("Front");
    Arrangement* back = FindArrangement("Back");

    // Two rectangles, dragged corner to corner in the rectangle mode: the
    // front on the left, the back on the right.
    const RectangleDrawing drawing(*window);
    ASSERT_EQ(editor->GetEditMode(), 1);
    const QuilvanixTest::ViewMap& map = drawing.map;
    QuilvanixTest::Mouse mouse2D(*host2D);
    DrawnRectangle a;
    DrawnRectangle b;
    ASSERT_NO_FATAL_FAILURE(DragTwoRectangles(*editor, map, mouse2D, a, b));
    Pattern* patternA = a.pattern;
    Pattern* patternB = b.pattern;

    // A tube: seen from behind, the back's left side lies on the body's
    // left, where the front's right side lies.
    window->actionSegment_Sewing->setChecked(false);
    window->actionSegment_Sewing->trigger();
    ASSERT_EQ(editor->GetEditMode(), 5);
    mouse2D.Click(map.ToPixel(NearTop(a.corners, a.right)));
    mouse2D.Click(map.ToPixel(NearTop(b.corners, b.left)));
    mouse2D.Click(map.ToPixel(NearTop(a.corners, a.left)));
    mouse2D.Click(map.ToPixel(NearTop(b.corners, b.right)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 2u) << "both side seams sewn";

    Avatar* avatar = Avatar::GetInstalled();
    window->action_ShowArrangement->setChecked(false);
    window->action_ShowArrangement->trigger();
    Settle();
    ASSERT_TRUE(avatar->IsShowArrangementPoint());
    window->action_CamFront->trigger();
    {
        // The points show as discs on the body: the front one where the
        // view projects it.
        const auto pixelAtFront = [&] {
            window->Repaint3DWidget();
            Settle(5);
            const QImage picture = host3D->grabFramebuffer();
            const vec2 at = window->Get3DView()->GetCurrentCamera()->ProjectToWindow(frontAt);
            return picture.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
        };
        const QColor shown = pixelAtFront();
        window->action_ShowArrangement->trigger();
        const QColor hidden = pixelAtFront();
        window->action_ShowArrangement->trigger();
        ASSERT_TRUE(avatar->IsShowArrangementPoint());
        EXPECT_NE(shown, hidden);
        EXPECT_GT(shown.blue(), shown.red() + 60) << "the front point shows blue";
    }
    window->Repaint3DWidget();
    Settle(10);

    const auto clothNow = [&] { return QuilvanixTest::ClothPositions({patternA, patternB}); };
    std::vector<Step> steps;
    const auto record = [&](const char* name) {
        steps.push_back(
            {name, editor->GetCurrentStackPosition(), clothNow(), patternA->IsSelected(), patternB->IsSelected()});
    };
    record("sewn");
    ViewMouse mouse3D(*host3D);
    // A click on a pattern, then on a point: the hover previews the place,
    // the click puts the pattern there as one step.
    const auto place = [&](Pattern& pattern, Arrangement& point, const vec3& pointAt, const char* name) {
        SCOPED_TRACE(name);
        mouse3D.Click(OnScreen(*window, CentreOf(pattern)));
        EXPECT_TRUE(pattern.IsSelected());
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps.back().stackPosition + 1);
        EXPECT_TRUE(NewestStepHolds<UnReSelection>(*editor));
        record("selected");
        mouse3D.Move(OnScreen(*window, pointAt));
        EXPECT_TRUE(point.IsMouseOver()) << "the point under the mouse is hovered";
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps.back().stackPosition) << "the hover records nothing";
        mouse3D.Press(OnScreen(*window, pointAt));
        mouse3D.Release(OnScreen(*window, pointAt));
        EXPECT_EQ(editor->GetCurrentStackPosition(), steps.back().stackPosition + 1);
        EXPECT_TRUE(NewestStepHolds<UnReChangeClothShape>(*editor));
        EXPECT_LT(Vec3Length(CentreOf(pattern) - pointAt), 250.0f) << "the pattern lies at its point";
        record(name);
    };
    place(*patternA, *front, frontAt, "on the front");
    SaveScreenshot(*window, "placed-front");
    // The back point shows from behind only.
    window->action_CamBack->trigger();
    window->Repaint3DWidget();
    Settle(10);
    place(*patternB, *back, backAt, "on the back");
    window->action_CamFront->trigger();
    SaveScreenshot(*window, "placed");
    ASSERT_EQ(steps.size(), 5u);
    const std::vector<vec3> placed = clothNow();
    // Placed, front and back face each other across the body.
    EXPECT_GT(CentreOf(*patternA).z, CentreOf(*patternB).z + 100.0f);

    float motion = 0.0f;
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, clothNow, kRestingMotion, kRestingFrames,
                                                    kLongestSimulation, &motion));
    EXPECT_FALSE(window->action_SimStop->isChecked());
    EXPECT_LE(motion, kRestingMotion) << "the cloth never came to rest";
    record("simulated");
    SaveScreenshot(*window, "draped");

    // No cloth vertex inside the body.
    SkinController* skin = avatar->GetLastSkinController();
    ASSERT_NE(skin, nullptr);
    const float least = QuilvanixTest::LeastSignedDistance(*skin, clothNow());
    EXPECT_GE(least, 0.0f) << "a cloth vertex lies inside the avatar";
    // Both seams closed.
    const std::vector<vec2> sewnA = Corners(*patternA);
    const std::vector<vec2> sewnB = Corners(*patternB);
    const auto sideOf = [](const Pattern& p, const std::vector<vec2>& c, size_t k) {
        return VerticesAlong(p, c[k], c[(k + 1) % c.size()]);
    };
    const float leftGap = QuilvanixTest::SeamGap(sideOf(*patternA, sewnA, a.right), sideOf(*patternB, sewnB, b.left));
    const float rightGap = QuilvanixTest::SeamGap(sideOf(*patternA, sewnA, a.left), sideOf(*patternB, sewnB, b.right));
    EXPECT_LT(leftGap, 2.0f);
    EXPECT_LT(rightGap, 2.0f);
    // On the torso: nothing of the tube hangs below the hips.
    AvatarRoot* avatarRoot = avatar->GetAvatarRootAt(0);
    ASSERT_NE(avatarRoot, nullptr);
    const Transformer3D* pelvis = avatarRoot->GetReferencedTransformer3D();
    ASSERT_NE(pelvis, nullptr);
    float lowest = std::numeric_limits<float>::max();
    for (const vec3& p : clothNow())
        lowest = std::min(lowest, p.y);
    const float hips = pelvis->GetWorldPosition().y;
    EXPECT_GT(lowest, hips) << "the cloth slid below the hips";
    // And it shows there in the 3D view.
    const double share = QuilvanixTest::ClothShareOverTorso(
        QuilvanixTest::TakeDrapePictures(*window, {patternA, patternB}, *avatarRoot));
    ASSERT_GE(share, 0.0) << "the avatar shows in the 3D view";
    EXPECT_GT(share, 0.15) << "the cloth covers so much of the torso box";
    std::printf("drape figures: lowest vertex %.1f mm, hips %.1f mm, seam gaps %.2f and %.2f mm, least distance to "
                "the body %.2f mm, torso share %.2f\n",
                lowest, hips, leftGap, rightGap, least, share);

    // Rearrange puts both back on their points, as one step.
    window->action_DrapePattern->trigger();
    Settle();
    EXPECT_LT(LargestMove(clothNow(), placed), 0.5f) << "the garment lies where the points placed it";
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps.back().stackPosition + 1);
    EXPECT_TRUE(NewestStepHolds<UnReChangeClothShape>(*editor));
    record("rearranged");

    // Undo walks back through every step.
    for (size_t s = steps.size() - 1; s > 0; --s) {
        const Step& before = steps[s - 1];
        SCOPED_TRACE(std::string("undo to ") + before.name);
        while (editor->GetCurrentStackPosition() > before.stackPosition) {
            const int position = editor->GetCurrentStackPosition();
            window->action_EditUndo->trigger();
            Settle();
            ASSERT_LT(editor->GetCurrentStackPosition(), position) << "undo took no step back";
        }
        ASSERT_EQ(editor->GetCurrentStackPosition(), before.stackPosition);
        EXPECT_LT(LargestMove(clothNow(), before.cloth), 0.5f);
        EXPECT_EQ(patternA->IsSelected(), before.selectedA);
        EXPECT_EQ(patternB->IsSelected(), before.selectedB);
    }
}

// Of two patterns under the mouse the nearer is picked, and of two at the
// same depth the first drawn; a click selects as one selection step, and a
// release at the press's pixel records no move.
TEST(StartedProgramDrape, AClickPicksTheNearerOfOverlappingPatternsAndTheFirstDrawnOnATie)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();

    // The same rectangle drawn twice: both stand in one place before the
    // avatar.
    const RectangleDrawing drawing(*window);
    ASSERT_EQ(editor->GetEditMode(), 1);
    QuilvanixTest::Mouse mouse2D(*host2D);
    for (int i = 0; i < 2; ++i)
        mouse2D.Drag(drawing.map.ToPixel(vec2(-200.0f, 400.0f)), drawing.map.ToPixel(vec2(200.0f, 0.0f)));
    ASSERT_EQ(editor->GetPatterns().size(), 2u);
    auto* first = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    auto* second = dynamic_cast<Pattern*>(editor->GetPatterns()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_LT(Vec3Length(CentreOf(*first) - CentreOf(*second)), 1.0f) << "the two lie on each other";

    window->action_CamFront->trigger();
    window->Repaint3DWidget();
    Settle(10);
    const Camera* camera = window->Get3DView()->GetCurrentCamera();
    ViewMouse mouse3D(*window->Get3DViewWidget());
    // Moves the pattern toward the camera by so many millimetres.
    const auto bringForward = [&](Pattern& pattern, float millimetres) {
        const vec3 toward = Vec3Normalized(camera->GetPosition() - CentreOf(pattern));
        library->ClearSelection();
        pattern.Select();
        cloth->Translate(toward * millimetres, false);
        library->ClearSelection();
        Settle();
    };
    struct Case {
        const char* name;
        Pattern* forward;
        float millimetres;
        Pattern* picked;
    };
    // Each case moves on from the one before it.
    const Case cases[] = {
        {"the same depth", first, 0.0f, first},
        {"the second drawn nearer", second, 40.0f, second},
        {"the first drawn nearer", first, 80.0f, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.millimetres > 0.0f)
            bringForward(*c.forward, c.millimetres);
        library->ClearSelection();
        Settle();
        const QPoint at = OnScreen(*window, CentreOf(*first));
        const int before = editor->GetCurrentStackPosition();
        mouse3D.Click(at);
        EXPECT_TRUE(c.picked->IsSelected());
        EXPECT_FALSE((c.picked == first ? second : first)->IsSelected());
        EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one step for the click";
        EXPECT_TRUE(NewestStepHolds<UnReSelection>(*editor));
        // Pressed and released on the same pixel over the selected one.
        const std::vector<vec3> lying = QuilvanixTest::ClothPositions({first, second});
        mouse3D.Press(at);
        mouse3D.Release(at);
        EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "no move record for a click";
        EXPECT_LT(LargestMove(QuilvanixTest::ClothPositions({first, second}), lying), 1e-3f);
    }
}
