#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/BoxButtonStyle.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// A quarter turn about z, then a shift.
mat4 TurnAndShift(const vec3& shift)
{
    mat4 m = Mat4Translation(shift);
    m[0] = 0.0f;
    m[1] = 1.0f;
    m[4] = -1.0f;
    m[5] = 0.0f;
    return m;
}

std::vector<vec3> PositionsOf(const Pattern& pattern)
{
    return {pattern.GetPositions(), pattern.GetPositions() + pattern.GetOwnVertexCount()};
}

void ExpectSame(const mat4& a, const mat4& b)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(a[k], b[k]) << k;
}

void ExpectNear(const std::vector<vec3>& a, const std::vector<vec3>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-4f) << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-4f) << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-4f) << i;
    }
}

// The buttons are laid from their style's model (a 10 mm box); not placed
// on a pattern, they stand at the identity placement.
class ClothControllerTransformsTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle();
};

} // namespace

// The placement is stored as given and the mesh laid at it from the
// button's model, so placing back returns the mesh exactly.
TEST_F(ClothControllerTransformsTest, ButtonPlacementRoundTrips)
{
    ButtonHead button(style.get(), {}, {});
    const std::vector<vec3> model = PositionsOf(button);
    ASSERT_EQ(model.size(), 8u);
    ExpectSame(button.GetTransformMatrix(), Mat4Identity());

    const mat4 m = TurnAndShift(vec3(3.0f, -2.0f, 1.0f));
    button.SetTransformMatrix(m);
    mat4 read;
    button.GetTransformMatrix(read);
    ExpectSame(read, m);
    std::vector<vec3> placed;
    for (const vec3& p : model)
        placed.push_back(Mat4TransformPoint(m, p));
    ExpectNear(PositionsOf(button), placed);

    for (int k = 0; k < 4; ++k)
        button.SetTransformMatrix(Mat4Multiply(TurnAndShift(vec3(0.0f, 0.0f, 0.0f)), button.GetTransformMatrix()));
    button.SetTransformMatrix(Mat4Identity());
    ExpectNear(PositionsOf(button), model);
}

// The garment's move takes a sewn button along as a placement, leaves a
// loose one, and puts a carried one where its carrier is.
TEST_F(ClothControllerTransformsTest, GarmentMoveCarriesButtonsByTheirPlacement)
{
    auto panel = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 0.0f);
    ButtonHead sewn(style.get(), {}, {});
    ButtonHead loose(style.get(), {}, {});
    ButtonHead carried(style.get(), {}, {});
    for (ButtonHead* button : {&sewn, &carried})
        button->GetSewingAreas().emplace_back().center = ParametricPoint(panel.get(), 0, vec3(1.0f, 0.0f, 0.0f));
    Transformer3D carrier;
    const mat4 world = Mat4Translation(vec3(0.0f, 100.0f, 0.0f));
    carrier.SetWorldMatrix(world);
    carried.SetCarrier(&carrier);
    EXPECT_TRUE(carried.IsAttachedToSurface());

    ClothItems items;
    for (Pattern* pattern : std::initializer_list<Pattern*>{panel.get(), &sewn, &loose, &carried})
        items.GetPatterns().push_back(pattern);
    ClothController c(items, {}, DeforQuilvaneProperty());
    const std::vector<vec3> panelBefore = PositionsOf(*panel);
    const std::vector<vec3> buttonModel = PositionsOf(loose);

    const mat4 m = TurnAndShift(vec3(10.0f, 0.0f, 0.0f));
    c.TransformPatterns(m);
    std::vector<vec3> moved;
    for (const vec3& p : panelBefore)
        moved.push_back(Mat4TransformPoint(m, p));
    ExpectNear(PositionsOf(*panel), moved);
    ExpectSame(sewn.GetTransformMatrix(), m);
    std::vector<vec3> sewnExpected;
    std::vector<vec3> carriedExpected;
    for (const vec3& p : buttonModel) {
        sewnExpected.push_back(Mat4TransformPoint(m, p));
        carriedExpected.push_back(Mat4TransformPoint(world, p));
    }
    ExpectNear(PositionsOf(sewn), sewnExpected);
    ExpectNear(PositionsOf(loose), buttonModel);
    ExpectSame(carried.GetTransformMatrix(), world);
    ExpectNear(PositionsOf(carried), carriedExpected);
}

namespace {

// A panel and a strip sewn along the panel's bottom row (0, 1, 2) by the
// strip's top row (3, 4, 5), the strip 20 mm under the panel.
class TrimRefreshTest : public ClothControllerTransformsTest {
protected:
    QuilvanixTest::DocumentPatternEditor editor;
    std::unique_ptr<Pattern> panel;
    std::unique_ptr<Pattern> strip;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<ClothController> cloth;

    // The patterns take the Library's fabric, so they are made after it.
    void SetUp() override
    {
        ClothControllerTransformsTest::SetUp();
        panel = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 0.0f);
        strip = QuilvanixTest::MakeFlatGrid(3, 2, 0.0f, -20.0f);
        seam = QuilvanixTest::MakeSeam(strip.get(), {3, 4, 5}, panel.get(), {0, 1, 2});
    }

