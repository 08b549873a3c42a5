/*
 * Exercises the avatar manager against small capsule bodies and record avatars, from an empty
 * manager through adding, querying, selecting, deleting and clearing. The fixture registers one
 * Avatar with the Library singleton for each test, so code that goes through the Library sees the
 * same object the test drives. Bodies hand their root to the manager but keep their skin and
 * shape, so teardown has to clear the manager before the bodies. Undo is checked by calling Undo
 * and Redo on the records a recording stack captured, and window notifications by counting calls
 * on a recording main frame. Tests that hang extra shapes, tapes or borrowed roots on an avatar
 * take them off again before the fixture clears it.
 */
#include <memory>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/LinearAvatarTape.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/CapsuleBody.h"
#include "support/RecordAvatar.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"

using namespace Quilvane;
using QuilvanixTest::CapsuleBody;

namespace {

// Shared set-up for the manager tests. A body is split between two holders: its root goes to the
// avatar member, while the rest of the CapsuleBody stays in bodies, where tests reach its hip,
// knee, skin and shape.
class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->SetAvatar(&avatar); }
    void TearDown() override
    {
        // The order matters: the Library lets go of the manager first, then Clear runs while the
        // skins and shapes in bodies still exist, and only then are the bodies destroyed.
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
        bodies.clear();
        // A test may have installed a lambda that captures this fixture, so the global hook must
        // not outlive it.
        SetAvatarReferenceHook(nullptr);
    }

    // A leg body moved by offset along x, handed to the manager.
    AvatarRoot* AddBody(float offset)
    {
        bodies.push_back(std::make_unique<CapsuleBody>());
        CapsuleBody& body = *bodies.back();
        // The matrix is set before ForceUpdate so that the skin is brought up to date with the
        // moved root before the manager sees the body.
        body.root->SetLocalMatrix(Mat4Translation(vec3(offset, 0, 0)));
        body.skin->ForceUpdate();
        avatar.AddAvatarRoot(body.ReleaseRoot());
        // Still readable after ReleaseRoot, which gives up the body's claim on the root but leaves
        // the pointer usable for lookups.
        return body.root;
    }

    // A render shape over the body's skin shape, under its hip.
    MatMesh* AddRenderShape(CapsuleBody& body)
    {
        auto* matShape = new MatShape;
        // The shape is only lent here; the body's smart pointer keeps it, which is why removal
        // resets it before the MatShape is deleted.
        matShape->SetShape(body.shape.get());
        auto* mesh = new MatMesh(matShape, body.shape->GetIndexedMeshes()[0]);
        matShape->AddMatMesh(mesh);
        body.hip->AddSceneObject(matShape);
        renderShapes.push_back({body.hip, matShape});
        return mesh;
    }
    // Undoes AddRenderShape for each recorded pair. A test that added shapes calls this itself
    // while the nodes still exist, because TearDown does not. Each MatShape is detached from its
    // node first, then parted from the borrowed shape, then deleted.
    void RemoveRenderShapes()
    {
        for (auto [node, matShape] : renderShapes) {
            node->RemoveSceneObject(matShape);
            matShape->SetShape(nullptr);
            delete matShape;
        }
        renderShapes.clear();
    }

    Avatar avatar;
    // Held by pointer, so a CapsuleBody keeps its address when the vector grows and references
    // from earlier calls remain valid.
    std::vector<std::unique_ptr<CapsuleBody>> bodies;
    // Each node with the shape hung below it, in the order added, so index 1 is the shape of the
    // second body that was given one.
    std::vector<std::pair<Transformer3D*, MatShape*>> renderShapes;
};

