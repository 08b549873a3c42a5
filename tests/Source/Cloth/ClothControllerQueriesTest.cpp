/*
 * Checks what a ClothController answers about its patterns, pins, seams and trims: boxes, centre,
 * counts, selection, sewn pairs and camera clearance. Apart from the empty-cloth test, each test
 * builds small squares, hands their raw pointers to a cloth through Adopt, and compares the
 * answers with values worked out by hand. The test bodies keep ownership of the patterns, seams
 * and trims, so partner link, pin list, seams and trims are detached again at the end. Pin group
 * numbers and the fit map mode come from the shared Library, not from a cloth.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include <cmath>
#include <memory>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class ClothControllerQueriesTest : public QuilvanixTest::ClothControllerFixture {};

} // namespace

TEST_F(ClothControllerQueriesTest, EmptyControllerHasEmptyBoxesAndNoSummary)
{
    ClothController cloth;
    QuilvanixTest::ExpectNear(cloth.GetCenter(), vec3(0, 0, 0));
    // An empty box is inverted: the minimum holds the largest float and the maximum its negative,
    // so the corners mean nothing until IsEmpty has been asked.
    for (const ClothController::Box& box :
         {cloth.GetTrimsBoundingBox(), cloth.GetSelectedTrimsBoundingBox(), cloth.GetShownTrimsBoundingBox()}) {
        EXPECT_TRUE(box.IsEmpty());
        EXPECT_EQ(box.minimum.x, 3.4028235e38f);
        EXPECT_EQ(box.maximum.z, -3.4028235e38f);
    }
    for (int level : {-1, 0, 1, 2}) {
        EXPECT_EQ(cloth.GetFitMapRatio(level), 0.0f);
        EXPECT_EQ(cloth.GetFitMapSpotCount(level), 0u);
    }
    EXPECT_FALSE(cloth.AreSewnTogether(nullptr, nullptr));
    EXPECT_FALSE(cloth.HasSelectedPatternSewnToUnselected());
}

TEST_F(ClothControllerQueriesTest, CenterAndCountsCoverEveryPattern)
{
    auto a = MakeFlatSquare(0.0f);
    auto b = MakeSquare({{20, 0, 4}, {30, 0, 4}, {20, 10, 4}, {30, 10, 4}});
    auto cloth = Adopt({a.get(), b.get()});
    // The boxes span x 0 to 30, y 0 to 10 and z 0 to 4, which puts the centre at (15, 5, 2); the
    // mean of the eight vertices is the same point.
    QuilvanixTest::ExpectNear(cloth->GetCenter(), vec3(15, 5, 2));
    EXPECT_EQ(cloth->GetPatternTriangleCount(), 4u);
    ClothController::Box box;
    cloth->GetBoundingBox(box);
    QuilvanixTest::ExpectNear(box.maximum, vec3(30, 10, 4));
    QuilvanixTest::ExpectNear(box.minimum, vec3(0, 0, 0));
}

TEST_F(ClothControllerQueriesTest, SelectedPatternsAndTwins)
{
    auto a = MakeFlatSquare(0.0f);
    auto b = MakeFlatSquare(1.0f);
    auto c = MakeFlatSquare(2.0f);
    a->SetPartner(b.get());
    SelectPattern(*a);
    auto cloth = Adopt({a.get(), b.get(), c.get()});
    std::vector<Pattern*> selected;
    cloth->CollectSelectedPatterns(selected);
    EXPECT_EQ(selected, (std::vector<Pattern*>{a.get()}));
    std::vector<Pattern*> twins;
    cloth->CollectPatternsWithSelectedTwin(twins);
    // Only b qualifies: its partner a is selected, while c has no partner.
    EXPECT_EQ(twins, (std::vector<Pattern*>{b.get()}));
    // Locals are destroyed in reverse order, b before a, so the link is cut while both still
    // exist.
    a->SetPartner(nullptr);
}

TEST_F(ClothControllerQueriesTest, PinGroups)
{
    auto a = MakeFlatSquare(0.0f);
    auto cloth = Adopt({a.get()});
    PinList pins(true);
    pins.push_back(new Pin(1.0f, 0, 7, 0));
    pins.push_back(new Pin(1.0f, 1, 7, 0));
    pins.push_back(new Pin(1.0f, 2, 9, 0));
    pins[0]->Select();
    pins[1]->Select();
    PinList* own = a->listPin;
    // The pattern borrows a list on the stack; its own list must be back before pins is destroyed,
    // because a outlives it.
    a->listPin = &pins;

    std::set<unsigned int> groups;
    cloth->CollectSelectedPinGroups(groups);
    // Two selected pins of group 7 give one entry, and group 9 has no selected pin.
    EXPECT_EQ(groups, (std::set<unsigned int>{7}));
    std::vector<Pin*> inGroup;
    cloth->CollectPinsOfGroup(7, inGroup);
    EXPECT_EQ(inGroup, (std::vector<Pin*>{pins[0], pins[1]}));
    a->listPin = own;

    const unsigned int before = Library::GetInstance()->NextPinGroupIndex();
    EXPECT_EQ(ClothController::NextPinGroup(), before + 1);
}

TEST_F(ClothControllerQueriesTest, SewnPatternsAndSeamsToUnselected)
{
    auto a = MakeFlatSquare(0.0f);
    auto b = MakeFlatSquare(0.0f);
    auto c = MakeFlatSquare(0.0f);
    auto seam = QuilvanixTest::MakeDrapedSeam(a.get(), {1, 3}, b.get(), {0, 2});
    auto self = QuilvanixTest::MakeDrapedSeam(c.get(), {0, 2}, c.get(), {1, 3});
    auto cloth = Adopt({a.get(), b.get(), c.get()});
    cloth->GetSeamLinePairGroups().push_back(seam.get());
    cloth->GetSeamLinePairGroups().push_back(self.get());

    EXPECT_TRUE(cloth->AreSewnTogether(a.get(), b.get()));
    EXPECT_TRUE(cloth->AreSewnTogether(b.get(), a.get()));
    // A pattern counts as sewn to itself only through a seam with both sides on it, which c has
    // and a has not.
    EXPECT_FALSE(cloth->AreSewnTogether(a.get(), a.get()));
    EXPECT_TRUE(cloth->AreSewnTogether(c.get(), c.get()));
    EXPECT_FALSE(cloth->AreSewnTogether(a.get(), c.get()));

    EXPECT_FALSE(cloth->HasSelectedPatternSewnToUnselected());
    SelectPattern(*a);
    EXPECT_TRUE(cloth->HasSelectedPatternSewnToUnselected());
    SelectPattern(*b);
    // With a and b both selected their seam no longer crosses the selection, and the seam of c on
    // itself cannot cross it.
    EXPECT_FALSE(cloth->HasSelectedPatternSewnToUnselected());
    cloth->GetSeamLinePairGroups().Base::clear();
}

namespace {

// A trim drawn by a render object of its own.
class ShapedTrim : public TrimObject {
public:
    // The one triangle uses points 0, 1 and 2, so at least three points are required.
    explicit ShapedTrim(std::vector<vec3> points)
        : shape(std::make_unique<MatShape>(points, std::vector<uint32_t>{0, 1, 2}))
    {
    }
    MatShape* GetTrimShape() const override { return shape.get(); }
    std::unique_ptr<MatShape> shape;
};

} // namespace

// Camera fitting: the running minimum from 3000 over the pattern vertices
// across the width and the height, and over the trims' vertices; a trim
// without a shape adds nothing. The boxes of the trims by their filters, and
// the owner of a trim's shape.
TEST_F(ClothControllerQueriesTest, CameraClearanceAndTrims)
{
    Camera camera;
    camera.SetFrustum(-2.0f, 2.0f, -1.0f, 1.0f, 10.0f, 10000.0f);
    // With an identity view, world coordinates can stand in for camera coordinates in the expected
    // values.
    camera.SetViewMatrix(Mat4Identity());
    ASSERT_GT(camera.GetHalfWidth(), 0.0f);
    const auto expected = [&](const vec3& p) {
        // Points off the axis lose clearance. Taking near 10, half width 2 and half height 1 from
        // the frustum, (10, 10, -400) gives min(400 - 55, 400 - 110) = 290.
        return std::min(std::fabs(p.z) - 1.1f * camera.GetNear() * std::fabs(p.x) / camera.GetHalfWidth(),
                        std::fabs(p.z) - 1.1f * camera.GetNear() * std::fabs(p.y) / camera.GetHalfHeight());
    };
    EXPECT_EQ(ClothController().GetCameraClearance(camera), 3000.0f);

    auto a = MakeSquare({{0, 0, -500}, {10, 0, -500}, {0, 10, -500}, {10, 10, -400}});
    auto cloth = Adopt({a.get()});
    const float patterns = cloth->GetPatternsCameraClearance(camera);
    EXPECT_FLOAT_EQ(patterns, expected(vec3(10, 10, -400)));
    EXPECT_EQ(cloth->GetCameraClearance(camera), patterns);
    // Far beyond the limits: the start value.
    a->TransformMesh3D(Mat4Translation(vec3(0, 0, -9000)));
    // The nearest vertex is now at z = -9400, still far above 3000 after the deduction, so from
    // here on the trims alone decide the clearance.
    EXPECT_EQ(cloth->GetPatternsCameraClearance(camera), 3000.0f);

    ShapedTrim near({{0, 0, -100}, {50, 0, -100}, {0, 5, -120}});
    ShapedTrim far({{0, 0, -800}, {1, 0, -800}, {0, 1, -900}});
    TrimObject bare;
    auto& trims = cloth->GetKindItems<TrimObject>();
    trims = {&bare, &near, &far};
    // By the same numbers this vertex gives 100 - 275 = -175: the result may be negative and is
    // not clamped to zero.
    EXPECT_FLOAT_EQ(cloth->GetCameraClearance(camera), expected(vec3(50, 0, -100)));
    EXPECT_EQ(ClothController::GetTrimsCameraClearance(camera, {&bare}), 3000.0f);
    far.shape->Select();
    EXPECT_FLOAT_EQ(cloth->GetSelectedTrimsCameraClearance(camera), expected(vec3(1, 0, -800)));
    near.shape->SetVisible(false);
    // Hiding near leaves only far, whose off-axis vertex (1, 0, -800) beats (0, 0, -800) by a few
    // units.
    EXPECT_FLOAT_EQ(cloth->GetShownTrimsCameraClearance(camera), expected(vec3(1, 0, -800)));

    const ClothController::Box all = cloth->GetTrimsBoundingBox();
    // This box ignores visibility: x = 50 comes from the hidden trim.
    QuilvanixTest::ExpectNear(all.maximum, vec3(50, 5, -100));
    QuilvanixTest::ExpectNear(all.minimum, vec3(0, 0, -900));
    QuilvanixTest::ExpectNear(cloth->GetSelectedTrimsBoundingBox().maximum, vec3(1, 1, -800));
    QuilvanixTest::ExpectNear(cloth->GetShownTrimsBoundingBox().minimum, vec3(0, 0, -900));

    bool found = false;
    EXPECT_EQ(cloth->FindItemOwningShape(far.shape->GetShape(), found), &far);
    EXPECT_TRUE(found);
    EXPECT_EQ(cloth->FindItemOwningShape(a->GetRenderMesh() ? a->GetRenderMesh()->GetShape() : nullptr, found),
              nullptr);
    // The flag was still true from the hit above, so a miss has to write false itself.
    EXPECT_FALSE(found);
    // The trims were declared after cloth and are destroyed before it, so their pointers leave its
    // list first.
    trims.clear();

    EXPECT_FALSE(cloth->AreRenderShapesShown());
    EXPECT_FALSE(ClothController::IsFitMapShown());
    Library::GetInstance()->GetClothDisplayState().ToggleFitMapMode(1);
    EXPECT_TRUE(ClothController::IsFitMapShown());
    // The mode sits in the Library and would outlast this cloth, hence the second toggle to undo
    // the first.
    Library::GetInstance()->GetClothDisplayState().ToggleFitMapMode(1);
    EXPECT_EQ(cloth->GetStitchVertexCount(), 0u);
}
