#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QMetaObject>
#include <QWidget>

#include "QtView3D.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/RecordingMainFrame.h"
#include "support/View3DClothTest.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

void Invoke(QtView3D& view, const char* slot)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&view, slot, Qt::DirectConnection)) << slot;
}

// Three 100 mm squares side by side on a cloth.
class QtView3DGarmentCommandsTest : public View3DClothTest {
protected:
    void SetUp() override
    {
        auto* showCloth = new QAction(&mainWindow);
        showCloth->setObjectName(QStringLiteral("action_ShowCloth"));
        showCloth->setCheckable(true);
        View3DClothTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            const float x = 200.0f * static_cast<float>(i);
            AddSquare(x, 0, vec3(x, 0, 0));
        }
        StartCloth();
    }

    // The slot reached through an action, as the window's menus reach it.
    QAction* Trigger(const char* slot)
    {
        auto* action = new QAction(&mainWindow);
        QObject::connect(action, SIGNAL(triggered()), view.get(), slot);
        action->trigger();
        return action;
    }
};

// The picked pattern decides: a deactivated one activates the whole
// selection, whatever the others were, as one step that undo takes back.
TEST_F(QtView3DGarmentCommandsTest, ThePickedPatternDecidesTheActivationOfTheSelection)
{
    P(0)->SetActiveFlag(false);
    Select({0, 1});
    Pick(P(0));
    const int before = Steps();
    Invoke(*view, "OnActivate3DPattern");
    EXPECT_TRUE(P(0)->IsActive());
    EXPECT_TRUE(P(1)->IsActive());
    EXPECT_EQ(Steps(), before + 1);
    // Once more deactivates both; undo brings them back.
    Invoke(*view, "OnActivate3DPattern");
    EXPECT_FALSE(P(0)->IsActive());
    EXPECT_FALSE(P(1)->IsActive());
    EXPECT_TRUE(P(2)->IsActive());
    garment.editor.Undo();
    EXPECT_TRUE(P(0)->IsActive());
    EXPECT_TRUE(P(1)->IsActive());
}

// Deactivating with the seam lines leaves the user's seams on and says it
// deactivated the pattern only; with the sewings they go off too, and
// activating with the seam lines turns them on again.
TEST_F(QtView3DGarmentCommandsTest, TheUsersSeamsFollowOnlyTheCommandsThatSaySo)
{
    std::unique_ptr<SeamLinePairGroup> seam = MakeDrapedSeam(P(0), {1, 2}, P(1), {0, 3});
    seam->SetAddedByUser(true);
    seam->SetActive(true);
    cloth->GetSeamLinePairGroups().push_back(seam.get());
    Select({0});
    Pick(P(0));

    QAction* action = Trigger(SLOT(OnActivatePatternWithSeamLine()));
    EXPECT_FALSE(P(0)->IsActive());
    EXPECT_TRUE(seam->IsActive());
    EXPECT_EQ(action->text(), QStringLiteral("Deactivate (Pattern Only)"));

    Trigger(SLOT(OnActivatePatternWithSeamLine()));
    ASSERT_TRUE(P(0)->IsActive());
    Trigger(SLOT(OnDeactivatePatternWithSewings()));
    EXPECT_FALSE(P(0)->IsActive());
    EXPECT_FALSE(seam->IsActive());
    const int before = Steps();
    action = Trigger(SLOT(OnActivatePatternWithSeamLine()));
    EXPECT_TRUE(P(0)->IsActive());
    EXPECT_TRUE(seam->IsActive());
    EXPECT_EQ(action->text(), QStringLiteral("Activate"));
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_FALSE(seam->IsActive());
    SeamLinePairGroupList& groups = cloth->GetSeamLinePairGroups();
    groups.erase(groups.begin(), groups.end());
}