TEST_F(AvatarTest, EmptyManagerAnswersNothing)
{
    EXPECT_EQ(avatar.GetLastAvatarRoot(), nullptr);
    EXPECT_EQ(avatar.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(0, 0, 0)), nullptr);
    EXPECT_EQ(avatar.GetLastSkinController(), nullptr);
    const vec3 centre = avatar.GetSkinCenter();
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
    avatar.RefreshJointList();
    EXPECT_TRUE(avatar.GetJointList().empty());
    EXPECT_TRUE(avatar.ShowAvatarTape);
    EXPECT_EQ(avatar.DisplayMode, 1);
    Camera camera;
    // 3000 is the value the search starts from, so it is also the answer when there is no mesh to
    // measure.
    EXPECT_EQ(avatar.GetNearestMeshDistance(camera), 3000.0f);
    const std::array<float, 6> box = avatar.GetBoundingBox();
    // With no vertices the box stays inverted: the maxima, which come first, hold the lowest float
    // and the minima the highest. Callers that need to know whether there is anything to bound can
    // use the result of GetMeshBounds, which is false here.
    EXPECT_EQ(box[0], -3.4028235e38f);
    EXPECT_EQ(box[5], 3.4028235e38f);
    vec3 low;
    vec3 high;
    EXPECT_FALSE(avatar.GetMeshBounds(low, high));
    EXPECT_EQ(avatar.GetLastAvatarBodyMatShape(), nullptr);
    EXPECT_TRUE(avatar.GetMatShapeNameOfController(nullptr).isEmpty());
}

TEST_F(AvatarTest, ALoadedAvatarIsDocumentContent)
{
    // Adding a garment or an avatar to such a document asks first.
    EXPECT_FALSE(Library::GetInstance()->HasDocumentContent());
    // The Library learns of this body only through the manager that SetUp registered; nothing is
    // added to the Library directly.
    AddBody(0.0f);
    EXPECT_TRUE(avatar.HasAvatarRoots());
    EXPECT_TRUE(Library::GetInstance()->HasDocumentContent());
}

TEST_F(AvatarTest, GeometryQueriesSpanEveryBodyAndFindTheSkinOfAMesh)
{
    AddBody(-500.0f);
    AddBody(500.0f);
    MatMesh* leftMesh = AddRenderShape(*bodies[0]);
    AddRenderShape(*bodies[1]);
    renderShapes[1].second->SetName(QStringLiteral("rightBody"));

    const std::array<float, 6> box = avatar.GetBoundingBox();
    vec3 low;
    vec3 high;
    ASSERT_TRUE(avatar.GetMeshBounds(low, high));
    // The box lists its maxima in entries 0 to 2 and its minima in 3 to 5, so entry 0 is matched
    // with high.x and entry 3 with low.x.
    EXPECT_FLOAT_EQ(box[0], high.x);
    EXPECT_FLOAT_EQ(box[3], low.x);
    EXPECT_LT(box[3], -500.0f);
    EXPECT_GT(box[0], 500.0f);
    std::map<unsigned int, MatShape*> shapes;
    avatar.CollectMatShapes(shapes);
    EXPECT_EQ(shapes.size(), 2u);

    EXPECT_EQ(avatar.FindSkinControllerOfMesh(leftMesh), bodies[0]->skin.get());
    EXPECT_EQ(avatar.GetMatShapeNameOfController(bodies[1]->skin.get()), QStringLiteral("rightBody"));
    EXPECT_EQ(avatar.GetLastAvatarBodyMatShape(), nullptr);
    // The body shape is found by way of the root's main skin controller, so the query above
    // answers null until this search has run.
    bodies[1]->root->FindMainSkinController();
    EXPECT_EQ(avatar.GetLastAvatarBodyMatShape(), renderShapes[1].second);

    // From a camera out along x the nearest vertex is the right body's;
    // from farther than 3000 nothing is nearer than the start value.
    Camera camera;
    camera.SetPosition(vec3(2800.0f, 500.0f, 0.0f));
    const float nearest = avatar.GetNearestMeshDistance(camera);
    EXPECT_LT(nearest, 3000.0f);
    // No vertex lies beyond box[0] in x, so the distance along x alone is at least 2800 - box[0];
    // the 0.01 allows for float rounding.
    EXPECT_GE(nearest, 2800.0f - box[0] - 1e-2f);
    camera.SetPosition(vec3(5000.0f, 500.0f, 0.0f));
    EXPECT_EQ(avatar.GetNearestMeshDistance(camera), 3000.0f);
    RemoveRenderShapes();
}

