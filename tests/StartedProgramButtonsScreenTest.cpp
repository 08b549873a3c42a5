// A button fastened through a buttonhole on the started program's draped
// garment: two shirt panels sewn at the sides and shoulders are draped on the
// avatar; a 40 mm button goes on the front panel and a buttonhole on the
// back panel, each beside the same side seam; the two are fastened and the
// garment simulated again.
// The button stays on its spot of the cloth, the buttonhole's bind point, and
// shows in the 3D view's pixels. With QV_SCREENSHOT_DIR=<folder> the 3D
// view's pictures go there ("Buttons3D.png", "Buttons3DWithoutButton.png").
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <QAction>
#include <QImage>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/BoxButtonStyle.h"
#include "support/DrapeFigures.h"
#include "support/PatternPoint.h"
#include "support/ShirtPanels.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewPictures.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab3D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::PointOn;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// The pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width() && x < b.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

TEST(StartedProgramButtons, AFastenedButtonStaysOnItsSpotOfTheDrapedClothAndShows)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const QuilvanixTest::LargeButtonStyles styles;
    const GarmentClearedAtEnd cleared{editor};

    // 1. Two shirt panels on the avatar's front and back, sewn at the sides
    // and shoulders, draped until they rest.
    Pattern* front = QuilvanixTest::AddPattern(*editor, QuilvanixTest::ShirtPanelOutline());
    Pattern* back = QuilvanixTest::AddPattern(*editor, QuilvanixTest::ShirtPanelOutline());
    Arrangement* frontPoint = QuilvanixTest::FindArrangement(QStringLiteral("Front"));
    Arrangement* backPoint = QuilvanixTest::FindArrangement(QStringLiteral("Back"));
    ASSERT_NE(frontPoint, nullptr);
    ASSERT_NE(backPoint, nullptr);
    front->AssignArrangement(*frontPoint, false, true);
    back->AssignArrangement(*backPoint, false, true);
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams = QuilvanixTest::ShirtSeams(*front, *back);
    SeamLinePairGroupList groups(false);
    for (std::unique_ptr<SeamLinePairGroup>& seam : seams)
        groups.push_back(seam.release());
    ASSERT_TRUE(editor->AddSeamLines(groups, false, nullptr));
    Settle(10);
    const auto cloth = [front, back] { return QuilvanixTest::ClothPositions({front, back}); };
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, cloth, 2.0f, 15, 900));
    Settle(10);

    // 2. The button on the front beside its right side seam (outline line
    // 1, at x = 300), the buttonhole on the back beside the seam's other
    // side (its line 9, at x = -300); fastened as the lock tool fastens.
    auto* head = new ButtonHead(styles.head.get(), {PointOn(*front, vec2(280.0f, 200.0f))}, {0});
    ASSERT_TRUE(head->IsAnchoredOnLine()) << "the button is not on the front panel";
    // The editor owns the button from here; it joins the garment as a
    // garment read adds its buttons (an addition of patterns refuses pieces
    // without an outline).
    editor->GetPatterns().AddPattern(head, nullptr);
    editor->AddChild(head);
    // The buttonhole's rectangle lies in the 2D window's frame, where the
    // back panel has its own place.
    const auto onBack = [back](float x, float y) { return LineDetail::Map2D(back->GetWorldMatrix(), vec2(x, y)); };
    auto* hole =
        new ButtonHole(styles.hole.get(), {PointOn(*back, vec2(-280.0f, 200.0f))}, {0}, onBack(-280.0f, 200.0f));
    hole->SetOwningPattern(back);
    hole->SetSize(44.0f, 6.0f);
    back->listPrintTexture.push_back(hole);
    back->listPrintTextureOwned.SetOwnsItems(true);
    back->listPrintTextureOwned.push_back(hole);
    back->AddChild(hole);
    hole->UpdateBindPoints(false);
    ASSERT_TRUE(hole->GetBindPoint().IsValid()) << "the buttonhole's bind point is off the back panel";
    EXPECT_LT(Vec3Length(hole->GetBindPoint().GetPosition3D() - hole->GetSewingAreas()[0].center.GetPosition3D()), 1.0f)
        << "the bind point is not in the middle of the buttonhole";
    editor->AddButtonArbiters({new ButtonArbiter(head, hole)}, nullptr);
    ASSERT_EQ(editor->FindButtonHoleOfHead(head), hole);
    ASSERT_TRUE(head->IsClosed());
    ASSERT_TRUE(hole->IsClosed());
    head->ApplyStyleMesh(nullptr);
    // The cloth is built again with the button in it, keeping its drape.
    ASSERT_TRUE(editor->SynchronizeCloth(true, true));
    Settle(10);
    const ButtonArbiter* arbiter = editor->GetKindItems<ButtonArbiter>().front();
    EXPECT_EQ(arbiter->GetTacks().size(), 2u) << "a free button is tied to the bind point twice";

    // 3. Simulated again: the button rides on the buttonhole's bind point.
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, cloth, 2.0f, 15, 900));
    Settle(10);
    // The simulation held the button by both tacks: the button's model to
    // the bind point and the front's sewing point to the back's.
    auto* cloth3D = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth3D, nullptr);
    EXPECT_EQ(cloth3D->arrTackSpring.size(), 2u);
    const vec3 spot = hole->GetBindPoint().GetPosition3D();
    const vec3 button = head->GetModelPoint(0).GetPosition3D();
    const float off = Vec3Length(button - spot);
    std::printf("button %.1f %.1f %.1f, its spot %.1f %.1f %.1f: %.2f mm apart\n", button.x, button.y, button.z, spot.x,
                spot.y, spot.z, off);
    EXPECT_LT(off, 3.0f) << "the button left its spot on the cloth";

    // 4. It shows: the 3D view differs where the button is drawn.
    MatShape* shape = head->GetRenderMesh();
    ASSERT_NE(shape, nullptr) << "the button has no render shape";
    const QImage shown = Grab3D(*window, 10);
    shape->SetVisible(false);
    const QImage hidden = Grab3D(*window, 10);
    shape->SetVisible(true);
    EXPECT_TRUE(KeepScreenshot(shown, QStringLiteral("Buttons3D.png")));
    EXPECT_TRUE(KeepScreenshot(hidden, QStringLiteral("Buttons3DWithoutButton.png")));
    const int pixels = DifferingPixels(shown, hidden);
    std::printf("the button covers %d pixels\n", pixels);
    EXPECT_GT(pixels, 20) << "the button does not show in the 3D view";
}
