// The scene graph's current and imported cameras, collision objects,
// selection queries, fashion-show stages, FBX loader and ground. Nothing
// here draws.
#include <gtest/gtest.h>

#include "Simulation/BoundingTriangle.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Notes how many cameras the scene reports each time it asks for the menu to be rebuilt, so a test
// sees both the number of rebuilds and whether the new camera was already listed.
class FakeMainFrame : public MainFrameBase {
public:
    void RebuildCameraMenu(SceneGraph* scene) override
    {
        std::vector<Camera*> cameras;
        scene->GetCameras(cameras);
        menuSizes.push_back(cameras.size());
    }
    std::vector<size_t> menuSizes;
};

// A cloth controller that simulates nothing and only records what it is told about colliders. The
// test switches simulating by hand.
class FakeCloth : public Controller {
public:
    FakeCloth() { SetType(ELEMENT_CLOTH_CONTROLLER); }
    bool IsSimulating() const override { return simulating; }
    // Keeps just the latest list, while updates counts every call, so an unneeded update is
    // noticed even if the list is unchanged.
    void UpdateColliders(PatternEditor*, const std::vector<Mesh*>& list, const DeforQuilvaneProperty&) override
    {
        colliders = list;
        ++updates;
    }
    // Stores the pointer for comparison only; the mesh may be deleted afterwards and must not be
    // read through it.
    void RemoveCollider(Mesh* collider) override { removed.push_back(collider); }
    bool simulating = false;
    std::vector<Mesh*> colliders;
    std::vector<Mesh*> removed;
    int updates = 0;
};

std::vector<Camera*> CamerasOf(const SceneGraph& scene)
{
    std::vector<Camera*> cameras;
    scene.GetCameras(cameras);
    return cameras;
}

// True for a direct parent only; a node further up does not count.
bool IsChildOf(const Transformer* node, const Transformer* parent)
{
    return node->GetParent() == parent;
}

} // namespace

TEST(SceneGraphScene, ImportedCamerasGoAndTheDefaultCameraEndsCurrent)
{
    SceneGraph scene;
    Camera* defaultCamera = scene.GetCurrentCamera();
    // The last two arguments say whether the camera becomes the current one and whether it counts
    // as imported.
    Camera* first = scene.CreateCamera(vec3(0, 0, 0), vec3(0, 0, 0), "Imported 1", true, true);
    Camera* second = scene.CreateCamera(vec3(0, 0, 0), vec3(0, 0, 0), "Imported 2", false, true);
    EXPECT_EQ(scene.GetCurrentCamera(), first);
    // A camera made inactive leaves the current one alone.
    EXPECT_FALSE(second->IsActive());

    scene.SetCurrentCamera(first);
    EXPECT_TRUE(first->IsActive());
    // The current camera is itself among those removed, so the scene has to fall back to the
    // default one. The pointers first and second are not used after this call.
    scene.RemoveImportedCameras();
    EXPECT_EQ(CamerasOf(scene), std::vector<Camera*>{defaultCamera});
    EXPECT_EQ(scene.GetCurrentCamera(), defaultCamera);
    EXPECT_TRUE(defaultCamera->IsActive());
    std::vector<Camera*> inTree;
    // Looks through the tree as well as the camera list, since a camera could be dropped from one
    // and remain in the other.
    for (Transformer* child : scene.GetSimulationRoot()->GetChildren()) {
        if (auto* camera = dynamic_cast<Camera*>(child))
            inTree.push_back(camera);
    }
    EXPECT_EQ(inTree, std::vector<Camera*>{defaultCamera});
}

TEST(SceneGraphScene, SwitchingTheCurrentCameraMovesTheActiveFlag)
{
    SceneGraph scene;
    Camera* defaultCamera = scene.GetCurrentCamera();
    Camera* other = scene.CreateCamera(vec3(0, 0, 0), vec3(0, 0, 0), "Other", false, false);
    scene.SetCurrentCamera(other);
    EXPECT_EQ(scene.GetCurrentCamera(), other);
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(defaultCamera->IsActive());
    // Choosing the camera that is already current must keep it active. A switch that set the new
    // flag and then cleared the old one would turn it off here.
    scene.SetCurrentCamera(other);
    EXPECT_TRUE(other->IsActive());
}

TEST(SceneGraphScene, TheWindowRebuildsItsCameraMenuForEveryNewCamera)
{
    FakeMainFrame frame;
    // Set before the scene is made, because creating the default camera already rebuilds the menu.
    // That gives the 1 in the expected sizes, and the second camera gives the 2.
    Library::GetInstance()->SetMainFrame(&frame);
    {
        // The inner block destroys the scene while the frame is still registered, so a rebuild
        // during destruction would add a third size and fail the test.
        SceneGraph scene;
        scene.CreateCamera(vec3(0, 0, 0), vec3(0, 0, 0), "Second", false, false);
    }
    // The frame is a local object, and the Library must not keep a pointer to it after the test.
    Library::GetInstance()->SetMainFrame(nullptr);
    EXPECT_EQ(frame.menuSizes, (std::vector<size_t>{1, 2}));
}

