/*
 * Writes an avatar hierarchy into a scene archive, depth first: a transform for a node, then its
 * skinned shapes as meshes, then its child nodes. A shape takes its frames from the first vertex
 * animation that targets its skin, else from the playback animation, and without either it is a
 * single still sample. Faces are built once, and one sample object is reused with new positions
 * and normals for the frames. Sampling moves the live skins, and nothing here sets them back. The
 * frame times gather in a list from which the mesh's time sampling is set at the end.
 */
#include "SceneExchange/AlembicAvatarExport.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicExport.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Seconds. Frame times are float products, so an end of 2.0 may be reached as 2.0000002; the slack
// keeps that last frame and lets nearly equal times count as equal.
constexpr float kTimeTolerance = 1e-5f;

bool IsKnownObject(const AbcArchiveWriter& archive, AbcObjectId object)
{
    return object != kAbcNoObject && archive.IsGood() && !archive.GetFullName(object).isEmpty();
}

double AnimationStartTime()
{
    const AnimationController* animation = AnimationController::GetPlaybackController();
    return animation ? animation->GetStartTime() : 0.0;
}

// The list gets exactly vertexCount points however long the mesh's array is now, so the samples of
// one mesh agree in size. With a vertexCount of 100 and 98 positions, the last two points stay at
// the origin.
void CopySkinPositions(const Mesh& mesh, uint32_t vertexCount, std::vector<vec3>& positions)
{
    positions.assign(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    const size_t n = std::min<size_t>(vertexCount, mesh.arrPosition.size());
    std::copy(mesh.arrPosition.begin(), mesh.arrPosition.begin() + static_cast<std::ptrdiff_t>(n), positions.begin());
}

// The skin's normals of the moment, when it has one per written vertex.
void CopySkinNormals(const Mesh& mesh, uint32_t vertexCount, AbcPolyMeshSample& sample)
{
    sample.normals.clear();
    if (vertexCount == 0 || mesh.arrVertexNormal.size() < vertexCount)
        return;
    sample.normals.assign(mesh.arrVertexNormal.begin(),
                          mesh.arrVertexNormal.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    sample.normalScope = AbcGeometryScope::Vertex;
}

} // namespace

bool ExportAlembicAvatar(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                         Transformer3D* container, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                         const MeshExchangeOption& options)
{
    if (!container)
        return false;
    if (AlembicSampleInterval(options) <= 0.0) {
        qCWarning(lcModel) << "Scene archive export: no sample interval for frame rate" << options.fps;
        return false;
    }
    const QString name = container->GetName().isEmpty() ? QStringLiteral("root") : container->GetName();
    const AbcObjectId xform = archive.AddXform(parent, name);
    AbcXformSample sample;
    sample.matrix = ConvertToAlembicMatrix(context, container->GetLocalMatrix());
    archive.WriteXformSample(xform, sample);
    for (Transformer* child : container->GetChildren()) {
        if (auto* root = dynamic_cast<AvatarRoot*>(child))
            ExportAlembicTransformer(context, archive, xform, root, vertexAnimations, options);
    }
    return true;
}

bool ExportAlembicTransformer(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              Transformer3D* transformer, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                              const MeshExchangeOption& options)
{
    if (!transformer || !IsKnownObject(archive, parent))
        return false;
    const double interval = AlembicSampleInterval(options);
    if (interval <= 0.0)
        return false;
    QString name = transformer->GetName();
    // The counter moves on for unnamed nodes alone, so the second of them is Transformer_1
    // whatever named nodes lie between.
    if (name.isEmpty())
        name = QStringLiteral("Transformer_") + QString::number(context.transformerNameCounter++);
    // The transformers start a low offset early whether or not the extra
    // samples are on, as the layout has it.
    const double start = AnimationStartTime() + interval * options.relativeSampleLow;
    // With a start of 0, an interval of 0.04 and a low factor of -0.25 the sampling starts at
    // -0.01. The one matrix written below is the transform of the moment; its motion over time is
    // not sampled.
    const uint32_t sampling = archive.AddTimeSampling(AbcTimeSampling::Uniform(interval, start));
    const AbcObjectId xform = archive.AddXform(parent, name, sampling);
    AbcXformSample sample;
    sample.matrix = ConvertToAlembicMatrix(context, transformer->GetLocalMatrix());
    archive.WriteXformSample(xform, sample);
    for (SceneObject* object : transformer->GetSceneObjects()) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            ExportAlembicAvatarShape(context, archive, xform, transformer, vertexAnimations, shape, options);
    }
    for (Transformer* child : transformer->GetChildren()) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            ExportAlembicTransformer(context, archive, xform, node, vertexAnimations, options);
    }
    return true;
}