TEST_F(AvatarTest, DeletingAvatarsIsOneUndoStepThatBringsThemBack)
{
    RecordingMainFrame frame;
    QuilvanixTest::RecordingUndoStack stack;
    AvatarRoot* first = AddBody(0.0f);
    AvatarRoot* second = AddBody(100.0f);
    avatar.SetCurrentAvatarRoot(second);
    // The roots are passed in reverse of their order in the manager, so the checks after Undo show
    // that the former order comes back, not the order of the request.
    avatar.DeleteAvatars({second, first});
    EXPECT_EQ(avatar.GetAvatarContainer(), nullptr);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshAvatarEditor")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshAvatarList")), 1);
    ASSERT_EQ(stack.records.size(), 1u);

    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(avatar.GetAvatarRootAt(0), first);
    EXPECT_EQ(avatar.GetAvatarRootAt(1), second);
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), second);
    EXPECT_TRUE(avatar.GetRemovedAvatarRoots().empty());
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(avatar.GetAvatarContainer(), nullptr);
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), nullptr);
    // Redo moves both roots back to the removed list, which Clear empties in TearDown.
    EXPECT_EQ(avatar.GetRemovedAvatarRoots().size(), 2u);
}

// Delete Accessories detaches only the accessories that hold a selected
// mesh, as one undo step; undo hangs each back below its joint at its former
// place, redo detaches it again.
TEST_F(AvatarTest, DeleteSelectedAccessoriesDetachesThemAsOneUndoStep)
{
    QuilvanixTest::RecordAvatar made;
    AvatarRoot* root = made.root;
    // The tree now belongs to the manager, so the helper's pointer is dropped to keep it from
    // handling the same root when it goes out of scope.
    made.root = nullptr;
    avatar.AddAvatarRoot(root);
    Transformer3D* head = made.joints.back();
    // Hangs a one-triangle accessory below the head joint: the shape is also entered in the
    // Library's material shapes, and the accessory flag is set on the node before it joins the
    // skeleton.
    const auto dress = [head](const char* name, float x) {
        auto* node = new Transformer3D(QString::fromLatin1(name));
        auto* shape = new MatShape({vec3(x, 1500, 0), vec3(x + 10, 1500, 0), vec3(x, 1510, 0)}, {0, 1, 2});
        node->AddSceneObject(shape);
        Library::GetInstance()->GetMaterialShapes().push_back(shape);
        AvatarRoot::SetAccessoryInSubtree(node, true);
        head->AddChild(node);
        return std::pair{node, shape};
    };
    auto [hair, hairShape] = dress("hair", 0.0f);
    auto [hat, hatShape] = dress("hat", 50.0f);
    hair->SetLocalMatrix(Mat4Translation(vec3(0.0f, 5.0f, 0.0f)));
    QuilvanixTest::RecordingUndoStack stack;

    // With nothing selected the call reports false and must not leave an empty step on the undo
    // stack.
    EXPECT_FALSE(avatar.DeleteSelectedAccessories());
    EXPECT_TRUE(stack.records.empty());

    MatMesh* picked = hairShape->GetMatMeshAt(0);
    picked->Select();
    EXPECT_TRUE(avatar.DeleteSelectedAccessories());
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(hair->GetParent(), nullptr);
    EXPECT_EQ(hat->GetParent(), head);
    // The mesh is deselected as its accessory goes, so the selection does not keep pointing into a
    // detached subtree.
    EXPECT_FALSE(picked->IsSelected());
    EXPECT_EQ(root->GetRemovedAccessories(), std::vector<Transformer3D*>{hair});

    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(hair->GetParent(), head);
    EXPECT_TRUE(root->GetRemovedAccessories().empty());
    EXPECT_TRUE(hair->IsAccessory());
    // The 5 set on the hair before deletion is still its local offset, so undo restores the
    // placement along with the parent.
    EXPECT_FLOAT_EQ(Mat4GetTranslation(hair->GetLocalMatrix()).y, 5.0f);
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(hair->GetParent(), nullptr);
    EXPECT_EQ(root->GetRemovedAccessories(), std::vector<Transformer3D*>{hair});
    (void)hatShape;
}