TEST(SceneGraphScene, CollisionPlanesJoinTheLibraryAndReachTheCloth)
{
    Library* library = Library::GetInstance();
    auto* cloth = new FakeCloth;
    library->AddController(cloth);
    SceneGraph scene;
    // The normal has length 2 on purpose. The height is measured along the unit normal, giving
    // -300; without normalising it would be -600.
    BoundingTriangle* wall = scene.AddCollisionPlane(vec3(0, 0, -300), vec3(0, 0, 2));
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->GetHeight(), -300.0f, 1e-3f);
    ASSERT_EQ(cloth->colliders.size(), 2u);
    EXPECT_EQ(cloth->colliders[0], library->GetGroundPlane());
    EXPECT_EQ(cloth->colliders[1], wall);

    // The ground plane stays whatever is asked.
    scene.RemoveCollisionObject(library->GetGroundPlane());
    EXPECT_EQ(library->GetColliders().size(), 2u);
    scene.RemoveCollisionObject(wall);
    ASSERT_EQ(library->GetColliders().size(), 1u);
    EXPECT_EQ(cloth->colliders.size(), 1u);
    // Counts every update since the cloth was registered, which happened before the scene was
    // made.
    EXPECT_EQ(cloth->updates, 3);
    // The cloth lets go of the removed plane before it is deleted.
    EXPECT_EQ(cloth->removed, std::vector<Mesh*>{wall});

    EXPECT_FALSE(scene.IsClothSimulating());
    cloth->simulating = true;
    EXPECT_TRUE(scene.IsClothSimulating());
}

TEST(SceneGraphScene, PlaneCollidersFaceAlongTheirNormal)
{
    // height is the distance of the plane from the origin along its unit normal, negative when the
    // normal points from the plane towards the origin.
    struct Case {
        vec3 point;
        vec3 normal;
        float height;
    };
    // The height is point · unit normal. In the first case only y counts, giving 12, and flipping
    // the normal gives -12. For (40, 0, 0) and (1, 1, 0) it is 40 / √2, about 28.28.
    const Case cases[] = {
        {vec3(5, 12, 7), vec3(0, 1, 0), 12.0f},
        {vec3(0, 12, 0), vec3(0, -1, 0), -12.0f},
        {vec3(0, 0, -300), vec3(0, 0, 2), -300.0f},
        {vec3(40, 0, 0), vec3(1, 1, 0), 40.0f / std::sqrt(2.0f)},
        // No direction: the x axis.
        {vec3(40, 0, 0), vec3(0, 0, 0), 40.0f},
    };
    for (const Case& c : cases) {
        BoundingTriangle plane(c.point, c.normal);
        EXPECT_NEAR(plane.GetHeight(), c.height, 1e-3f);
        const vec3 n = plane.GetTriangleNormal(0);
        const float length = std::sqrt(c.normal.x * c.normal.x + c.normal.y * c.normal.y + c.normal.z * c.normal.z);
        // Testing the length first avoids dividing by zero for the null normal, which is expected
        // to become the x axis.
        const vec3 expected =
            length > 0 ? vec3(c.normal.x / length, c.normal.y / length, c.normal.z / length) : vec3(1, 0, 0);
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, expected.z, 1e-5f);
        // Its corners lie on the plane: normal · corner is the height.
        for (uint32_t i = 0; i < 3; ++i) {
            const vec3 p = plane.GetVertexPosition(i);
            EXPECT_NEAR(p.x * n.x + p.y * n.y + p.z * n.z, c.height, 1e-3f);
        }
    }
}

TEST(SceneGraphScene, TheGroundQuadSitsJustBelowTheGroundPlane)
{
    Library::GetInstance()->GetGroundPlane()->SetHeight(50.0f);
    SceneGraph scene;
    // The drawn ground lies 0.1 below the collision plane: 50 - 0.1 = 49.9.
    EXPECT_FLOAT_EQ(scene.GetGroundHeight(), 49.9f);
}

TEST(SceneGraphScene, GenerationSixDrawsASmallerGroundAboveThePlane)
{
    Library::GetInstance()->GetGroundPlane()->SetHeight(50.0f);
    struct Case {
        uint32_t generation;
        float height;
        float halfWidth;
        float farZ;
    };
    // Generation 6 puts the ground 0.2 above the plane (50.2) and shrinks its width and far edge,
    // while the near edge stays at 10000. It comes between two others, so a setting that stuck
    // from one scene to the next would fail the last case.
    for (const Case& c : {Case{71, 49.9f, 10000.0f, -10000.0f}, Case{6, 50.2f, 1010.0f, -1100.0f},
                          Case{7, 49.9f, 10000.0f, -10000.0f}}) {
        // The version is set before each scene is built, so that every scene is made under its own
        // generation.
        ProgramVersion::GetInstance()->Set(c.generation, 4, 1, 99, 32511, QStringLiteral("Product"), 1);
        SceneGraph scene;
        EXPECT_FLOAT_EQ(scene.GetGroundHeight(), c.height) << c.generation;
        EXPECT_EQ(scene.GetGroundHalfWidth(), c.halfWidth) << c.generation;
        EXPECT_EQ(scene.GetGroundNearZ(), 10000.0f) << c.generation;
        EXPECT_EQ(scene.GetGroundFarZ(), c.farZ) << c.generation;
    }
    // Drops the changed version so that it does not carry over into later tests. The checks in the
    // loop are non-fatal, so this line is reached even if one fails.
    ProgramVersion::DestroyInstance();
}