bool ExportAlembicAvatarShape(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              Transformer3D* transformer, const std::vector<DeformableBodyAnimation*>& vertexAnimations,
                              MatShape* shape, const MeshExchangeOption& options)
{
    // The refusals come before AddPolyMesh and before the name counter is used, so a refused shape
    // leaves no empty mesh and no gap in the numbers.
    if (!IsKnownObject(archive, parent) || !transformer || !shape || !shape->GetShape())
        return false;
    auto* skin = dynamic_cast<SkinController*>(shape->GetShape()->GetController());
    if (!skin)
        return false;
    const double interval = AlembicSampleInterval(options);
    if (interval <= 0.0)
        return false;
    const Mesh& skinMesh = *skin;
    const auto marked = context.exportedControllers.find(skin);
    const bool exported = marked != context.exportedControllers.end() && marked->second;

    QString name = shape->GetName();
    if (name.isEmpty())
        name = QStringLiteral("shape_") + QString::number(context.shapeNameCounter++);
    const AbcObjectId mesh = archive.AddPolyMesh(parent, name);

    // The mesh's stated counts are limited by what its arrays hold: 40 stated triangles with 90
    // indices give 30. Both counts then hold for all frames of this mesh.
    const uint32_t vertexCount = std::min<uint32_t>(skinMesh.uiVertexCount, skinMesh.arrPosition.size());
    const uint32_t triangleCount =
        std::min<uint32_t>(skinMesh.uiTriangleCount, static_cast<uint32_t>(skinMesh.arrIndex.size() / 3));
    AbcPolyMeshSample sample;
    sample.faceCounts.assign(triangleCount, 3);
    sample.faceIndices.reserve(3 * static_cast<size_t>(triangleCount));
    for (uint32_t k = 0; k < triangleCount; ++k) {
        // Corners go in backwards to flip the winding: triangle 4, 5, 6 is written as 6, 5, 4.
        for (int c = 2; c >= 0; --c)
            sample.faceIndices.push_back(static_cast<int32_t>(skinMesh.arrIndex[3 * static_cast<size_t>(k) + c]));
    }
    CopySkinNormals(skinMesh, vertexCount, sample);
    Library* library = Library::GetInstance();
    library->SetProgress(QCoreApplication::translate("AlembicExport", "Exporting Avatar Shape"), 50);
    CopySkinPositions(skinMesh, vertexCount, sample.positions);

    const float step0 = static_cast<float>(interval);
    // Offsets in seconds of the extra samples around a frame; 0 switches them off. An interval of
    // 0.04 with factors -0.25 and 0.25 gives -0.01 and 0.01. The skeleton loop further down does
    // not use them.
    const float low = options.relativeSample ? step0 * options.relativeSampleLow : 0.0f;
    const float high = options.relativeSample ? step0 * options.relativeSampleHigh : 0.0f;
    const AnimationController* animation = AnimationController::GetPlaybackController();
    const double startTime = AnimationStartTime();
    // Called after the frames are written, because the acyclic form needs the full list of their
    // times.
    const auto finishSampling = [&](const std::vector<double>& times) {
        const AbcTimeSampling sampling =
            options.relativeSample ? AbcTimeSampling::Acyclic(times) : AbcTimeSampling::Uniform(interval, startTime);
        archive.SetTimeSampling(mesh, archive.AddTimeSampling(sampling));
    };

    DeformableBodyAnimation* cache = nullptr;
    for (DeformableBodyAnimation* candidate : vertexAnimations) {
        if (candidate && candidate->GetTarget() == static_cast<const Mesh*>(&skinMesh)) {
            cache = candidate;
            break;
        }
    }
    std::vector<double> sampleTimes;
    if (cache) {
        const std::vector<float>& keyTimes = cache->GetFrameTimes();
        if (keyTimes.empty())
            return true;
        const float first = keyTimes.front();
        // One frame length past the last key when the keys are a frame apart: 50 keys from 0 at 25
        // fps end at 2.0, with the last key at 1.96. With a step of 0.04 the loop runs k = 0 to
        // 50, which makes 51 frames.
        const float end = first + static_cast<float>(keyTimes.size()) / static_cast<float>(options.fps);
        const float step = std::min(step0, end);
        for (int k = 0;; ++k) {
            const float t = first + step * static_cast<float>(k);
            if (t > end + kTimeTolerance)
                break;
            // An offset of a whole step would land on the neighbouring frame and write its time
            // twice: with step 0.04 and low -0.04, the early sample of frame 0.08 falls on 0.04.
            // Such samples are dropped; the test for high mirrors this one.
            if (std::fabs(low) > kTimeTolerance && std::fabs(t + low - (t - step)) > kTimeTolerance)
                WriteVertexCacheSample(context, archive, mesh, t + low, step, sample, cache, vertexCount, sampleTimes);
            WriteVertexCacheSample(context, archive, mesh, t, step, sample, cache, vertexCount, sampleTimes);
            if (std::fabs(high) > kTimeTolerance && std::fabs(t + high - (t + step)) > kTimeTolerance)
                WriteVertexCacheSample(context, archive, mesh, t + high, step, sample, cache, vertexCount, sampleTimes);
            if (step <= 0.0f || t + step > end + kTimeTolerance)
                break;
        }
        finishSampling(sampleTimes);
        return true;
    }
    if (!animation || animation->GetInstanceCount() == 0) {
        archive.WritePolyMeshSample(mesh, sample);
        return true;
    }
    if (exported)
        return true;
    const float start = animation->GetStartTime();
    const float end = animation->GetEndTime();
    // An end smaller than the interval shortens the step. An end of 0 makes it 0, which the check
    // at the bottom of the loop turns into a single frame.
    const float step = std::min(step0, end);
    const QString progressText = QCoreApplication::translate("AlembicExport", "Exporting Avatar Shape Animation");
    for (int k = 0;; ++k) {
        const float t = start + step * static_cast<float>(k);
        if (t > end + kTimeTolerance)
            break;
        WriteSkinAnimationSample(context, archive, mesh, t, step, sample, skin, vertexCount, sampleTimes);
        library->SetProgress(progressText, end > 0.0f ? static_cast<int>(t * 100.0f / end) : 100);
        context.exportedControllers[skin] = true;
        if (step <= 0.0f)
            break;
    }
    finishSampling(sampleTimes);
    return true;
}

