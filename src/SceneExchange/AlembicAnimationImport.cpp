/*
 * Turns an archive mesh's samples, taken at the archive's own times, into frames at a fixed rate
 * and hands them to playback as a vertex animation of the skin. ImportAlembicAnimation wraps a
 * controller's mesh and its parent transform in ArchiveSampleStreams, and ResampleAlembicAnimation
 * steps through time over that interface. A frame pairs positions, read through RecentMeshSamples,
 * with a placement matrix; CompareSampleTime tells at each step whether a stream's pending sample
 * is due, ahead or behind. Frames keep the archive's point order until the importer remaps them to
 * the skin's vertices.
 */
#include "SceneExchange/AlembicAnimationImport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include <QCoreApplication>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicShapeImport.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/SkinMesh.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Animation/PointCacheOptions.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr float kTimeTolerance = 1e-5f;
// Grid steps of one mesh: a longer time range (or times so large that a
// step no longer moves a single-precision time) ends the resampling.
constexpr size_t kMaxGridSteps = AbcArchiveReader::kMaxSamples;
// Points of all frames of one mesh.
constexpr size_t kMaxFramePoints = size_t(1) << 26;
// Points of all samples read for one mesh, each read counting one more:
// samples may share their stored arrays, so a small archive can name
// far more points than it holds.
constexpr size_t kMaxReadPoints = 2 * kMaxFramePoints;

// The last two mesh samples read. The grid steps between two samples blend
// the same pair, and each read parses the sample's arrays again.
class RecentMeshSamples {
public:
    explicit RecentMeshSamples(const AlembicSampleStreams& streams_) : streams(streams_) {}

    // The sample's positions, valid until the second read of another
    // sample; null when it cannot be read or the reads went past their
    // budget.
    const std::vector<vec3>* Read(size_t index)
    {
        // A sample that could not be read is remembered too, so asking for it again neither parses
        // nor counts it anew. Marking the hit as latest protects it from the next read.
        for (Entry& entry : entries) {
            if (entry.filled && entry.index == index) {
                latest = &entry;
                return entry.readable ? &entry.points : nullptr;
            }
        }
        if (OverBudget())
            return nullptr;
        // Overwrites the slot that was not used last, so after Read(k - 1) and then Read(k) the
        // first pointer still holds while the two are blended.
        Entry& slot = latest == &entries[0] ? entries[1] : entries[0];
        slot.filled = true;
        slot.index = index;
        slot.readable = streams.ReadMeshPositions(index, slot.points);
        if (!slot.readable)
            slot.points.clear();
        // The extra one lets failed and empty reads use up the budget as well. The sum is taken
        // after parsing, so the read that crosses the limit has been done, but its points are not
        // handed out.
        pointsRead += slot.points.size() + 1;
        latest = &slot;
        return slot.readable && !OverBudget() ? &slot.points : nullptr;
    }

    bool OverBudget() const { return pointsRead > kMaxReadPoints; }

private:
    struct Entry {
        bool filled = false;
        bool readable = false;
        size_t index = 0;
        std::vector<vec3> points;
    };
    const AlembicSampleStreams& streams;
    Entry entries[2];
    const Entry* latest = nullptr;
    size_t pointsRead = 0;
};

// The samples of one archive mesh and of its parent transform. The counts
// and timings are looked up once: the resampling asks for them at every
// frame, and the reader finds them by name.
class ArchiveSampleStreams : public AlembicSampleStreams {
public:
    ArchiveSampleStreams(const AlembicArchiveContext& context_, AbcObjectId mesh_, AbcObjectId xform_)
        : context(context_)
        , reader(*context_.archive)
        , mesh(mesh_)
        , xform(xform_)
        , meshCount(reader.GetSampleCount(mesh_))
        , meshTiming(reader.GetTimeSampling(mesh_))
        , xformCount(xform_ == kAbcNoObject ? 0 : reader.GetSampleCount(xform_))
        , xformTiming(reader.GetTimeSampling(xform_))
    {
    }
    size_t GetMeshSampleCount() const override { return meshCount; }
    double GetMeshSampleTime(size_t index) const override { return meshTiming.GetSampleTime(index); }
    // Passing the count bounds the answer: a uniform or cyclic sampling has no end of its own, so
    // a late time would otherwise give an index past the last sample.
    size_t GetMeshSampleNear(double time) const override { return meshTiming.GetNearestIndex(time, meshCount); }
    bool ReadMeshPositions(size_t index, std::vector<vec3>& out) const override
    {
        AbcPolyMeshSample sample;
        if (!reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(index), sample))
            return false;
        out = std::move(sample.positions);
        return true;
    }
    size_t GetXformSampleCount() const override { return xformCount; }
    double GetXformSampleTime(size_t index) const override { return xformTiming.GetSampleTime(index); }
    size_t GetXformSampleNear(double time) const override { return xformTiming.GetNearestIndex(time, xformCount); }
    mat4 GetXformMatrix(size_t index) const override
    {
        AbcXformSample sample;
        // The interface has no way to report a failure here, so an unreadable sample places the
        // mesh by the identity.
        if (!reader.ReadXformSample(xform, AbcSampleSelector::AtIndex(index), sample))
            return Mat4Identity();
        return ConvertAlembicMatrix(context, sample.matrix);
    }

