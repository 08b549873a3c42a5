/*
 * Turns the camera nodes of an FBX tree into scene-graph cameras and then records their motion as
 * key tracks. ImportCameras walks the tree, and CreateCamera stores each FBX camera and the scene
 * camera made from it at the same index of fbxCameras and cameras. ImportCameraAnimation works on
 * those lists, so it has to run after ImportCameras. Both phases write start and stop: first the
 * timeline's span, whose start gives the still pose, then the span of the take being sampled.
 */
#include "Source/Fbx/FbxCameraImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <QDebug>
#include <QString>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Fbx/Sdk/FbxCamera.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// The most frames sampled after the first of a take (over two hours at 30
// frames per second); a longer take comes from a damaged file and is cut.
constexpr double kMaxSampledFrames = 1 << 18;

// Element (row, column) of a column-vector matrix stored column by column.
float& At(mat4& m, int row, int column)
{
    return m[4 * column + row];
}

// Right-handed rotation by angle (radians) about axis 0, 1 or 2. The other two axes follow in
// cyclic order, which puts the minus sign in the right place: axis 1 gives a = 2 and b = 0, so
// -sin lands in row 2, column 0.
mat4 RotationAbout(int axis, float angle)
{
    mat4 m = Mat4Identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    At(m, a, a) = c;
    At(m, a, b) = -s;
    At(m, b, a) = s;
    At(m, b, b) = c;
    return m;
}

} // namespace

mat4 FbxCameraImporter::EvaluateCameraMatrix(const FbxNode& node)
{
    return EvaluateCameraMatrix(FbxTime(0), node);
}

mat4 FbxCameraImporter::EvaluateCameraMatrix(const FbxTime& time, const FbxNode& node)
{
    // The FBX matrix keeps its axes in rows and the translation in row 3, so the angles are read
    // from transposed places. A uniform positive scale multiplies both arguments of each atan2 and
    // cancels out.
    const FbxAMatrix g = node.EvaluateGlobalTransform(time);
    auto e = [&](int r, int c) { return static_cast<float>(g.Get(r, c)); };
    const float aX = std::atan2(e(1, 2), e(2, 2));
    const float aY = std::atan2(-e(0, 2), std::sqrt(e(2, 2) * e(2, 2) + e(1, 2) * e(1, 2)));
    const float aZ = std::atan2(e(0, 1), e(0, 0));
    // X turns first, then Y, then Z, the order the three formulas above assume; another order
    // would give a different pose from the same angles.
    const mat4 rotation = Mat4Multiply(RotationAbout(2, aZ), Mat4Multiply(RotationAbout(1, aY), RotationAbout(0, aX)));
    const vec3 h{e(3, 0), e(3, 1), e(3, 2)};
    // The quarter turn is applied first and takes the program camera's -Z onto +X, where an FBX
    // camera looks. The inverse then makes a world-to-camera matrix of the pose.
    const mat4 pose = Mat4Multiply(Mat4Translation(h), Mat4Multiply(rotation, RotationAbout(1, -kPi / 2.0f)));
    return Mat4InverseRigid(pose);
}

float FbxCameraImporter::VerticalFieldOfView(const FbxCamera& camera)
{
    // Separate angles: the vertical one is already what the camera takes.
    if (camera.GetApertureMode() == FbxCamera::eHorizAndVert)
        return static_cast<float>(camera.FieldOfViewY.Get());
    double fov = camera.FieldOfView.Get();
    if (camera.GetApertureMode() == FbxCamera::eFocalLength)
        fov = camera.ComputeFieldOfView(camera.FocalLength.Get());
    const double width = camera.GetAspectWidth();
    const double height = camera.GetAspectHeight();
    // Written as negated comparisons so that a NaN size also leaves the angle unconverted.
    if (!(width > 0.0) || !(height > 0.0))
        return static_cast<float>(fov);
    // The half angle's tangent, not the angle, scales with height over width. For 90 degrees at 16
    // by 9 half is 1, and 2 * atan(9 / 16) gives about 58.7 degrees.
    const float half = std::tan(static_cast<float>(fov) * kPi / 180.0f / 2.0f);
    return static_cast<float>(2.0 * std::atan(height / width * half) * kDegreesPerRadian);
}

void FbxCameraImporter::ImportCameras(FbxNode* root, SceneGraph* graph)
{
    sceneGraph = graph;
    if (root == nullptr)
        return;
    for (int i = 0; i < root->GetChildCount(); ++i)
        ImportCamerasBelow(root->GetChild(i));
}

void FbxCameraImporter::ImportCamerasBelow(FbxNode* node)
{
    if (node == nullptr)
        return;
    const FbxNodeAttribute* attribute = node->GetNodeAttribute();
    if (attribute != nullptr && attribute->GetAttributeType() == FbxNodeAttribute::eCamera)
        CreateCamera(node->GetCamera(), node->GetName());
    for (int i = 0; i < node->GetChildCount(); ++i)
        ImportCamerasBelow(node->GetChild(i));
}

