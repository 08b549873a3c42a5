// The scene graph's replacement of the simulated garment over a fake cloth
// controller factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/BoundingTriangle.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Stands in for the garment side and logs what the scene graph asks of it. Deleting and collecting
// really act on the scene, the Library and the stored colliders, because the scene graph relies on
// their effect when it rebuilds a garment.
class FakeFactory : public ClothControllerFactory {
public:
    explicit FakeFactory(SceneGraph& scene) : scene(scene) {}

    void RenumberGarmentTree(ClothItems* garment, bool flag) override { renumbered.push_back({garment, flag}); }
    void CollectCollisionObjects(Controller* cloth, std::vector<Mesh*>& out) const override
    {
        // Appends the colliders the controller was created with and leaves earlier entries of the
        // list alone. An unknown controller adds nothing.
        const auto found = colliders.find(cloth);
        if (found != colliders.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
    }
    void DeleteClothController(bool resetView) override
    {
        // The call is logged even when there is no controller to remove, so the list counts
        // requests and not removals.
        deletions.push_back(resetView);
        // The Library keeps owning it; it only leaves the scene.
        Library* library = Library::GetInstance();
        if (Controller* old = library->GetClothController()) {
            scene.GetSimulationRoot()->RemoveController(old);
            library->SetClothController(nullptr);
        }
    }
    Controller* CreateClothController(ClothItems* garment, const std::vector<Mesh*>& given,
                                      const DeforQuilvaneProperty& parameters, bool flag) override
    {
        // Plays a build that fails. It returns before anything is recorded, so the created fields
        // keep their old values.
        if (refuse)
            return nullptr;
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        // Stored under the controller so that CollectCollisionObjects can hand the same meshes
        // back when the garment is rebuilt.
        colliders[cloth] = given;
        createdFrom = garment;
        createdFlag = flag;
        // Keeps the address, not a copy, so a test can tell whether the Library's own parameters
        // were passed.
        createdParameters = &parameters;
        return cloth;
    }
    void SetUpClothController(Controller* cloth, ClothItems* newItems, Transformer3D* clothNode) override
    {
        setUps.push_back({cloth, newItems, clothNode});
    }

    struct SetUp {
        Controller* cloth;
        ClothItems* newItems;
        Transformer3D* clothNode;
    };
    SceneGraph& scene;
    bool refuse = false;
    std::vector<std::pair<ClothItems*, bool>> renumbered;
    std::vector<bool> deletions;
    std::map<Controller*, std::vector<Mesh*>> colliders;
    ClothItems* createdFrom = nullptr;
    bool createdFlag = false;
    const DeforQuilvaneProperty* createdParameters = nullptr;
    std::vector<SetUp> setUps;
};

class SceneGraphCloth : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory is registered globally by address, so SetUp replaces whatever an earlier
        // test left there with this fixture's own.
        SetClothControllerFactory(&factory);
        // One piece is enough to make the garment count as filled. The pattern is declared before
        // the garment and so outlives the pointer stored here.
        garment.GetPatterns().push_back(&pattern);
    }

    std::vector<Mesh*> LibraryColliders() const
    {
        std::vector<Mesh*> out;
        scene.GetColliders(out);
        return out;
    }
    bool IsOnRoot(Controller* cloth) const
    {
        const auto& held = scene.GetSimulationRoot()->GetControllers();
        return std::find(held.begin(), held.end(), cloth) != held.end();
    }

    Library* library = Library::GetInstance();
    // The scene only asks whether the garment holds a piece.
    Shape2D pattern;
    ClothItems garment;
    ClothItems newItems;
    SceneGraph scene;
    // Declared after the scene, because the factory takes a reference to it on construction.
    FakeFactory factory{scene};
};

TEST_F(SceneGraphCloth, GarmentIsBuiltWithTheSceneCollidersAndSetUpUnderTheClothNode)
{
    scene.CreateClothController(&garment, &newItems, true);
    Controller* cloth = library->GetClothController();
    ASSERT_NE(cloth, nullptr);
    ASSERT_EQ(factory.renumbered.size(), 1u);
    EXPECT_EQ(factory.renumbered[0], std::make_pair(&garment, true));
    // The old garment is asked to go even on the first build, when there is none, and the view is
    // not to be reset.
    EXPECT_EQ(factory.deletions, std::vector<bool>{false});
    EXPECT_EQ(factory.createdFrom, &garment);
    EXPECT_TRUE(factory.createdFlag);
    // Compares addresses: the solver parameters must be those in the Library, so that later
    // changes to them are seen.
    EXPECT_EQ(factory.createdParameters, &library->GetSimulationProperties().GetSolverParameters());
    EXPECT_EQ(factory.colliders[cloth], LibraryColliders());
    EXPECT_TRUE(IsOnRoot(cloth));
    ASSERT_EQ(factory.setUps.size(), 1u);
    EXPECT_EQ(factory.setUps[0].cloth, cloth);
    EXPECT_EQ(factory.setUps[0].newItems, &newItems);
    EXPECT_EQ(factory.setUps[0].clothNode, scene.GetClothNode());
}

TEST_F(SceneGraphCloth, RebuildingKeepsTheCollidersOfTheFirstController)
{
    scene.CreateClothController(&garment, &newItems, false);
    Controller* first = library->GetClothController();
    const std::vector<Mesh*> firstColliders = factory.colliders[first];
    // Makes the scene's current colliders differ from those of the first controller. Without this,
    // the test could not tell which of the two lists a rebuild takes.
    library->AddCollider(new BoundingTriangle(vec3(0.0f, 0.0f, 0.0f), vec3(1.0f, 0.0f, 0.0f)));
    ASSERT_NE(LibraryColliders(), firstColliders);

    scene.CreateClothController(&garment, &newItems, false);
    Controller* second = library->GetClothController();
    // The Library still owns the first controller, so its address cannot be reused and the
    // comparison is meaningful.
    ASSERT_NE(second, first);
    EXPECT_EQ(factory.colliders[second], firstColliders);
    EXPECT_FALSE(IsOnRoot(first));
    EXPECT_TRUE(IsOnRoot(second));
}

TEST_F(SceneGraphCloth, EmptyGarmentLeavesNoClothController)
{
    scene.CreateClothController(&garment, &newItems, false);
    ClothItems empty;
    scene.CreateClothController(&empty, &newItems, false);
    EXPECT_EQ(library->GetClothController(), nullptr);
    // The first entry comes from the build with a piece, the second from the empty garment, which
    // does ask for the view to be reset. The single set-up shows that no controller followed.
    EXPECT_EQ(factory.deletions, (std::vector<bool>{false, true}));
    EXPECT_EQ(factory.setUps.size(), 1u);
}

TEST_F(SceneGraphCloth, WithoutFactoryGarmentOrNewControllerNothingIsRegistered)
{
    // A null garment stops the call before the renumbering, which the count at the end relies on.
    scene.CreateClothController(nullptr, &newItems, false);
    // From here the factory returns null. The call gets as far as the renumbering, but nothing may
    // be registered or set up.
    factory.refuse = true;
    scene.CreateClothController(&garment, &newItems, false);
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_TRUE(factory.setUps.empty());
    SetClothControllerFactory(nullptr);
    scene.CreateClothController(&garment, &newItems, false);
    // Of the three calls only the refused build renumbered the garment. The null garment and the
    // missing factory both ended earlier.
    EXPECT_EQ(factory.renumbered.size(), 1u);
}

} // namespace