TEST_F(AvatarTest, SizeFileLoadsIntoTheAvatarItNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("body.avs"));
    QuilvanixTest::RecordAvatar source;
    // Makes the saved measurement differ from the default one, so that the equality after loading
    // can only come from the file.
    source.root->GetCurrentBody().listBodyLengthMeasurement[2] += 5.0f;
    ASSERT_TRUE(source.root->SaveAvatarSizeFile(path));

    QuilvanixTest::RecordAvatar target(0, 0);
    // A second avatar stands ahead of the target in the manager, so the loader has to pick the one
    // the file names and not simply the first.
    AddBody(0.0f);
    avatar.AddAvatarRoot(target.root);
    ASSERT_FALSE(target.root->IsBodyMatrixValid());
    // A copy, taken before loading; the final comparison with it shows that the bind matrices
    // really changed.
    const std::vector<mat4> bindBefore = target.skin->GetBindMatrices();
    avatar.LoadAvatarSizeFile(path, true, true);
    EXPECT_TRUE(target.root->IsBodyMatrixValid());
    EXPECT_EQ(target.root->GetCurrentBody().listBodyLengthMeasurement[2],
              source.root->GetCurrentBody().listBodyLengthMeasurement[2]);
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kAvatarSizeFileRecord)->path, path);
    // Loaded with apply, the solve ran: the bind matrices are the current
    // body's joints.
    const Body& body = target.root->GetCurrentBody();
    ASSERT_EQ(target.skin->GetBindMatrices().size(), body.listBodyJoint.size());
    for (size_t j = 0; j < body.listBodyJoint.size(); ++j) {
        const mat4 expected = Mat4Inverse(body.listBodyJoint[j].m4LtoW);
        EXPECT_NEAR(target.skin->GetBindMatrices()[j][13], expected[13], 1e-3f) << j;
    }
    EXPECT_NE(target.skin->GetBindMatrices()[2][13], bindBefore[2][13]);
    // The manager does not own the record avatar's tree.
    target.root->DetachFromParent();
}

TEST_F(AvatarTest, FindsTheAvatarOfAnElement)
{
    AvatarRoot* first = AddBody(-500.0f);
    AvatarRoot* second = AddBody(500.0f);
    EXPECT_EQ(avatar.GetLastAvatarRoot(), second);
    EXPECT_EQ(avatar.GetAvatarRootAt(0), first);
    EXPECT_TRUE(avatar.IsAvatarRoot(first));
    EXPECT_FALSE(avatar.IsAvatarRoot(bodies[0]->hip));
    EXPECT_EQ(avatar.FindAvatarRootOfTransformer(bodies[1]->knee), second);
    EXPECT_EQ(avatar.FindAvatarRootOfSkinController(bodies[0]->skin.get()), first);
    EXPECT_EQ(avatar.GetLastSkinController(), bodies[1]->skin.get());
    // Both bodies have the same number of vertices, so this also shows that the first match wins.
    EXPECT_EQ(avatar.FindSkinControllerByVertexCount(bodies[0]->skin->uiVertexCount), bodies[0]->skin.get());
    EXPECT_EQ(avatar.FindSkinControllerByVertexCount(3), nullptr);
    avatar.RefreshJointList();
    EXPECT_EQ(avatar.GetJointList().size(), 6u);

    // Nearest by the reference (pelvis) joint; a tie keeps the first.
    SetAvatarReferenceHook([this](const Transformer3D* root) -> const Transformer3D* {
        // Any root other than the first body's is answered with the second hip, which is enough
        // while only these two are loaded.
        return root == bodies[0]->root ? bodies[0]->hip : bodies[1]->hip;
    });
    // The hips stand at x = -500 and 500, so x = 400 is 900 from the first and 100 from the
    // second, while x = 0 is 500 from both.
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(400, 900, 0)), second);
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(0, 900, 0)), first);
    // The installed hook answers each root's own pelvis.
    InstallAvatarReferenceHook();
    // The installed hook reads the pelvis stored on the root, so each root has to search for its
    // own before the next query.
    first->FindPelvis();
    second->FindPelvis();
    EXPECT_EQ(avatar.FindNearestAvatarRoot(vec3(400, 900, 0)), second);
    std::vector<int> ids;
    avatar.CollectReferencedTransformerIDs(ids);
    EXPECT_EQ(ids,
              (std::vector<int>{static_cast<int>(bodies[0]->hip->GetID()), static_cast<int>(bodies[1]->hip->GetID())}));

    // The skins' boxes span both bodies.
    const vec3 centre = avatar.GetSkinCenter();
    // The bodies are the same shape moved by -500 and 500, so their joint box is centred on x = 0.
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.y, 505.0f);
}