void FbxCameraImporter::CreateCamera(FbxCamera* attribute, const char* name)
{
    // SampleCameraKeys dereferences GetNode() of every stored camera without asking again, so a
    // camera without a node must not get into the list.
    if (attribute == nullptr || attribute->GetNode() == nullptr) {
        qCDebug(lcModel) << "Camera is NULL Pointer";
        return;
    }
    if (sceneGraph == nullptr)
        return;
    if (scene != nullptr) {
        FbxTimeSpan timeline;
        scene->GetGlobalSettings().GetTimelineDefaultTimeSpan(timeline);
        start = timeline.GetStart();
        stop = timeline.GetStop();
    }
    const FbxNode& node = *attribute->GetNode();
    mat4 view = EvaluateCameraMatrix(start, node);
    // The view matrix carries no scale, so the clip distances take up the node's Z scale here: a
    // near plane of 10 under a scale of 2 becomes 20.
    const double depthScale = node.EvaluateGlobalTransform(start).GetS()[2];
    const auto nearPlane = static_cast<float>(attribute->GetNearPlane() * depthScale);
    const auto farPlane = static_cast<float>(attribute->GetFarPlane() * depthScale);
    Camera* camera = sceneGraph->CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f),
                                              QString::fromUtf8(name != nullptr ? name : ""), false, true);
    // Leaving before the two push_back calls keeps both lists the same length.
    if (camera == nullptr)
        return;
    // Elements 12 to 14 are the translation column. Scaling it in the inverse has the same effect
    // as scaling the camera's position, and the rotation stays as it is.
    for (int i = 12; i < 15; ++i)
        view[i] *= scale;
    camera->SetLocalMatrix(view);
    camera->SetPerspective(VerticalFieldOfView(*attribute), nearPlane, farPlane);
    fbxCameras.push_back(attribute);
    cameras.push_back(camera);
}

int FbxCameraImporter::ImportCameraAnimation(const QString& name, FbxAnimLayer* layer)
{
    if (layer == nullptr || cameras.empty() || scene == nullptr)
        return 0;
    step.SetFrame(1, scene->GetGlobalSettings().GetTimeMode());
    // Without take information the span stays the timeline's.
    if (const FbxTakeInfo* take = scene->GetTakeInfo(name.toLocal8Bit().constData())) {
        start = take->mLocalTimeSpan.GetStart();
        stop = take->mLocalTimeSpan.GetStop();
    }
    current = start;
    if (stop == start)
        return 0;
    return SampleCameraKeys(name);
}

int FbxCameraImporter::SampleCameraKeys(const QString& name)
{
    AnimationController* playback = AnimationController::GetPlaybackController();
    // A time mode without frames would never reach the stop.
    if (playback == nullptr || !(step > FbxTime(0)))
        return 0;
    std::vector<std::unique_ptr<TransformerAnimation>> tracks;
    for (Camera* camera : cameras) {
        auto track = std::make_unique<TransformerAnimation>();
        track->enTransformAnimationType = TransformAnimationType::Transform;
        track->enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
        track->enInterpolationType = InterpolationType::Linear;
        track->SetTarget(camera);
        tracks.push_back(std::move(track));
    }
    // Counted up front: a span from a damaged file could run to the end of
    // the time type, where stepping on would wrap.
    const double frames =
        (static_cast<double>(stop.Get()) - static_cast<double>(start.Get())) / static_cast<double>(step.Get());
    // The extra one is the key at the start: a span of 24 frames gives 25 keys, and 24.5 frames
    // also 25, the last one half a frame before the stop. Capping before the cast keeps the number
    // in the integer's range.
    const int64_t count = frames < 0.0 ? 0 : static_cast<int64_t>(std::min(frames, kMaxSampledFrames)) + 1;
    for (int64_t frame = 0; frame < count; ++frame) {
        current = start + FbxTime(step.Get() * frame);
        for (size_t i = 0; i < tracks.size(); ++i)
            tracks[i]->AppendScaledKeyPose(static_cast<float>(current.GetSecondDouble()),
                                           EvaluateCameraMatrix(current, *fbxCameras[i]->GetNode()), scale);
    }
    for (std::unique_ptr<TransformerAnimation>& track : tracks) {
        playback->AddAnimationAt(new CameraAnimation(name, track.release()), 0.0f, true, true);
        playback->SetCurrentTime(AnimationController::kAllKinds, playback->GetStartTime(), 0.0f);
    }
    // The released pointers still count, so this is the number of animations added.
    return static_cast<int>(tracks.size());
}

} // namespace Quilvane
