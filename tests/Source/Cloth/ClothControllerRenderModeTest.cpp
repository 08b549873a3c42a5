#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

class ShapedTrim : public TrimObject {
public:
    ShapedTrim()
        : shape(std::make_unique<MatShape>(std::vector<vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                           std::vector<uint32_t>{0, 1, 2}))
    {
    }
    MatShape* GetTrimShape() const override { return shape.get(); }
    std::unique_ptr<MatShape> shape;
};

class PlaneMeasure : public GarmentMeasure {
public:
    explicit PlaneMeasure(bool shown) : shown(shown) {}
    bool HasMeasuringPlane() const override { return true; }
    bool IsMeasuringPlaneShown() const override { return shown; }
    void SetMeasuringPlaneShown(bool on) override { shown = on; }
    bool shown;
};

// Three 10 × 10 grid patterns (active, frozen, deactivated) under a cloth
// node, beside a stitch band's render shape and a 3D trim.
class ClothControllerRenderModeTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::unique_ptr<ClothController> cloth;
    Transformer3D node;
    ThickRegion region;
    std::unique_ptr<MatShape> band;
    ShapedTrim trim;
    ClothControllerDisplayState saved;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        saved = Display();
        ClothItems items;
        for (int i = 0; i < 3; ++i) {
            patterns.push_back(QuilvanixTest::MakeGridPattern(10, 10.0f));
            patterns.back()->GetLineList().clear();
            items.GetPatterns().push_back(patterns.back().get());
        }
        patterns[1]->SetActiveFlag(false);
        patterns[1]->SetFreeze(true);
        patterns[2]->SetActiveFlag(false);
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        Display().SetRenderMode(1);
    }

    // The patterns' shapes, the band and the trim, in render mode 1.
    void AttachShapes()
    {
        auto* bandShape = new ClothShape;
        bandShape->SetSourceMesh(&region);
        band = std::make_unique<MatShape>();
        band->SetShape(bandShape, true);
        band->AddMatMesh(new MatMesh);
        node.AddSceneObject(band.get());
        cloth->GetKindItems<TrimObject>().push_back(&trim);
        cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    }

    void TearDown() override
    {
        node.RemoveSceneObject(band.get());
        cloth->GetKindItems<TrimObject>().clear();
        Display() = saved;
        for (auto& pattern : patterns)
            pattern->SetRenderMesh(nullptr);
        cloth.reset();
        node.DetachSceneObjects();
    }

    static ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }
    MatShape* ShapeOf(int i) const { return patterns[i]->GetRenderMesh(); }
};

} // namespace

// Every mode away from and back to 1 without passing 0: the shapes stay,
// and each takes the mode's polygon mode and second draw flag. The stitch
// band keeps its second pass in the transparent mode, where every pattern
// and trim is highlighted whatever its activation.
TEST_F(ClothControllerRenderModeTest, ModesSetPolygonModeSecondPassAndDisplayStates)
{
    AttachShapes();
    ASSERT_NE(ShapeOf(0), nullptr);
    MatShape* const first = ShapeOf(0);
    struct Case {
        int mode;
        uint32_t polygon;
        bool second;
        bool bandSecond;
        std::vector<uint32_t> patternStates; // active, frozen, deactivated
        uint32_t trimState;
    };
    const Case cases[] = {
        {4, 6913, false, false, {0, 3, 1}, 0}, {2, 6914, false, false, {0, 3, 1}, 0},
        {3, 6914, false, true, {4, 4, 4}, 4},  {7, 6914, false, false, {0, 3, 1}, 0},
        {5, 6914, false, false, {0, 3, 1}, 0}, {1, 6914, true, true, {0, 3, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        cloth->SetClothRenderMode(c.mode);
        EXPECT_EQ(Display().GetClothRenderMode(), c.mode);
        EXPECT_EQ(ShapeOf(0), first);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ShapeOf(i)->GetRenderMode(), c.polygon);
            EXPECT_EQ(ShapeOf(i)->GetTextureSwitch(), c.second);
            EXPECT_EQ(ShapeOf(i)->GetMeshDisplayState(), c.patternStates[i]) << i;
        }
        EXPECT_EQ(band->GetRenderMode(), c.polygon);
        EXPECT_EQ(band->GetTextureSwitch(), c.bandSecond);
        EXPECT_EQ(trim.shape->GetRenderMode(), c.polygon);
        EXPECT_EQ(trim.shape->GetTextureSwitch(), c.second);
        EXPECT_EQ(trim.shape->GetMeshDisplayState(), c.trimState);
    }
}