TEST_F(AvatarTest, SelectedJointAndBodyMeshNameTheAvatarTwice)
{
    AddBody(0.0f);
    AvatarRoot* second = AddBody(300.0f);
    CapsuleBody& body = *bodies[1];
    auto* matShape = new MatShape;
    matShape->SetShape(body.shape.get());
    auto* mesh = new MatMesh(matShape, body.shape->GetIndexedMeshes()[0]);
    matShape->AddMatMesh(mesh);
    body.hip->AddSceneObject(matShape);
    body.knee->Select();
    mesh->Select();
    std::vector<AvatarRoot*> roots;
    avatar.CollectSelectedAvatarRoots(roots);
    // One entry per selected element, in this case a joint and a mesh, without removing
    // duplicates; the skin list below names its controller once.
    EXPECT_EQ(roots, (std::vector<AvatarRoot*>{second, second}));
    std::vector<SkinController*> skins;
    avatar.CollectSelectedSkinControllers(skins);
    EXPECT_EQ(skins, std::vector<SkinController*>{body.skin.get()});
    // Starts with an unrelated value to show that IDs are appended: two entries afterwards, with
    // the avatar's at index 1, and a single one although two of its elements are selected.
    std::vector<int> ids{7};
    avatar.CollectReferencedTransformerIDs(ids);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], static_cast<int>(second->GetID()));
    // Both are deselected while they still exist, then the shape is detached and parted from the
    // body's geometry before it is deleted.
    body.knee->Deselect();
    mesh->Deselect();
    body.hip->RemoveSceneObject(matShape);
    matShape->SetShape(nullptr);
    delete matShape;
}

TEST_F(AvatarTest, DeletingAvatarsMovesTheCurrentOne)
{
    AvatarRoot* first = AddBody(0.0f);
    AvatarRoot* second = AddBody(100.0f);
    avatar.SetCurrentAvatarRoot(first);
    avatar.DeleteAvatars({first});
    // Deleting the current avatar passes the role to one that remains; only when none is left does
    // it become null. The container likewise lasts until the last avatar goes.
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), second);
    EXPECT_EQ(avatar.GetRemovedAvatarRoots(), std::vector<AvatarRoot*>{first});
    EXPECT_NE(avatar.GetAvatarContainer(), nullptr);

    avatar.DeleteAvatars({second});
    EXPECT_EQ(avatar.GetCurrentAvatarRoot(), nullptr);
    EXPECT_EQ(avatar.GetAvatarContainer(), nullptr);
    EXPECT_EQ(avatar.GetRemovedAvatarRoots().size(), 2u);
    // The removed avatars are deleted by Clear (TearDown), skins detached
    // by then.
}

TEST_F(AvatarTest, OlderAnimationReadersFindTheCurrentAvatarsJointsByName)
{
    AvatarRoot* first = AddBody(0.0f);
    Joint* firstHip = bodies.back()->hip;
    AvatarRoot* second = AddBody(100.0f);
    Joint* secondHip = bodies.back()->hip;
    // The call goes through the const base interface, the way a reader that knows only
    // AvatarManagerBase would make it.
    const AvatarManagerBase& manager = avatar;
    JointNameTable joints;
    manager.CollectJointNames(joints);
    EXPECT_TRUE(joints.empty()) << "no current avatar";

    for (auto [current, hip] : {std::pair{first, firstHip}, std::pair{second, secondHip}}) {
        avatar.SetCurrentAvatarRoot(current);
        // Both avatars use the same joint names, so the table is emptied before each round;
        // otherwise entries of the first avatar could stand in for the second's.
        joints.clear();
        manager.CollectJointNames(joints);
        EXPECT_EQ(joints[QStringLiteral("Hip")], hip);
        EXPECT_NE(joints[QStringLiteral("Knee")], nullptr);
    }
}

// Lines attached to a tape compare its vertex count: the manager answers for
// the current avatar's tapes.
TEST_F(AvatarTest, TapeVertexCountsAreTheCurrentAvatarsTapePaths)
{
    AvatarRoot* root = AddBody(0.0f);
    LinearAvatarTape tape(bodies.back()->skin.get());
    tape.GetPoints() = {{0, 0.0f, 0.0f}, {0, 1.0f, 0.0f}};
    tape.RebuildOnMesh();
    // Guards the comparison below, which would say little about a tape without a path.
    ASSERT_FALSE(tape.GetPath().empty());
    root->GetAvatarTapes().push_back(&tape);
    SetAvatarTapeSource(&avatar);
    EXPECT_TRUE(CollectAvatarTapeVertexCounts().empty()) << "no current avatar";
    avatar.SetCurrentAvatarRoot(root);
    EXPECT_EQ(CollectAvatarTapeVertexCounts(),
              std::vector<unsigned int>{static_cast<unsigned int>(tape.GetPath().size())});
    // The tape is a local variable, so its pointer has to leave the avatar's list before the tape
    // is destroyed and before TearDown clears the avatar.
    root->GetAvatarTapes().clear();
}

