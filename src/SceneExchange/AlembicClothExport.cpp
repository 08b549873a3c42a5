/*
 * Writes the garment as one welded polygon mesh below its own parent transform. The index maps
 * decide which vertices are written and what number each gets; a first pass lays the shapes'
 * points end to end and translates their faces to welded numbers, which gives a complete still
 * sample. If a vertex animation drives the cloth controller, it is recorded and replayed frame by
 * frame, and the same sample is written with new positions. The replay has to walk the same shapes
 * in the same order as the first pass, or points would land in other vertices' places.
 */
#include "SceneExchange/AlembicClothExport.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"

namespace Quilvane {

namespace {

constexpr float kTimeTolerance = 1e-5f;

// 0 makes CollectClothShapeFaces take the shape's own meshes; other values let it read the
// pattern's mesh.
int ClothRenderMode()
{
    return Library::GetInstance()->GetClothDisplayState().GetClothRenderMode();
}

bool WrittenVertex(const MeshIndexMaps& maps, unsigned int pattern, uint32_t vertex)
{
    return maps.IsWritten({static_cast<int>(pattern), static_cast<int>(vertex)});
}

// An empty list keeps its slot as null so that later lists keep their index: pointer, null,
// pointer for three lists with the second empty. The pointers reach into maps.normals and hold
// while those lists are unchanged.
std::vector<const vec3*> NormalArrays(const MeshIndexMaps& maps)
{
    std::vector<const vec3*> arrays;
    arrays.reserve(maps.normals.size());
    for (const std::vector<vec3>& list : maps.normals)
        arrays.push_back(list.empty() ? nullptr : list.data());
    return arrays;
}

// Copies count delivered values into list from offset on, never past its
// end; the offset grows by what was delivered, so the later shapes stay at
// the places the numbering gave them.
template <class T>
void StoreDelivered(std::vector<T>& list, uint32_t& offset, const T* values, uint32_t count, const char* what)
{
    uint32_t stored = 0;
    // With a list of 10, an offset of 8 and 4 values, two are stored, two are reported as dropped
    // and the offset becomes 12. A following shape then stores nothing, since 12 is already past
    // the end.
    for (; stored < count && values && static_cast<size_t>(offset) + stored < list.size(); ++stored)
        list[offset + stored] = values[stored];
    if (stored < count)
        qCWarning(lcModel) << "Scene archive export:" << count - stored << what
                           << "beyond the welded vertex count were dropped";
    offset += count;
}

// The shape's key: the one the index maps gave its place in the options'
// object list, or the pattern's own number for a pattern shape given
// without a list.
int ClothShapeKey(const MatShape* shape, const MeshExchangeOption& options, const MeshIndexMaps& maps)
{
    // A listed shape takes its key from the maps even when it has a pattern. The -1 below, for a
    // shape that is neither listed nor has a pattern, is what the caller reads as unnumbered.
    const auto at = std::find(options.objects.begin(), options.objects.end(), static_cast<const Element*>(shape));
    if (at != options.objects.end())
        return maps.KeyOfShape(static_cast<int>(at - options.objects.begin()));
    const Pattern* pattern = shape->GetPattern();
    return pattern ? static_cast<int>(pattern->GetSelfIndex()) : -1;
}

// The export positions of every cloth shape in order, over positions from
// its start: kept vertices of patterns, every vertex of the other shapes.
void CollectClothPositions(std::vector<vec3>& positions, const std::vector<MatShape*>& cloth,
                           const MeshExportOptions& shapeOptions, const MeshIndexMaps& maps)
{
    const ExportVertexFilter filter = [&maps](unsigned int pattern, uint32_t vertex) {
        return WrittenVertex(maps, pattern, vertex);
    };
    // Starts at 0 for each frame and grows by what is delivered, as positionOffset does in the
    // first pass. With the same filter and the same counts, a shape's points overwrite its own
    // earlier ones.
    uint32_t offset = 0;
    for (const MatShape* shape : cloth) {
        if (!shape)
            continue;
        uint32_t count = 0;
        uint32_t delivered = 0;
        vec3* values = shape->GetPattern() ? shape->GetExportPositions(count, filter, shapeOptions, false, delivered)
                                           : shape->GetTransformedPositions(shapeOptions, delivered);
        if (!values)
            delivered = 0;
        StoreDelivered(positions, offset, values, delivered, "positions");
        delete[] values;
    }
}

AbcPolyMeshSample MakeSample(const std::vector<vec3>& positions, const std::vector<vec3>& normals,
                             const std::vector<vec2>& texcoords, const std::vector<int32_t>& faceIndices,
                             const std::vector<uint32_t>& texcoordIndices, const std::vector<int32_t>& faceSizes)
{
    AbcPolyMeshSample sample;
    sample.positions = positions;
    sample.faceIndices = faceIndices;
    sample.faceCounts = faceSizes;
    // Normals belong to the welded vertices. UVs are stored per face corner with their own
    // indices, since corners that share a welded vertex can have different entries in the UV list.
    // A sample without points carries neither.
    if (!positions.empty()) {
        sample.normals = normals;
        sample.normalScope = AbcGeometryScope::Vertex;
        if (!texcoords.empty()) {
            sample.uvs = texcoords;
            sample.uvIndices = texcoordIndices;
            sample.uvScope = AbcGeometryScope::FaceVarying;
        }
    }
    return sample;
}

// One face of vertex numbers in mesh order: reversed, welded, repeats left
// out; dropped when a corner has no welded index or fewer than three
// distinct corners remain (more than maxCorners never occur here).
void AppendFace(const uint32_t* corners, int cornerCount, int key, int32_t texcoordBase, const MeshIndexMaps& maps,
                std::vector<int32_t>& faceIndices, std::vector<uint32_t>& texcoordIndices,
                std::vector<int32_t>& faceSizes)
{
    int32_t welded[4];
    uint32_t uv[4];
    int kept = 0;
    // Quad 0, 1, 2, 3 with welded indices 7, 8, 8, 9 and a texcoordBase of 100: corners 3 and 2
    // give 9 and 8, corner 1 repeats 8 and is skipped, corner 0 gives 7. The result is the
    // triangle 9, 8, 7 with UV indices 103, 102, 100.
    for (int c = cornerCount - 1; c >= 0; --c) {
        const int index = maps.FindVertexIndex({key, static_cast<int>(corners[c])});
        if (index < 0)
            return;
        if (std::find(welded, welded + kept, index) != welded + kept)
            continue;
        welded[kept] = index;
        // The UV index comes from the mesh's own vertex number, not the welded one, so both sides
        // of a seam keep their own UVs.
        uv[kept] = static_cast<uint32_t>(texcoordBase + static_cast<int32_t>(corners[c]));
        ++kept;
    }
    if (kept < 3 || (cornerCount == 3 && kept != 3))
        return;
    faceIndices.insert(faceIndices.end(), welded, welded + kept);
    texcoordIndices.insert(texcoordIndices.end(), uv, uv + kept);
    faceSizes.push_back(kept);
}

} // namespace

bool ExportAlembicClothShapes(AlembicArchiveContext& context, AbcArchiveWriter& archive, AbcObjectId parent,
                              const std::vector<MatShape*>& cloth, const MeshExchangeOption& options,
                              MeshIndexMaps& maps)
{
    if (cloth.empty())
        return false;
    const double interval = AlembicSampleInterval(options);
    if (interval <= 0.0) {
        qCWarning(lcModel) << "Scene archive export: no sample interval for frame rate" << options.fps;
        return false;
    }
    Library* library = Library::GetInstance();
    AnimationController* animation = AnimationController::GetPlaybackController();
    const double startTime = animation ? animation->GetStartTime() : 0.0;

    // The map can also hold vertices that are not written; those marked true get a place. 120
    // entries with 20 marked false size the point list at 100.
    uint32_t vertexCount = 0;
    for (const auto& [key, kept] : maps.writtenMap)
        vertexCount += kept ? 1u : 0u;

    const QString meshName = QStringLiteral("cloth_shape_") + QString::number(context.shapeNameCounter);
    ++context.shapeNameCounter;
    // The low offset counts here when relative samples are on, while the avatar transformers apply
    // it in either case. Start 0, interval 0.04 and factor -0.25 give -0.01.
    const double parentStart = startTime + (options.relativeSample ? interval * options.relativeSampleLow : 0.0);
    const uint32_t parentSampling = archive.AddTimeSampling(AbcTimeSampling::Uniform(interval, parentStart));
    const AbcObjectId clothParent = archive.AddXform(parent, QStringLiteral("cloth_parent"), parentSampling);
    archive.WriteXformSample(clothParent, AbcXformSample{});
    const AbcObjectId mesh = archive.AddPolyMesh(clothParent, meshName);

    MeshExportOptions shapeOptions = MakeAlembicShapeOptions(options);
    shapeOptions.patterns = maps.patterns;
    shapeOptions.matShapes = cloth;

    // Sized up front and filled by offset, so a place that no shape delivers stays zero. The UV
    // list, in contrast, grows as shapes are added.
    std::vector<vec3> positions(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    std::vector<vec3> normals(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    std::vector<vec2> texcoords;
    std::vector<int32_t> faceIndices;
    std::vector<uint32_t> texcoordIndices;
    std::vector<int32_t> faceSizes;
    uint32_t positionOffset = 0;
    uint32_t normalOffset = 0;
    uint32_t texcoordOffset = 0;
    // A shape the numbering did not register has no place among the written
    // vertices: it is left out whole, in the still sample and the animated
    // ones alike.
    std::vector<MatShape*> written;
    for (MatShape* shape : cloth) {
        if (!shape)
            continue;
        if (ClothShapeKey(shape, options, maps) < 0) {
            qCWarning(lcModel).noquote() << "Scene archive export: the shape" << shape->GetName()
                                         << "has no vertex numbering and is not written";
            continue;
        }
        written.push_back(shape);
    }
    shapeOptions.matShapes = written;
    const QString progressText = QCoreApplication::translate("AlembicExport", "Exporting Cloth Shape");
    for (size_t i = 0; i < written.size(); ++i) {
        const MatShape* shape = written[i];
        const int key = ClothShapeKey(shape, options, maps);
        // Set before the two calls: the vertex pass moves texcoordOffset on, and the face pass
        // looks the start up under key. With 100 UVs in the first shape and 60 in the second the
        // starts are 0 and 100, so corner 5 of the second shape has UV index 105.
        maps.texCoordStartBefore[key] = static_cast<int>(texcoordOffset);
        CollectClothShapeVertices(context, positions, normals, texcoords, shape, shapeOptions, maps, positionOffset,
                                  normalOffset, texcoordOffset);
        CollectClothShapeFaces(context, faceIndices, texcoordIndices, faceSizes, shape, key, shapeOptions, maps);
        library->SetProgress(progressText, static_cast<int>(static_cast<float>(i) / written.size() * 100.0f));
    }
    AbcPolyMeshSample sample = MakeSample(positions, normals, texcoords, faceIndices, texcoordIndices, faceSizes);

    // The garment moves only under a vertex animation of the cloth itself.
    auto* clothController = dynamic_cast<ClothController*>(library->GetClothController());
    std::vector<Animation*> clothAnimations;
    for (DeformableBodyAnimation* candidate : CollectDeformableBodyAnimations(true)) {
        // Without a cloth controller the list stays empty, and the garment is written as a still.
        if (clothController && candidate->GetTarget() == static_cast<Mesh*>(clothController))
            clothAnimations.push_back(candidate);
    }
    Animation* recording = nullptr;
    // The result belongs to this function, which deletes it both after a still sample and after
    // the frames. Without a main frame there is no recording.
    if (!clothAnimations.empty() && animation && library->GetMainFrame())
        recording = library->GetMainFrame()->RecordClothAnimation(clothAnimations, animation->GetEarliestTime(),
                                                                  animation->GetLatestTime());
    const auto* frames = dynamic_cast<const DeformableBodyFrames*>(recording);
    if (!recording || !frames) {
        delete recording;
        archive.WritePolyMeshSample(mesh, sample);
        return true;
    }
    const std::vector<float> keyTimes = frames->GetFrameTimes();
    if (!keyTimes.empty()) {
        const float step0 = static_cast<float>(interval);
        const float first = keyTimes.front();
        // 10 keys from 1.0 at 25 fps give an end of 1.4; with a step of 0.04 that makes 11 frames,
        // from 1.0 to 1.4.
        const float end = first + static_cast<float>(keyTimes.size()) / static_cast<float>(options.fps);
        const float step = std::min(step0, end);
        const float low = options.relativeSample ? step0 * options.relativeSampleLow : 0.0f;
        const float high = options.relativeSample ? step0 * options.relativeSampleHigh : 0.0f;
        std::vector<double> sampleTimes;
        const QString animationText = QCoreApplication::translate("AlembicExport", "Exporting Cloth Shape Animation");
        // A step of 0 (an end at 0) would never advance: one sample then.
        for (int k = 0;; ++k) {
            const float t = first + step * static_cast<float>(k);
            if (t > end + kTimeTolerance)
                break;
            // With step 0.04, low -0.01 and high 0.01 the frames at 0 and 0.04 give the times
            // -0.01, 0, 0.01, 0.03, 0.04, 0.05. An offset as long as the step would repeat a
            // neighbouring frame and is skipped.
            if (std::fabs(low) > kTimeTolerance && std::fabs(t + low - (t - step)) > kTimeTolerance)
                WriteClothAnimationSample(context, archive, mesh, t + low, step, sample, recording, written,
                                          shapeOptions, maps, sampleTimes);
            WriteClothAnimationSample(context, archive, mesh, t, step, sample, recording, written, shapeOptions, maps,
                                      sampleTimes);
            if (std::fabs(high) > kTimeTolerance && std::fabs(t + high - (t + step)) > kTimeTolerance)
                WriteClothAnimationSample(context, archive, mesh, t + high, step, sample, recording, written,
                                          shapeOptions, maps, sampleTimes);
            library->SetProgress(animationText, end > 0.0f ? static_cast<int>(t * 100.0f / end) : 100);
            if (step <= 0.0f || t + step > end + kTimeTolerance)
                break;
        }
        // Relative samples are unevenly spaced, so they need the list of their times, which is
        // complete after the loop; an even grid is described by interval and start.
        const AbcTimeSampling sampling = options.relativeSample ? AbcTimeSampling::Acyclic(sampleTimes)
                                                                : AbcTimeSampling::Uniform(interval, startTime);
        archive.SetTimeSampling(mesh, archive.AddTimeSampling(sampling));
    }
    delete recording;
    return true;
}

void CollectClothShapeVertices(const AlembicArchiveContext& /*context*/, std::vector<vec3>& positions,
                               std::vector<vec3>& normals, std::vector<vec2>& texcoords, const MatShape* shape,
                               const MeshExportOptions& shapeOptions, const MeshIndexMaps& maps,
                               uint32_t& positionOffset, uint32_t& normalOffset, uint32_t& texcoordOffset)
{
    if (!shape)
        return;
    uint32_t count = 0;
    uint32_t positionCount = 0;
    uint32_t normalCount = 0;
    uint32_t texcoordCount = 0;
    vec3* shapePositions = nullptr;
    vec3* shapeNormals = nullptr;
    vec2* shapeTexcoords = nullptr;
    if (shape->GetPattern()) {
        const ExportVertexFilter filter = [&maps](unsigned int pattern, uint32_t vertex) {
            return WrittenVertex(maps, pattern, vertex);
        };
        shapePositions = shape->GetExportPositions(count, filter, shapeOptions, false, positionCount);
        shapeNormals = shape->GetExportNormals(count, NormalArrays(maps), filter, shapeOptions, normalCount);
        // No filter here: AppendFace indexes UVs by the mesh's own vertex number, which needs a UV
        // for each mesh vertex, the unwritten ones included.
        shapeTexcoords = shape->GetPatternExportTexCoords(shapeOptions, texcoordCount, 0);
    } else {
        shapePositions = shape->GetTransformedPositions(shapeOptions, positionCount);
        shapeNormals = shape->GetNormals(shapeOptions, normalCount);
        shapeTexcoords = shape->GetExportTexCoords(shapeOptions, texcoordCount);
    }
    // A null array counts as nothing delivered, whatever count came back with it, so the offset
    // stays and the next shape follows directly.
    StoreDelivered(positions, positionOffset, shapePositions, shapePositions ? positionCount : 0u, "positions");
    StoreDelivered(normals, normalOffset, shapeNormals, shapeNormals ? normalCount : 0u, "normals");
    if (shapeTexcoords)
        texcoords.insert(texcoords.end(), shapeTexcoords, shapeTexcoords + texcoordCount);
    texcoordOffset += shapeTexcoords ? texcoordCount : 0u;
    delete[] shapePositions;
    delete[] shapeNormals;
    delete[] shapeTexcoords;
}

void CollectClothShapeFaces(const AlembicArchiveContext& /*context*/, std::vector<int32_t>& faceIndices,
                            std::vector<uint32_t>& texcoordIndices, std::vector<int32_t>& faceSizes,
                            const MatShape* shape, int shapeKey, const MeshExportOptions& /*shapeOptions*/,
                            const MeshIndexMaps& maps)
{
    if (!shape || shapeKey < 0)
        return;
    const auto base = maps.texCoordStartBefore.find(shapeKey);
    const int32_t texcoordBase = base != maps.texCoordStartBefore.end() ? base->second : 0;
    const Pattern* pattern = shape->GetPattern();
    const auto appendTriangles = [&](const uint32_t* indices, size_t count) {
        // An incomplete triple at the end is left out: 8 indices give two triangles.
        for (size_t t = 0; t + 3 <= count; t += 3)
            AppendFace(indices + t, 3, shapeKey, texcoordBase, maps, faceIndices, texcoordIndices, faceSizes);
    };
    // A quad pattern whose quad list is null falls through to its triangles. With neither list the
    // function still returns inside this branch, and the pattern adds no faces.
    if (pattern && !pattern->IsButtonHeadPattern() && ClothRenderMode() != 0) {
        const uint32_t* quads = pattern->IsQuadMesh() ? pattern->GetQuadMesh() : nullptr;
        if (quads) {
            for (uint32_t q = 0; q < pattern->GetQuadCount(); ++q)
                AppendFace(quads + 4 * static_cast<size_t>(q), 4, shapeKey, texcoordBase, maps, faceIndices,
                           texcoordIndices, faceSizes);
            return;
        }
        const PatternMesh3DView mesh(*pattern);
        if (mesh.indices)
            appendTriangles(mesh.indices, 3 * static_cast<size_t>(mesh.triangleCount));
        return;
    }
    // A button head and the thick display write the triangles of the
    // shape's own meshes, as does every shape without a pattern.
    std::vector<uint32_t> triangles;
    shape->CollectTriangleIndices(triangles);
    appendTriangles(triangles.data(), triangles.size());
}

bool WriteClothAnimationSample(AlembicArchiveContext& /*context*/, AbcArchiveWriter& archive, AbcObjectId mesh,
                               double time, float step, AbcPolyMeshSample& sample, Animation* recording,
                               const std::vector<MatShape*>& cloth, const MeshExportOptions& shapeOptions,
                               const MeshIndexMaps& maps, std::vector<double>& sampleTimes)
{
    // The steps depend on each other: the recording is applied at this time, the patterns are
    // updated from the solver, and the points are collected last. Without a recording the points
    // are those of the moment.
    if (recording) {
        bool changed = false;
        recording->Apply(static_cast<float>(time), step, &changed);
        // The recording moves the solver's vertices; the patterns give the
        // export positions.
        if (auto* clothController = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
            clothController->UpdatePatternsFromSimulation();
    }
    // The points alone are replaced. Normals, UVs and faces in sample stay as the first pass left
    // them, so the frames share one topology.
    CollectClothPositions(sample.positions, cloth, shapeOptions, maps);
    sampleTimes.push_back(time);
    return archive.WritePolyMeshSample(mesh, sample);
}

} // namespace Quilvane