// Into and out of the thick mode the shapes are built again, each time in
// the mode they are going to (front and back, with no outline lines for a
// rim: 200 vertices; one surface: 100), and the seam display is refreshed.
TEST_F(ClothControllerRenderModeTest, TheThickModeRebuildsTheShapesBothWays)
{
    AttachShapes();
    RecordingMainFrame frame;
    struct Case {
        int mode;
        uint32_t vertices;
    };
    for (const Case& c : {Case{0, 200u}, Case{2, 100u}, Case{0, 200u}}) {
        SCOPED_TRACE(c.mode);
        const MatShape* before = ShapeOf(0);
        const int refreshes = frame.Count(QStringLiteral("RefreshSeamDisplay3D"));
        cloth->SetClothRenderMode(c.mode);
        ASSERT_NE(ShapeOf(0), nullptr);
        EXPECT_NE(ShapeOf(0), before);
        EXPECT_EQ(ShapeOf(0)->GetVertexCount(), c.vertices);
        EXPECT_EQ(ShapeOf(0)->GetTextureSwitch(), c.mode == 0);
        EXPECT_EQ(frame.Count(QStringLiteral("RefreshSeamDisplay3D")), refreshes + 1);
    }
}

// Without render shapes a mode change only stores the mode, and the fit map
// does not toggle; with them it toggles on and off.
TEST_F(ClothControllerRenderModeTest, WithoutRenderShapesOnlyTheModeIsStored)
{
    cloth->SetClothRenderMode(0);
    cloth->SetClothRenderMode(4);
    EXPECT_EQ(Display().GetClothRenderMode(), 4);
    EXPECT_EQ(ShapeOf(0), nullptr);
    cloth->ToggleFitMapMode(1);
    EXPECT_EQ(Display().GetFitMapMode(), -1);

    AttachShapes();
    EXPECT_EQ(ShapeOf(0)->GetRenderMode(), 6913u);
    cloth->ToggleFitMapMode(1);
    EXPECT_EQ(Display().GetFitMapMode(), 1);
    cloth->ToggleFitMapMode(1);
    EXPECT_EQ(Display().GetFitMapMode(), -1);
}

TEST_F(ClothControllerRenderModeTest, SeamLineSwitchRefreshesTheSeamDisplay)
{
    RecordingMainFrame frame;
    cloth->SetShowSeamLine(false);
    EXPECT_FALSE(Display().ShowSeamLine);
    cloth->ShowSeamLineIfHidden();
    EXPECT_TRUE(Display().ShowSeamLine);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSeamDisplay3D")), 2);
    cloth->ShowSeamLineIfHidden();
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshSeamDisplay3D")), 2);
}

// With the measures shown, the planes' flags are kept in order and cleared
// and the measures selected; with them hidden nothing is kept or selected.
// The pins and both cut-line overlays go off either way.
TEST_F(ClothControllerRenderModeTest, CaptureHidesOverlaysAndKeepsThePlaneFlags)
{
    PlaneMeasure shown(true);
    GarmentMeasure bare;
    PlaneMeasure hidden(false);
    cloth->GetGarmentMeasures() = {&shown, nullptr, &bare, &hidden};
    for (bool measures : {false, true}) {
        SCOPED_TRACE(measures);
        Display().ShowGarmentMeasure = measures;
        Display().ShowUserSpecifiedConstraint = Display().ShowCutLine3DPattern = Display().ShowCutLine3DAvatar = true;
        std::vector<bool> bits{true};
        cloth->HideOverlaysForCapture(bits);
        EXPECT_EQ(bits, measures ? (std::vector<bool>{true, true, false}) : std::vector<bool>{true});
        EXPECT_EQ(shown.IsMeasuringPlaneShown(), !measures);
        EXPECT_EQ(bare.IsSelected(), measures);
        EXPECT_EQ(Display().ShowGarmentMeasure, measures);
        EXPECT_FALSE(Display().ShowUserSpecifiedConstraint);
        EXPECT_FALSE(Display().ShowCutLine3DPattern);
        EXPECT_FALSE(Display().ShowCutLine3DAvatar);
    }
    bare.Deselect();
    shown.Deselect();
    hidden.Deselect();
    cloth->GetGarmentMeasures().clear();
}

// A pattern drag hides the ghosts; selecting or deselecting a pattern of
// the Library's cloth shows them again.
TEST_F(ClothControllerRenderModeTest, SelectingAPatternShowsTheArrangementGhostsAgain)
{
    Library::GetInstance()->SetClothController(cloth.get());
    for (bool select : {true, false}) {
        SCOPED_TRACE(select);
        cloth->SetArrangementGhostShown(false);
        if (select)
            patterns[0]->Select();
        else
            patterns[0]->Deselect();
        EXPECT_TRUE(cloth->IsArrangementGhostShown());
    }
    Library::GetInstance()->SetClothController(nullptr);
}