TEST_F(AvatarTest, DisplaySwitchesReachWhatDraws)
{
    RecordingMainFrame frame;
    // Without an avatar the switch is only stored (and the x-ray joints
    // window follows it).
    avatar.SetShowJoint(true);
    // With true the query also requires a loaded avatar; with false it returns the stored switch
    // alone. Once a body is added, the true form answers true as well.
    EXPECT_FALSE(avatar.IsShowJoint(true));
    EXPECT_TRUE(avatar.IsShowJoint(false));
    EXPECT_EQ(frame.Count(QStringLiteral("ShowXrayJoints(true)")), 1);

    AddBody(0.0f);
    AvatarDisplayState state;
    state.ShowJoint = true;
    state.DisplayMode = 4;
    auto* matShape = new MatShape;
    bodies[0]->hip->AddSceneObject(matShape);
    avatar.ApplyDisplayState(state);
    EXPECT_TRUE(avatar.IsShowJoint(true));
    EXPECT_EQ(avatar.DisplayMode, 4);
    // The render shapes under the avatars draw filled (OpenGL's fill mode)
    // or as lines, textured or not, as the mode says.
    constexpr uint32_t kFill = 6914;
    constexpr uint32_t kLine = 6913;
    // Mode 4 draws as lines just like mode 0. The loop below can test for mode != 0 only because 4
    // is not among its values.
    EXPECT_EQ(matShape->GetRenderMode(), kLine);
    EXPECT_FALSE(matShape->GetTextureSwitch());
    // Expected results: 1 is filled and textured, 2 filled without texture, 0 lines without
    // texture.
    for (int mode : {1, 2, 0}) {
        avatar.SetDisplayMode(mode);
        EXPECT_EQ(matShape->GetRenderMode(), mode != 0 ? kFill : kLine) << mode;
        EXPECT_EQ(matShape->GetTextureSwitch(), mode == 1) << mode;
    }
    bodies[0]->hip->RemoveSceneObject(matShape);
    delete matShape;
}

TEST_F(AvatarTest, DisplayStateSettingsKeepAbsentKeys)
{
    {
        // The whole Status group is removed first so that leftovers from earlier runs cannot
        // supply the other keys. The block ends this QSettings object, whose destructor writes
        // pending changes, before the state is loaded.
        QSettings settings;
        settings.remove(QStringLiteral("Status"));
        settings.setValue(QStringLiteral("Status/Avatar Display State/DisplayMode"), 4);
    }
    AvatarDisplayState state;
    state.LoadSettings();
    EXPECT_EQ(state.DisplayMode, 4);
    // Neither this key nor ShowJoint was stored, so both keep the values a new AvatarDisplayState
    // starts with.
    EXPECT_TRUE(state.ShowAvatarTape);
    EXPECT_FALSE(state.ShowJoint);
    QSettings().remove(QStringLiteral("Status"));
}

} // namespace

TEST_F(AvatarTest, ClearingDropsTheDeletedAvatarsSkinsFromTheDocument)
{
    QuilvanixTest::RecordAvatar record;
    avatar.AddAvatarRoot(record.root);
    record.root = nullptr;
    auto& controllers = Library::GetInstance()->GetControllers();
    // Confirms the skin is registered exactly once beforehand, so the zero after Clear means it
    // was removed and not that it was never there.
    ASSERT_EQ(std::count(controllers.begin(), controllers.end(), record.skin), 1);
    Library::GetInstance()->GetLoadedPans().SetOwnsItems(true);
    // The list was just told to own its items, so this Pan is left for Clear to dispose of and the
    // test does not delete it.
    Library::GetInstance()->GetLoadedPans().push_back(new Pan());
    avatar.Clear();
    // The skin pointer serves only as a value to search for here and must not be dereferenced
    // after Clear. TearDown calls Clear a second time, so it also has to cope with a manager that
    // is already empty.
    EXPECT_EQ(std::count(controllers.begin(), controllers.end(), record.skin), 0);
    EXPECT_TRUE(Library::GetInstance()->GetLoadedPans().empty());
    EXPECT_EQ(avatar.GetAvatarContainer(), nullptr);
}