    ClothController& Make(bool withPanel)
    {
        ClothItems items;
        if (withPanel)
            items.GetPatterns().push_back(panel.get());
        items.GetPatterns().push_back(strip.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        return *cloth;
    }

    void TearDown() override
    {
        cloth.reset();
        editor.DetachFromParent();
    }
};

} // namespace

// After the panel moved, the strip's seam lies on the panel again and the
// rest of the strip keeps its shape; a strip along a panel the cloth does
// not hold is left as it is and marked unusable.
TEST_F(TrimRefreshTest, BindingsAndPipingsFollowThePatternTheyRunAlong)
{
    auto* binding = new Binding;
    binding->AddSegment(std::make_unique<BindingSegment>(nullptr, strip.get(), nullptr, seam.get()));
    editor.GetKindItems<Binding>().push_back(binding);
    auto* piping = new Piping;
    piping->SetPattern(strip.get());
    editor.GetKindItems<Piping>().push_back(piping);
    auto* zipper = new Zipper;
    editor.GetKindItems<Zipper>().push_back(zipper);

    const std::vector<vec3> stripBefore = PositionsOf(*strip);
    for (bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "panel held" : "panel not held");
        strip->SetPositions(stripBefore);
        panel->SetPositions(PositionsOf(*QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 0.0f)));
        ClothController& c = Make(withPanel);
        panel->TransformMeshPositions3D(Mat4Translation(vec3(0.0f, 0.0f, 7.0f)));
        const auto check = [&](const char* kind, bool usable) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(usable, withPanel);
            const std::vector<vec3> after = PositionsOf(*strip);
            if (!withPanel) {
                ExpectNear(after, stripBefore);
                return;
            }
            for (int k = 0; k < 3; ++k) {
                const vec3 partner = panel->GetMesh3DPosition(k);
                EXPECT_NEAR(after[static_cast<size_t>(3 + k)].z, partner.z, 1e-5f);
                EXPECT_NEAR(after[static_cast<size_t>(3 + k)].y, partner.y, 1e-5f);
            }
            // The strip's far row keeps its place beside the seam.
            for (size_t k = 0; k < 3; ++k) {
                const vec3 before = stripBefore[k] - stripBefore[3 + k];
                const vec3 now = after[k] - after[3 + k];
                EXPECT_NEAR(now.y, before.y, 1e-5f);
                EXPECT_NEAR(now.z, before.z, 1e-5f);
            }
        };
        c.RefreshAllBindings();
        check("binding", binding->IsUsable());
        strip->SetPositions(stripBefore);
        c.RefreshAllPipings();
        check("piping", piping->IsUsable());
        c.RefreshAllZippers();
        EXPECT_FALSE(zipper->AreTapesUsable());
    }
    editor.GetKindItems<Binding>().clear();
    editor.GetKindItems<Piping>().clear();
    editor.GetKindItems<Zipper>().clear();
    delete binding;
    delete zipper;
    piping->SetPattern(nullptr);
    delete piping;
}

// After a rebuild the trims are laid again: the piping along the moved
// panel, the zipper's tapes; a binding on no rebuilt pattern keeps its state.
TEST_F(TrimRefreshTest, TheTrimMarksAreClearedByLayingTheTrimsAgain)
{
    auto* piping = new Piping;
    piping->SetPattern(strip.get());
    editor.GetKindItems<Piping>().push_back(piping);
    auto* zipper = new Zipper;
    zipper->SetTapesArranged(true);
    editor.GetKindItems<Zipper>().push_back(zipper);
    auto* binding = new Binding;
    binding->SetUsable(true);
    editor.GetKindItems<Binding>().push_back(binding);
    editor.GetPatterns().push_back(panel.get());
    panel->SetUpdateLevel(5);

    ClothController& c = Make(true);
    panel->TransformMeshPositions3D(Mat4Translation(vec3(0.0f, 0.0f, 7.0f)));
    piping->SetUsable(false);
    c.ClearTrimMarks();
    EXPECT_TRUE(piping->IsUsable());
    EXPECT_NEAR(strip->GetMesh3DPosition(3).z, panel->GetMesh3DPosition(0).z, 1e-5f);
    EXPECT_FALSE(zipper->AreTapesUsable());
    EXPECT_TRUE(binding->IsUsable());

    editor.GetPatterns().clear();
    editor.GetKindItems<Binding>().clear();
    editor.GetKindItems<Piping>().clear();
    editor.GetKindItems<Zipper>().clear();
    delete binding;
    delete zipper;
    piping->SetPattern(nullptr);
    delete piping;
}

// Lines changed without a new cloth: only the held patterns that were
// listed are marked updated.
TEST_F(TrimRefreshTest, RefreshedPatternsAreMarkedWhenTheClothHoldsThem)
{
    ClothController& c = Make(false);
    c.RefreshPatterns({panel.get(), strip.get()});
    EXPECT_FALSE(c.IsPatternMarkedUpdated(panel.get()));
    EXPECT_TRUE(c.IsPatternMarkedUpdated(strip.get()));
    c.RefreshPatterns({});
    EXPECT_FALSE(c.IsPatternMarkedUpdated(strip.get()));
}