TEST_F(QtView3DGarmentCommandsTest, FreezingFollowsThePickedPatternAndUnfreezingActivates)
{
    Select({0, 1});
    Pick(P(0));
    QAction* action = Trigger(SLOT(OnSetFreezePattern()));
    EXPECT_EQ(action->text(), QStringLiteral("Freeze"));
    EXPECT_TRUE(P(0)->IsFrozen());
    EXPECT_TRUE(P(1)->IsFrozen());
    EXPECT_FALSE(P(2)->IsFrozen());
    action = Trigger(SLOT(OnSetFreezePattern()));
    EXPECT_EQ(action->text(), QStringLiteral("Unfreeze"));
    EXPECT_FALSE(P(0)->IsFrozen());
    EXPECT_TRUE(P(0)->IsActive());

    // Nothing frozen: unfreezing makes no step.
    const int before = Steps();
    Invoke(*view, "OnSetUnFreezePattern");
    EXPECT_EQ(Steps(), before);
    garment.editor.Undo();
    EXPECT_TRUE(P(1)->IsFrozen());
}

// Strengthen and Solidify: the selection takes the inverse of the picked
// pattern's flag, as one step; undo puts each pattern's own value back.
TEST_F(QtView3DGarmentCommandsTest, StrengthenAndSolidifyInvertThePickedPatternsFlag)
{
    const struct {
        const char* slot;
        bool (Pattern::*get)() const;
        void (Pattern::*set)(bool);
        const char* onText;
    } flags[] = {{"OnPatternStrengthen", &Pattern::IsReinforced, &Pattern::SetReinforced, "Strengthen"},
                 {"OnSolidify", &Pattern::IsSolidified, &Pattern::SetSolidified, "Solidify"}};
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.slot);
        (P(1)->*flag.set)(true);
        Select({0, 1});
        Pick(P(0));
        const int before = Steps();
        Invoke(*view, flag.slot);
        EXPECT_TRUE((P(0)->*flag.get)());
        EXPECT_TRUE((P(1)->*flag.get)());
        EXPECT_FALSE((P(2)->*flag.get)());
        EXPECT_EQ(Steps(), before + 1);
        garment.editor.Undo();
        EXPECT_FALSE((P(0)->*flag.get)());
        EXPECT_TRUE((P(1)->*flag.get)());
        (P(1)->*flag.set)(false);
    }
}

// Two half turns about the same axis bring the pattern back; the turn is
// about the picked pattern's centre and one step.
TEST_F(QtView3DGarmentCommandsTest, ReversingTwiceBringsThePatternBack)
{
    Select({1});
    Pick(P(1));
    const std::vector<vec3> start(P(1)->GetPositions(), P(1)->GetPositions() + 4);
    const int before = Steps();
    Invoke(*view, "OnReverseX");
    EXPECT_EQ(Steps(), before + 1);
    // About the vertical axis through x = 250: the left edge goes right.
    EXPECT_NEAR(P(1)->GetMesh3DPosition(0).x, 300.0f, 1e-3f);
    EXPECT_NEAR(P(1)->GetMesh3DPosition(0).y, 0.0f, 1e-3f);
    Invoke(*view, "OnReverseX");
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(P(1)->GetMesh3DPosition(v).x, start[v].x, 1e-3f) << v;
        EXPECT_NEAR(P(1)->GetMesh3DPosition(v).y, start[v].y, 1e-3f) << v;
        EXPECT_NEAR(P(1)->GetMesh3DPosition(v).z, start[v].z, 1e-3f) << v;
    }
    // Reverse Y turns about the horizontal axis: top and bottom swap.
    Invoke(*view, "OnReverseY");
    EXPECT_NEAR(P(1)->GetMesh3DPosition(0).y, 100.0f, 1e-3f);
    EXPECT_NEAR(P(0)->GetMesh3DPosition(0).y, 0.0f, 1e-3f);
}