private:
    // Held by reference, like the reader and both timings: the streams are usable only while the
    // context and its archive live.
    const AlembicArchiveContext& context;
    const AbcArchiveReader& reader;
    AbcObjectId mesh;
    AbcObjectId xform;
    size_t meshCount;
    const AbcTimeSampling& meshTiming;
    size_t xformCount;
    const AbcTimeSampling& xformTiming;
};

// The mesh's own parent when it is a transform below the top, as the
// shape import placed the mesh.
AbcObjectId ParentXform(const AbcArchiveReader& reader, AbcObjectId mesh)
{
    const AbcObjectId parent = reader.GetParent(mesh);
    if (parent == kAbcNoObject || reader.GetParent(parent) == kAbcNoObject ||
        reader.GetHeader(parent).kind != AbcObjectKind::Xform)
        return kAbcNoObject;
    return parent;
}

void ReportProgress(const char* text, int percent)
{
    if (Library* library = Library::GetInstance())
        library->SetProgress(QCoreApplication::translate("AlembicImport", text), percent);
}

// The blend weight of r between h and p; 0 when they coincide.
float BlendWeight(double r, double h, double p)
{
    const double span = p - h;
    // r = 0.25 between h = 0.2 and p = 0.4 gives 0.25. Two samples with the same time would divide
    // by zero; weight 0 takes the earlier one instead.
    return span != 0.0 ? static_cast<float>((r - h) / span) : 0.0f;
}

// a + (b - a) * weight over the shorter list: two samples of a mesh whose
// point count changes are blended as far as both reach.
void BlendPositions(float weight, const std::vector<vec3>& a, const std::vector<vec3>& b, std::vector<vec3>& out)
{
    out.clear();
    const size_t count = std::min(a.size(), b.size());
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(a[i] + (b[i] - a[i]) * weight);
}

// Moves every simulated piece so that the first one's first vertex lands on
// the mesh's first vertex.
void MoveGarmentOnto(const Mesh& mesh)
{
    Library* library = Library::GetInstance();
    auto* cloth = library != nullptr ? dynamic_cast<ClothController*>(library->GetClothController()) : nullptr;
    if (cloth == nullptr || mesh.arrPosition.empty())
        return;
    // Only the first piece with 3D vertices is measured, and its offset is applied once, as a
    // single translation, so the pieces keep their places relative to each other. A mesh vertex at
    // (0, 100, 0) and a piece vertex at (0, 90, 5) give the offset (0, 10, -5).
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        const Pattern* pattern = cloth->GetPatternAt(i);
        if (pattern == nullptr || pattern->GetMesh3DVertexCount() <= 0)
            continue;
        const vec3 offset = mesh.arrPosition.front() - pattern->GetMesh3DPosition(0);
        cloth->TransformPatterns(Mat4Translation(offset));
        return;
    }
}

// The skin's vertices as archive points when the loader welded the shape
// into render vertices of their own order and count: the shape's
// render-to-physical map, when it names an archive point for every skin
// vertex; null when the skin takes the points as they are.
const std::vector<uint32_t>* RenderToArchiveMap(const SkinController& controller, size_t archivePoints)
{
    const Shape* shape = controller.GetShape();
    const uint32_t skinVertices = controller.GetSkinMesh()->uiVertexCount;
    if (shape == nullptr)
        return nullptr;
    const std::vector<uint32_t>& map = shape->GetRenderToPhysicalMap();
    if (map.size() != skinVertices)
        return nullptr;
    // One entry out of range rejects the whole map, because Remapped indexes the points unchecked.
    for (uint32_t point : map)
        if (point >= archivePoints)
            return nullptr;
    return &map;
}