TEST(SceneGraphScene, TheSelectedNodeIsFoundChildrenFirst)
{
    SceneGraph scene;
    EXPECT_EQ(scene.FindSelectedTransformer(), nullptr);
    auto* parent = new Transformer3D;
    auto* child = new Transformer3D;
    parent->AddChild(child);
    scene.AddToSimulationRoot(parent);
    parent->Select();
    EXPECT_EQ(scene.FindSelectedTransformer(), parent);
    // The parent stays selected, so finding the child shows that a node's children are searched
    // before the node itself.
    child->Select();
    EXPECT_EQ(scene.FindSelectedTransformer(), child);
    // Parent and child are both still selected, yet the cloth node is the one returned.
    scene.GetClothNode()->Select();
    EXPECT_EQ(scene.FindSelectedTransformer(), scene.GetClothNode());
}

TEST(SceneGraphScene, SelectionsAreEqualWhenTheyNameTheSameElements)
{
    Element a;
    Element b;
    const std::vector<SelectedElement> none;
    EXPECT_TRUE(SceneGraph::EqualSelections(none, none));
    const std::vector<SelectedElement> ab{SelectedElement(&a), SelectedElement(&b)};
    const std::vector<SelectedElement> ab2{SelectedElement(&a), SelectedElement(&b)};
    const std::vector<SelectedElement> ba{SelectedElement(&b), SelectedElement(&a)};
    const std::vector<SelectedElement> justA{SelectedElement(&a)};
    EXPECT_TRUE(SceneGraph::EqualSelections(ab, ab2));
    // The same two elements in another order do not count as equal.
    EXPECT_FALSE(SceneGraph::EqualSelections(ab, ba));
    EXPECT_FALSE(SceneGraph::EqualSelections(ab, justA));
    EXPECT_FALSE(SceneGraph::EqualSelections(none, justA));
}

TEST(SceneGraphScene, StagesSwitchUnderTheRootAndAreOwned)
{
    SceneGraph scene;
    Transformer3D* root = scene.GetSimulationRoot();
    for (int i = 0; i < 4; ++i) {
        auto* stage = new Transformer3D;
        stage->AddChild(new Transformer3D);
        // GetStages returns the scene's own list by reference, so this hands the stage over to the
        // scene.
        scene.GetStages().push_back(stage);
    }
    // A copy of the pointers, used to check each stage after every switch.
    const std::vector<Transformer3D*> stages = scene.GetStages();
    scene.SwitchStage(1);
    EXPECT_TRUE(IsChildOf(stages[1], root));
    // Switching takes the previous stage off the root before or while the new one goes on, so at
    // most one is shown.
    scene.SwitchStage(2);
    EXPECT_FALSE(IsChildOf(stages[1], root));
    EXPECT_TRUE(IsChildOf(stages[2], root));
    // Only the first three can be shown; any other index only detaches.
    scene.SwitchStage(3);
    for (Transformer3D* stage : stages)
        EXPECT_EQ(stage->GetParent(), nullptr);
    // Leaves one stage attached and three detached when the scene is destroyed, which covers both
    // cases of ownership.
    scene.SwitchStage(0);
    // The scene graph deletes them all, shown or not (the test environment
    // fails the test on a leaked element).
}

TEST(SceneGraphScene, TheFbxLoaderIsMadeOnlyForAPath)
{
    SceneGraph scene;
    // An empty path creates nothing, so the result is null as long as no loader exists.
    EXPECT_EQ(scene.GetFbxLoader(""), nullptr);
    EXPECT_FALSE(scene.HasFbxLoader());
    FBXLoader* loader = scene.GetFbxLoader("body.fbx");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetFilePath(), "body.fbx");
    // Once there is a loader, the path is ignored: another path or an empty one returns the same
    // object, still set to body.fbx.
    EXPECT_EQ(scene.GetFbxLoader("other.fbx"), loader);
    EXPECT_EQ(scene.GetFbxLoader(""), loader);
    scene.DeleteFbxLoader();
    EXPECT_FALSE(scene.HasFbxLoader());
    // Makes a new loader after the deletion and leaves it in place, so the scene is destroyed
    // while holding one.
    scene.GetFbxLoader("kept.fbx");
}