bool WriteSkinAnimationSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& archive, AbcObjectId mesh,
                              double time, float step, AbcPolyMeshSample& sample, SkinController* skin,
                              uint32_t vertexCount, std::vector<double>& sampleTimes)
{
    if (!skin)
        return false;
    // Order matters: the animation is set to the time first, then the skin controllers are updated
    // from it, and the positions are read last. Reading earlier would write the pose of the
    // preceding frame.
    if (AnimationController* animation = AnimationController::GetPlaybackController())
        animation->SetCurrentTime(AnimationController::kArticulatedKind, static_cast<float>(time), step);
    Library::GetInstance()->ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, step);
    const Mesh& skinMesh = *skin;
    CopySkinPositions(skinMesh, vertexCount, sample.positions);
    // An empty list means the mesh started without normals, or lost them in an earlier frame for
    // want of enough; from then on its samples carry none.
    if (!sample.normals.empty())
        CopySkinNormals(skinMesh, vertexCount, sample);
    sampleTimes.push_back(time);
    return archive.WritePolyMeshSample(mesh, sample);
}

bool WriteVertexCacheSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& archive, AbcObjectId mesh,
                            double time, float step, AbcPolyMeshSample& sample, DeformableBodyAnimation* animation,
                            uint32_t vertexCount, std::vector<double>& sampleTimes)
{
    if (!animation || !animation->GetTarget())
        return false;
    bool changed = false;
    // Apply changes the target mesh in place, and the copy below reads it back. The flag goes
    // unread: the frame is written even if nothing moved, so that the frames stay on their grid.
    animation->Apply(static_cast<float>(time), step, &changed);
    const Mesh& target = *animation->GetTarget();
    CopySkinPositions(target, vertexCount, sample.positions);
    if (!sample.normals.empty())
        CopySkinNormals(target, vertexCount, sample);
    sampleTimes.push_back(time);
    return archive.WritePolyMeshSample(mesh, sample);
}

AbcMatrix44d ConvertToAlembicMatrix(const AlembicArchiveContext& context, const mat4& matrix)
{
    AbcMatrix44d converted;
    for (int i = 0; i < 16; ++i)
        converted.m[i] = static_cast<double>(matrix[i] * context.scale);
    return converted;
}

} // namespace Quilvane