// Gives one position per map entry: points a, b, c with the map {0, 1, 2, 0} become a, b, c, a.
// Every entry must be below points.size().
std::vector<vec3> Remapped(const std::vector<vec3>& points, const std::vector<uint32_t>& map)
{
    std::vector<vec3> out(map.size());
    for (size_t v = 0; v < map.size(); ++v)
        out[v] = points[map[v]];
    return out;
}

// Records the archive as the animation's file and sets the point cache options to the plain axis
// order, no inversion and unchanged time, with the import's scale. A missing file record skips
// only the path.
void WriteAnimationParameters(const AlembicArchiveContext& context)
{
    Library* library = Library::GetInstance();
    if (library == nullptr)
        return;
    if (FileRecord* record = library->GetFileRecord(Library::kAnimationFileRecord))
        record->SetFromPath(context.path);
    PointCacheOptions& options = library->GetPointCacheOptions();
    options.presetText = QStringLiteral("PLZ");
    options.scale = context.scale;
    options.axisX = 0;
    options.axisY = 1;
    options.axisZ = 2;
    options.invertX = options.invertY = options.invertZ = false;
    options.timeScale = 1.0f;
}

} // namespace

// The outer loop steps through sample indices, the inner one through grid times 1 /
// framesPerSecond apart. Mesh samples at 0 and 0.1 s without a transform give four frames at 30
// per second: sample 0, blends with weights of about 1/3 and 2/3, and sample 1. False leaves both
// lists empty; true can also come without frames, when no step has vertexCount points.
bool ResampleAlembicAnimation(const AlembicSampleStreams& streams, const std::vector<vec3>& first, float scale,
                              uint32_t framesPerSecond, uint32_t vertexCount, std::vector<std::vector<vec3>>& frames,
                              std::vector<float>& times)
{
    frames.clear();
    times.clear();
    if (framesPerSecond == 0) {
        qCWarning(lcModel) << "Scene archive animation refused: a frame rate of 0";
        return false;
    }
    const size_t meshCount = streams.GetMeshSampleCount();
    const size_t xformCount = streams.GetXformSampleCount();
    const size_t count = std::max(meshCount, xformCount);
    // A NaN time would break the ordering that the search and the comparisons rely on, and the
    // grid would never reach an infinite one. These refusals log nothing.
    for (size_t i = 0; i < meshCount; ++i)
        if (!std::isfinite(streams.GetMeshSampleTime(i)))
            return false;
    for (size_t i = 0; i < xformCount; ++i)
        if (!std::isfinite(streams.GetXformSampleTime(i)))
            return false;

    const float step = 1.0f / static_cast<float>(framesPerSecond);
    mat4 placement = Mat4Identity();
    mat4 scaled = Mat4Identity();
    scaled[0] = scaled[5] = scaled[10] = scale;
    std::vector<vec3> current;
    size_t ix = 0;
    size_t im = 0;
    // A stream without samples keeps this value, which is 0 in single precision, so steps after
    // time 0 count it as passed.
    double pendingXform = DBL_MIN;
    double pendingMesh = DBL_MIN;
    // The next grid time still to be written. It starts at the earlier first time of the streams
    // with two or more samples, since a lone sample does not say when movement begins. With no
    // such stream it stays at DBL_MAX; ImportAlembicAnimation skips those meshes beforehand.
    double t = DBL_MAX;
    if (xformCount >= 2)
        t = streams.GetXformSampleTime(0);
    if (meshCount >= 2 && streams.GetMeshSampleTime(0) < t)
        t = streams.GetMeshSampleTime(0);
    // Only a mesh whose positions never change takes its first sample at
    // every sample time.
    const bool staticPositions = meshCount <= 1;
    size_t gridSteps = 0;
    size_t points = 0;
    RecentMeshSamples samples(streams);

    for (size_t i = 0; i < count; ++i) {
        // ix and im name the sample each stream waits for. A stream that has not reached its
        // sample keeps the index, so it goes on waiting for it although i has moved on.
        if (i < xformCount)
            pendingXform = streams.GetXformSampleTime(ix < xformCount ? ix : xformCount - 1);
        if (i < meshCount)
            pendingMesh = streams.GetMeshSampleTime(im < meshCount ? im : meshCount - 1);
        double segmentEnd = i + 1 < xformCount ? streams.GetXformSampleTime(i + 1) : 0.0;
        if (i + 1 < meshCount && streams.GetMeshSampleTime(i + 1) > segmentEnd)
            segmentEnd = streams.GetMeshSampleTime(i + 1);
        float r = static_cast<float>(t);
        // The grid is already at or past this round's end, as when samples lie closer together
        // than grid steps, or in the last round, whose end is 0 for want of a next sample. Ending
        // at t instead still gives the loop a pass at the time due next.
        if (r >= static_cast<float>(segmentEnd - kTimeTolerance))
            segmentEnd = t;
        while (r <= static_cast<float>(segmentEnd + kTimeTolerance)) {
            if (++gridSteps > kMaxGridSteps) {
                qCWarning(lcModel) << "Scene archive animation refused: more than" << kMaxGridSteps << "frames";
                frames.clear();
                times.clear();
                return false;
            }
            // 0 means the pending transform is due at r, 1 that r still lies before it, 2 that r
            // has passed it. Only the first two move t on to the next grid time.
            const int c = CompareSampleTime(r, pendingXform);
            if (c == 0) {
                if (xformCount >= 1)
                    placement = streams.GetXformMatrix(streams.GetXformSampleNear(pendingXform));
                ix = i + 1;
                if (i + 1 < xformCount)
                    pendingXform = streams.GetXformSampleTime(i + 1);
                t = r + step;
            } else if (c == 1) {
                if (xformCount >= 2) {
                    // k is the pending sample. Nothing precedes sample 0, so its matrix is held
                    // until then; otherwise k - 1 and k are blended: samples at 0 and 0.5 s with r
                    // = 0.2 give a weight of 0.4.
                    const size_t k = streams.GetXformSampleNear(pendingXform);
                    if (k == 0) {
                        placement = streams.GetXformMatrix(0);
                    } else {
                        const double h = streams.GetXformSampleTime(k - 1);
                        placement = Mat4Interpolate(streams.GetXformMatrix(streams.GetXformSampleNear(h)),
                                                    streams.GetXformMatrix(k), BlendWeight(r, h, pendingXform));
                    }
                }
                t = r + step;
            } else {
                // t stays as it is: a sample behind r yields no frame, so the next round tries the
                // same grid time against the following sample, unless the mesh moves t below.
                ix = i + 1;
            }
            if (xformCount == 1)
                placement = streams.GetXformMatrix(0);
            else if (xformCount == 0)
                placement = scaled;

            const int d = CompareSampleTime(r, pendingMesh);
            if (d == 0) {
                // When the read fails, current keeps the positions of an earlier step, and the
                // frame is written with that shape.
                if (staticPositions)
                    current = first;
                else if (const std::vector<vec3>* read = samples.Read(streams.GetMeshSampleNear(pendingMesh)))
                    current = *read;
                im = i + 1;
                if (i + 1 < meshCount)
                    pendingMesh = streams.GetMeshSampleTime(i + 1);
                t = r + step;
            } else if (d == 1) {
                const size_t k = streams.GetMeshSampleNear(pendingMesh);
                if (k == 0) {
                    if (staticPositions)
                        current = first;
                    else if (const std::vector<vec3>* read = samples.Read(0))
                        current = *read;
                } else {
                    const double h = streams.GetMeshSampleTime(k - 1);
                    const std::vector<vec3>* a = samples.Read(streams.GetMeshSampleNear(h));
                    const std::vector<vec3>* b = a != nullptr ? samples.Read(k) : nullptr;
                    if (b != nullptr)
                        BlendPositions(BlendWeight(r, h, pendingMesh), *a, *b, current);
                }
                t = r + step;
            } else {
                im = i + 1;
            }

            // Read answers null for a spent budget just as for an unreadable sample; without this
            // test the frames would go on repeating old positions.
            if (samples.OverBudget()) {
                qCWarning(lcModel) << "Scene archive animation refused: more than" << kMaxReadPoints << "points read";
                frames.clear();
                times.clear();
                return false;
            }
            // With both streams behind r there is nothing to write yet. For mesh samples every
            // 0.01 s, no transform and 30 frames per second, the grid waits at 0.0333 s after the
            // first frame: rounds 1 to 3 write nothing, and round 4 blends samples 3 and 4 with a
            // weight of about 1/3.
            if (!(c == 2 && d == 2)) {
                // Covers a mesh whose samples were passed before any was taken: with a lone mesh
                // sample at 0 s and transforms starting at 1 s, d is 2 from the first step on.
                if (c != 2 && d == 2 && current.empty())
                    current = first;
                // A step with another point count adds neither a frame nor a time, so the two
                // lists stay the same length.
                if (current.size() == vertexCount) {
                    points += vertexCount;
                    if (points > kMaxFramePoints) {
                        qCWarning(lcModel) << "Scene archive animation refused: too many points";
                        frames.clear();
                        times.clear();
                        return false;
                    }
                    std::vector<vec3> frame(current.size());
                    for (size_t v = 0; v < current.size(); ++v)
                        frame[v] = Mat4TransformPoint(placement, current[v]);
                    frames.push_back(std::move(frame));
                    times.push_back(r);
                } else {
                    qCDebug(lcModel) << "Vertex Error";
                }
            }
            r += step;
        }
        ReportProgress("Importing Animation",
                       static_cast<int>(static_cast<float>(i) / static_cast<float>(count) * 100.0f));
    }
    return true;
}