// Roll Up turns only the selected cloth vertices, about the axis through
// their centre, and only with the selection or pinning tool in hand.
TEST_F(QtView3DGarmentCommandsTest, RollingUpTurnsTheSelectedVerticesOnly)
{
    Library* library = Library::GetInstance();
    Pick(P(1));
    cloth->SelectVertices({{1, 0}, {1, 3}}, true);
    const std::vector<vec3> start(P(1)->GetPositions(), P(1)->GetPositions() + 4);
    const int before = Steps();
    {
        SCOPED_TRACE("another tool");
        library->SetCurrent3DTool(0);
        Invoke(*view, "OnRollUpX");
        EXPECT_EQ(Steps(), before);
        EXPECT_EQ(P(1)->GetMesh3DPosition(0).x, start[0].x);
    }
    library->SetCurrent3DTool(16);
    // About the vertical line x = 200, z = 0 through vertices 0 and 3: they
    // stay, while the rest of the pattern stays too.
    Invoke(*view, "OnRollUpX");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_NEAR(P(1)->GetMesh3DPosition(0).x, 200.0f, 1e-3f);
    EXPECT_NEAR(P(1)->GetMesh3DPosition(1).x, 300.0f, 1e-3f);
    garment.editor.Undo();
    // About the horizontal line y = 50 through both: they swap.
    Invoke(*view, "OnRollUpY");
    EXPECT_NEAR(P(1)->GetMesh3DPosition(0).y, 100.0f, 1e-3f);
    EXPECT_NEAR(P(1)->GetMesh3DPosition(3).y, 0.0f, 1e-3f);
    EXPECT_NEAR(P(1)->GetMesh3DPosition(1).y, 0.0f, 1e-3f) << "not selected";
    EXPECT_NEAR(P(1)->GetMesh3DPosition(2).y, 100.0f, 1e-3f) << "not selected";
    garment.editor.Undo();
    for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(P(1)->GetMesh3DPosition(v).y, start[v].y, 1e-3f) << v;
    {
        SCOPED_TRACE("no selected vertex");
        cloth->SelectVertices({}, true);
        const int now = Steps();
        Invoke(*view, "OnRollUpY");
        EXPECT_EQ(Steps(), now);
    }
    library->SetCurrent3DTool(0);
}