// Handles each controller on its own: one without a mesh in this archive, or one that fails a
// step, is skipped and the rest still run.
void ImportAlembicAnimation(AlembicArchiveContext& context, const std::vector<SkinController*>& controllers,
                            uint32_t framesPerSecond, bool moveGarment)
{
    if (controllers.empty() || !context.archive)
        return;
    if (framesPerSecond == 0) {
        qCWarning(lcModel) << "Scene archive animation refused: a frame rate of 0";
        return;
    }
    const AbcArchiveReader& reader = *context.archive;
    for (SkinController* controller : controllers) {
        if (controller == nullptr)
            continue;
        const auto found = context.shapeMeshes.find(controller->GetShape());
        if (found == context.shapeMeshes.end())
            continue;
        const AbcObjectId mesh = found->second;
        AbcPolyMeshSample first;
        if (!reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), first))
            continue;
        const ArchiveSampleStreams streams(context, mesh, ParentXform(reader, mesh));
        if (std::max(streams.GetMeshSampleCount(), streams.GetXformSampleCount()) < 2)
            continue;
        Mesh* target = controller->GetSkinMesh();
        const std::vector<uint32_t>* renderToArchive = RenderToArchiveMap(*controller, first.positions.size());
        std::vector<std::vector<vec3>> frames;
        std::vector<float> times;
        // With a map the frames are resampled in archive points and widened afterwards: 4 archive
        // points under 6 skin vertices are resampled as 4, and Remapped makes them 6. Without a
        // map they must match the skin's own count.
        const uint32_t frameVertices =
            renderToArchive != nullptr ? static_cast<uint32_t>(first.positions.size()) : target->uiVertexCount;
        // A refused resampling has logged why; the archive's faults stay quiet.
        if (!ResampleAlembicAnimation(streams, first.positions, context.scale, framesPerSecond, frameVertices, frames,
                                      times))
            continue;
        if (renderToArchive != nullptr)
            for (std::vector<vec3>& frame : frames)
                frame = Remapped(frame, *renderToArchive);
        if (frames.empty()) {
            ShowMessageBox(QCoreApplication::translate(
                "AlembicImport",
                "Failed to load the file. Difference in vertex count between the Object and cache data."));
            continue;
        }
        auto animation = std::make_unique<DeformableBodyAnimation>(reader.GetHeader(mesh).name, target, frames, times,
                                                                   target->uiVertexCount);
        animation->SetFrameRate(framesPerSecond);
        frames.clear();
        AnimationController* playback = AnimationController::GetPlaybackController();
        // The unique_ptr owns the animation until release() below, so leaving here frees it, and
        // the controller's drive mode is still untouched.
        if (playback == nullptr) {
            qCWarning(lcModel) << "Scene archive animation not added: no animation controller";
            continue;
        }
        // The skin follows the animation's positions, not its joints.
        controller->SetDriveMode(1);
        playback->AddAnimation(animation.release(), true, false);
        playback->SetCurrentTime(AnimationController::kAllKinds, playback->GetStartTime(), 0.0f);
        playback->SetActive(false);
        // Measured from the positions the skin mesh holds at this point, after the playback time
        // was set. With several imported meshes each one moves the garment again.
        if (moveGarment)
            MoveGarmentOnto(*target);
        WriteAnimationParameters(context);
    }
}

void InterpolateSamplePositions(const AlembicArchiveContext& /*context*/, float weight, const std::vector<vec3>& a,
                                const std::vector<vec3>& b, std::vector<vec3>& out)
{
    BlendPositions(weight, a, b, out);
}

// Compares in single precision, like the grid time: 0 within the tolerance, 1 when a comes first,
// 2 when a is later. So 0.100001 against 0.1 gives 0, and 0.2 against 0.1 gives 2. From 128 s on,
// neighbouring floats lie further apart than the tolerance, so only equal ones match.
int CompareSampleTime(double a, double b)
{
    if (std::fabs(static_cast<float>(a) - static_cast<float>(b)) <= kTimeTolerance)
        return 0;
    return a > b ? 2 : 1;
}

} // namespace Quilvane