// Flip Normal mirrors the flat layout and winds every flat triangle the
// other way, the 3D positions staying; undo turns the pattern back.
TEST_F(QtView3DGarmentCommandsTest, FlippingTheNormalWindsTheFlatMeshTheOtherWay)
{
    Select({0});
    const std::vector<uint32_t> triangles = P(0)->baTri;
    const std::vector<vec2> rest = P(0)->baRest;
    const vec3 corner = P(0)->GetMesh3DPosition(1);
    const int before = Steps();
    Invoke(*view, "OnFlipNormal");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(P(0)->baTri, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    // Mirrored about the outline's centre x = 50.
    EXPECT_NEAR(P(0)->baRest[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(P(0)->baRest[1].x, 0.0f, 1e-3f);
    EXPECT_NEAR(P(0)->baRest[1].y, rest[1].y, 1e-3f);
    EXPECT_EQ(P(0)->GetMesh3DPosition(1).x, corner.x);
    EXPECT_EQ(P(1)->baTri, triangles) << "not selected";
    garment.editor.Undo();
    EXPECT_EQ(P(0)->baTri, triangles);
    for (size_t v = 0; v < rest.size(); ++v)
        EXPECT_NEAR(P(0)->baRest[v].x, rest[v].x, 1e-3f) << v;
    Library::GetInstance()->ClearSelection();
    Invoke(*view, "OnFlipNormal");
    EXPECT_EQ(Steps(), before) << "nothing selected";
}

// Quadrangulate and Triangulate switch the selected garment patterns' mesh
// kind, one step each, none when every selected pattern has it already.
TEST_F(QtView3DGarmentCommandsTest, TheSelectedPatternsSwitchBetweenTrianglesAndQuads)
{
    // Each step rebuilds the cloth, which here no window makes anew: the
    // test hands the garment back after each.
    const auto run = [this](const std::function<void()>& step) {
        step();
        Library::GetInstance()->SetClothController(cloth.get());
    };
    for (auto& pattern : patterns)
        pattern->SetQuadMesh(false);
    Select({0, 2});
    const int before = Steps();
    run([this] { Invoke(*view, "OnQuadrangulateSelected"); });
    EXPECT_TRUE(P(0)->GetQuadMeshWish());
    EXPECT_FALSE(P(1)->GetQuadMeshWish());
    EXPECT_TRUE(P(2)->GetQuadMeshWish());
    EXPECT_EQ(Steps(), before + 1);
    run([this] { Invoke(*view, "OnQuadrangulateSelected"); });
    EXPECT_EQ(Steps(), before + 1);
    run([this] { garment.editor.Undo(); });
    EXPECT_FALSE(P(0)->GetQuadMeshWish());
    EXPECT_FALSE(P(2)->GetQuadMeshWish());

    P(0)->SetQuadMesh(true);
    P(2)->SetQuadMesh(true);
    Select({2});
    run([this] { Invoke(*view, "OnTriangulateSelected"); });
    EXPECT_TRUE(P(0)->GetQuadMeshWish()) << "not selected";
    EXPECT_FALSE(P(2)->GetQuadMeshWish());
    EXPECT_EQ(Steps(), before + 1);
    run([this] { garment.editor.Undo(); });
    EXPECT_TRUE(P(2)->GetQuadMeshWish());
}

TEST_F(QtView3DGarmentCommandsTest, TheWrapDirectionFlipsBetweenOneAndTwo)
{
    const struct {
        uint32_t from;
        uint32_t to;
    } cases[] = {{0, Arrangement::kSpiralUp},
                 {Arrangement::kSpiralUp, Arrangement::kSpiralDown},
                 {Arrangement::kSpiralDown, Arrangement::kSpiralUp}};
    Select({0});
    for (const auto& c : cases) {
        P(0)->SetArrangementSpiralType(c.from);
        P(1)->SetArrangementSpiralType(c.from);
        const int before = Steps();
        Invoke(*view, "OnFlipWrapDirection");
        EXPECT_EQ(P(0)->GetArrangementSpiralType(), c.to) << c.from;
        EXPECT_EQ(P(1)->GetArrangementSpiralType(), c.from) << "not selected";
        EXPECT_EQ(Steps(), before + 1);
        garment.editor.Undo();
        EXPECT_EQ(P(0)->GetArrangementSpiralType(), c.from);
    }
}

// Hiding toggles: a selection of one shown and one hidden pattern hides
// both, a second hide shows both; Show All shows everything.
TEST_F(QtView3DGarmentCommandsTest, HidingTogglesTheSelectionAndShowAllShowsEverything)
{
    std::vector<std::unique_ptr<MatShape>> shapes;
    for (auto& pattern : patterns) {
        shapes.push_back(std::make_unique<MatShape>());
        pattern->SetRenderMesh(shapes.back().get());
    }
    P(1)->SetRenderMeshShown(false);
    Select({0, 1});
    QAction* showCloth = view->FindMainWindowAction("action_ShowCloth");
    const int before = Steps();
    Invoke(*view, "OnHide3DPattern");
    EXPECT_FALSE(P(0)->IsRenderMeshFlagged());
    EXPECT_FALSE(P(1)->IsRenderMeshFlagged());
    EXPECT_TRUE(P(2)->IsRenderMeshFlagged());
    EXPECT_FALSE(showCloth->isChecked());
    EXPECT_EQ(Steps(), before + 1);
    Invoke(*view, "OnHide3DPattern");
    EXPECT_TRUE(P(0)->IsRenderMeshFlagged());
    EXPECT_TRUE(P(1)->IsRenderMeshFlagged());
    EXPECT_TRUE(showCloth->isChecked());
    garment.editor.Undo();
    EXPECT_FALSE(P(1)->IsRenderMeshFlagged());

    // The garment toggle shows all without a step.
    const int shown = Steps();
    Invoke(*view, "OnShowAll3DPattern");
    EXPECT_TRUE(P(0)->IsRenderMeshFlagged());
    EXPECT_TRUE(P(1)->IsRenderMeshFlagged());
    EXPECT_TRUE(showCloth->isChecked());
    EXPECT_EQ(Steps(), shown);
}

std::vector<Pin*> PinsOf(const Pattern& pattern)
{
    return std::vector<Pin*>(pattern.listPin->begin(), pattern.listPin->end());
}

// Pins on the selected vertices, switched off and on, then all removed:
// each a step of its own; a command that changes nothing makes none.
TEST_F(QtView3DGarmentCommandsTest, PinCommandsAreOneStepEachAndNoneWhenNothingChanges)
{
    ASSERT_NE(P(0)->listPin, nullptr);
    cloth->SelectVertices({{0, 1}, {0, 2}, {1, 3}}, true);
    int before = Steps();
    Invoke(*view, "OnCreatePin");
    ASSERT_EQ(PinsOf(*P(0)).size(), 2u);
    ASSERT_EQ(PinsOf(*P(1)).size(), 1u);
    EXPECT_EQ(PinsOf(*P(0))[0]->GetGroupIndex(), PinsOf(*P(1))[0]->GetGroupIndex());
    EXPECT_FALSE(cloth->HasSelectedVertices());
    EXPECT_EQ(Steps(), before + 1);
    // Nothing selected any more: no new pins, no step.
    Invoke(*view, "OnCreatePin");
    EXPECT_EQ(Steps(), before + 1);

    Pin* pin = PinsOf(*P(0))[0];
    pin->Select();
    before = Steps();
    Invoke(*view, "OnDeactivatePin");
    EXPECT_FALSE(pin->IsActive());
    EXPECT_TRUE(PinsOf(*P(1))[0]->IsActive());
    Invoke(*view, "OnDeactivatePin");
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_TRUE(pin->IsActive());
    Library::GetInstance()->ClearSelection();

    // Only the selected pattern's pins, then all.
    Select({1});
    // The step keeps a removed pin by ID only; the test frees it.
    const std::unique_ptr<Pin> removed(PinsOf(*P(1))[0]);
    Invoke(*view, "OnRemoveAllPinsOnSelectedPatterns");
    EXPECT_EQ(PinsOf(*P(0)).size(), 2u);
    EXPECT_TRUE(PinsOf(*P(1)).empty());
    Library::GetInstance()->ClearSelection();
    before = Steps();
    Invoke(*view, "OnRemoveAllPins");
    EXPECT_TRUE(PinsOf(*P(0)).empty());
    EXPECT_EQ(P(0)->arrPinnedVertex, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(Steps(), before + 1);
    Invoke(*view, "OnRemoveAllPins");
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_EQ(PinsOf(*P(0)).size(), 2u);
    EXPECT_EQ(P(0)->arrPinnedVertex[1], 1);
}

// Attaching glues the free pins onto the nearest collider point, half the
// collision thickness out; detaching lets them go where they are. Each is
// one step; undo puts the vertex back.
TEST_F(QtView3DGarmentCommandsTest, PinsAreGluedToTheAvatarAndLetGoAgain)
{
    Mesh floor;
    floor.SetGeometry({vec3(-1000, -1000, -50), vec3(1000, -1000, -50), vec3(0, 1000, -50)}, {0, 1, 2});
    cloth->AddCollider(&floor);
    cloth->SelectVertices({{0, 1}}, true);
    Invoke(*view, "OnCreatePin");
    ASSERT_EQ(PinsOf(*P(0)).size(), 1u);
    Pin* pin = PinsOf(*P(0))[0];
    const float lift = 0.5f * P(0)->GetCollisionThickness();
    int before = Steps();
    Invoke(*view, "OnAttachAllPinsToAvatar");
    EXPECT_TRUE(pin->IsAttached());
    EXPECT_EQ(Steps(), before + 1);
    const vec3 glued = P(0)->GetMesh3DPosition(1);
    EXPECT_NEAR(glued.x, 100.0f, 1e-3f);
    EXPECT_NEAR(glued.y, 0.0f, 1e-3f);
    EXPECT_NEAR(glued.z, -50.0f + lift, 1e-3f);
    const vec3 w = pin->GetColliderBarycentric();
    EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
    // Nothing free is left: no step.
    Invoke(*view, "OnAttachAllPinsToAvatar");
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_FALSE(pin->IsAttached());
    EXPECT_NEAR(P(0)->GetMesh3DPosition(1).z, 0.0f, 1e-3f);
    garment.editor.Redo();
    EXPECT_TRUE(pin->IsAttached());
    EXPECT_NEAR(P(0)->GetMesh3DPosition(1).z, -50.0f + lift, 1e-3f);

    // Only a selected pin lets go with Detach from Avatar.
    Invoke(*view, "OnDetachFromAvatar");
    EXPECT_TRUE(pin->IsAttached()) << "not selected";
    pin->Select();
    before = Steps();
    Invoke(*view, "OnDetachFromAvatar");
    EXPECT_FALSE(pin->IsAttached());
    EXPECT_NEAR(P(0)->GetMesh3DPosition(1).z, -50.0f + lift, 1e-3f);
    EXPECT_EQ(Steps(), before + 1);
    Invoke(*view, "OnDetachAllPinsFromAvatar");
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_TRUE(pin->IsAttached());
    Invoke(*view, "OnDetachAllPinsFromAvatar");
    EXPECT_FALSE(pin->IsAttached());
    Invoke(*view, "OnAttachToAvatar");
    EXPECT_TRUE(pin->IsAttached());
    Library::GetInstance()->ClearSelection();
    cloth->RemoveCollider(&floor);
}

// Without a garment, a pattern editor or a picked pattern each family of
// commands returns without touching anything.
TEST_F(QtView3DGarmentCommandsTest, EachFamilyRefusesWithItsObjectAbsent)
{
    Library* library = Library::GetInstance();
    Select({0});
    const char* picked[] = {"OnActivate3DPattern",
                            "OnActivatePatternWithSeamLine",
                            "OnDeactivatePatternWithSewings",
                            "OnSetFreezePattern",
                            "OnPatternStrengthen",
                            "OnSolidify",
                            "OnReverseX",
                            "OnReverseY",
                            "OnRollUpX",
                            "OnRollUpY"};
    const char* clothOnly[] = {"OnSetUnFreezePattern",  "OnFlipWrapDirection",
                               "OnHide3DPattern",       "OnShowAll3DPattern",
                               "OnCreatePin",           "OnRemovePin",
                               "OnRemoveAllPins",       "OnRemoveAllPinsOnSelectedPatterns",
                               "OnActivatePin",         "OnDeactivatePin",
                               "OnFlipNormal",          "OnQuadrangulateSelected",
                               "OnTriangulateSelected", "OnAttachAllPinsToAvatar",
                               "OnAttachToAvatar",      "OnDetachAllPinsFromAvatar",
                               "OnDetachFromAvatar"};
    P(0)->SetArrangementSpiralType(Arrangement::kSpiralDown);
    P(0)->SetQuadMesh(false);
    cloth->SelectVertices({{0, 1}}, true);
    const vec3 corner = P(0)->GetMesh3DPosition(1);
    const std::vector<uint32_t> triangles = P(0)->baTri;
    const auto unchanged = [this, corner, triangles] {
        const vec3 now = P(0)->GetMesh3DPosition(1);
        return P(0)->IsActive() && !P(0)->IsFrozen() && !P(0)->IsReinforced() && !P(0)->IsSolidified() &&
               !P(0)->GetQuadMeshWish() && P(0)->baTri == triangles &&
               P(0)->GetArrangementSpiralType() == Arrangement::kSpiralDown && now.x == corner.x && now.y == corner.y &&
               now.z == corner.z;
    };
    const int before = Steps();
    {
        SCOPED_TRACE("no picked pattern");
        Pick(nullptr);
        for (const char* slot : picked)
            Invoke(*view, slot);
        EXPECT_TRUE(unchanged());
    }
    {
        SCOPED_TRACE("no garment");
        Pick(P(0));
        library->SetClothController(nullptr);
        for (const char* slot : picked)
            Invoke(*view, slot);
        for (const char* slot : clothOnly)
            Invoke(*view, slot);
        EXPECT_TRUE(unchanged());
        library->SetClothController(cloth.get());
    }
    {
        SCOPED_TRACE("no pattern editor");
        garment.editor.DetachFromParent();
        ASSERT_EQ(library->GetPatternEditor(), nullptr);
        for (const char* slot : {"OnActivate3DPattern", "OnSetFreezePattern", "OnPatternStrengthen", "OnSolidify"})
            Invoke(*view, slot);
        EXPECT_TRUE(unchanged());
    }
    EXPECT_EQ(Steps(), before);
}

} // namespace
