/*
 * Checks how Alembic samples become fixed-rate animation frames, first on their own and then
 * through a whole avatar load. The resampling tests build sample lists in memory and pass them to
 * ResampleAlembicAnimation, so counts, times and positions can be worked out by hand. The loading
 * tests write small archives into a temporary folder, read them back, and follow the result into
 * the skin, the playback animations and the user messages. Messages, playback controller and
 * library are reached through global accessors, so the fixture and some tests reset what they
 * changed there.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicAnimationImport.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicShapeImport.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/SkinMesh.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Animation/PointCacheOptions.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/AvatarScene.h"
#include "support/PlaybackBodyAnimations.h"
#include "support/TestEnvironment.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Linear scan with a strict comparison: on a tie the earlier index wins, so time 0.5 between
// samples at 0 and 1 gives 0. An empty list also gives 0, which is then no valid index.
size_t NearestIndex(const std::vector<double>& times, double time)
{
    size_t best = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (std::fabs(times[i] - time) < std::fabs(times[best] - time))
            best = i;
    return best;
}

// Sample lists in memory: a mesh's positions and, optionally, its parent
// transform's matrices.
struct ListStreams : AlembicSampleStreams {
    // meshTimes and meshPositions run in parallel by sample index, as do xformTimes and
    // xformMatrices. Leaving the xform lists empty stands for a mesh without a transform.
    std::vector<double> meshTimes;
    std::vector<std::vector<vec3>> meshPositions;
    std::vector<double> xformTimes;
    std::vector<mat4> xformMatrices;
    // Counts calls to ReadMeshPositions, failed ones included. It is mutable because that method
    // is const in the interface.
    mutable size_t meshReads = 0;

    size_t GetMeshSampleCount() const override { return meshTimes.size(); }
    double GetMeshSampleTime(size_t index) const override { return meshTimes.at(index); }
    size_t GetMeshSampleNear(double time) const override { return NearestIndex(meshTimes, time); }
    bool ReadMeshPositions(size_t index, std::vector<vec3>& out) const override
    {
        ++meshReads;
        // An index past the list is reported as a failed read and leaves out untouched, whereas
        // the time and matrix getters throw through at().
        if (index >= meshPositions.size())
            return false;
        out = meshPositions[index];
        return true;
    }
    size_t GetXformSampleCount() const override { return xformTimes.size(); }
    double GetXformSampleTime(size_t index) const override { return xformTimes.at(index); }
    size_t GetXformSampleNear(double time) const override { return NearestIndex(xformTimes, time); }
    mat4 GetXformMatrix(size_t index) const override { return xformMatrices.at(index); }

    // Needs at least one mesh sample; front() on an empty list is undefined.
    const std::vector<vec3>& First() const { return meshPositions.front(); }
};

// count samples at rate per second from start; vertex 0 of sample i at
// x = i, vertex 1 fixed.
ListStreams MovingMesh(size_t count, double rate, double start = 0.0)
{
    // The last sample lies at start + (count - 1) / rate, so 25 samples at 24 per second span
    // exactly one second. As x equals the sample index, a blended x reads directly as a fractional
    // sample position.
    ListStreams streams;
    for (size_t i = 0; i < count; ++i) {
        streams.meshTimes.push_back(start + static_cast<double>(i) / rate);
        streams.meshPositions.push_back({vec3(static_cast<float>(i), 0, 0), vec3(0, 5, 0)});
    }
    return streams;
}

struct Frames {
    bool result = false;
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
};

// Runs the resampler with the first sample as the reference positions. The default vertexCount of
// 2 matches the meshes of MovingMesh. The streams come by reference, so a caller that keeps its
// own ListStreams can read meshReads afterwards.
Frames Resample(const ListStreams& streams, uint32_t fps, float scale = 1.0f, uint32_t vertexCount = 2)
{
    Frames out;
    out.result = ResampleAlembicAnimation(streams, streams.First(), scale, fps, vertexCount, out.frames, out.times);
    return out;
}

} // namespace

TEST(AlembicAnimationResampling, TwentyFiveSamplesAt24AreThirtyFramesAt30)
{
    // The samples cover 0 to 1 s. Frame 1 at 1/30 s should sit at x = 24/30 = 0.8, between samples
    // 0 and 1.
    const Frames made = Resample(MovingMesh(25, 24.0), 30);
    ASSERT_TRUE(made.result);
    ASSERT_EQ(made.frames.size(), 30u);
    float expected = 0.0f;
    for (size_t k = 0; k < made.times.size(); ++k) {
        // The grid times add up in single precision.
        EXPECT_FLOAT_EQ(made.times[k], expected) << k;
        // Adding the step repeatedly, instead of computing k / 30, reproduces the rounding that
        // the expected times carry.
        expected += 1.0f / 30.0f;
        // Between samples the positions are the straight-line blend.
        EXPECT_NEAR(made.frames[k][0].x, made.times[k] * 24.0f, 1e-3f) << k;
        EXPECT_FLOAT_EQ(made.frames[k][1].y, 5.0f);
    }
    // The last frame is at 29/30 s, about 0.967; no frame falls on the final sample at 1 s.
    EXPECT_LT(made.times.back(), 1.0f - 1e-3f);
}

TEST(AlembicAnimationResampling, TheSamplesOwnRateGivesTheSamplesUnchanged)
{
    const Frames made = Resample(MovingMesh(25, 24.0), 24);
    ASSERT_EQ(made.frames.size(), 25u);
    for (size_t k = 0; k < 25; ++k)
        EXPECT_NEAR(made.frames[k][0].x, static_cast<float>(k), 1e-4f) << k;
    // Here the grid does reach the final sample: frame 24 lies at 24/24 = 1 s, which makes 25
    // frames.
    EXPECT_NEAR(made.times.back(), 1.0f, 1e-5f);
}

TEST(AlembicAnimationResampling, SixtyOneSamplesAt60AreTwentyFiveFramesAt24BlendedHalfway)
{
    const Frames made = Resample(MovingMesh(61, 60.0), 24);
    ASSERT_EQ(made.frames.size(), 25u);
    EXPECT_NEAR(made.times.back(), 1.0f, 1e-5f);
    // 1/24 s lies halfway between samples 2 and 3.
    EXPECT_NEAR(made.frames[1][0].x, 2.5f, 1e-3f);
    // Frame 2 is at 2/24 s, and 60 * 2/24 = 5, so it falls on sample 5 itself.
    EXPECT_NEAR(made.frames[2][0].x, 5.0f, 1e-3f);
}

TEST(AlembicAnimationResampling, AStillMeshFollowsItsAnimatedTransform)
{
    ListStreams streams;
    // One mesh sample alone has no duration; the time range has to come from the transform's 25
    // samples.
    streams.meshTimes = {0.0};
    streams.meshPositions = {{vec3(1, 0, 0), vec3(0, 5, 0)}};
    for (int i = 0; i < 25; ++i) {
        streams.xformTimes.push_back(i / 24.0);
        // Moving 10 units per sample at 24 samples per second is 240 units per second. Added to
        // the vertex's own x of 1, frame 1 at 1/30 s is expected at x = 9.
        streams.xformMatrices.push_back(Mat4Translation(vec3(10.0f * static_cast<float>(i), 0, 0)));
    }
    const Frames made = Resample(streams, 30);
    ASSERT_EQ(made.frames.size(), 30u);
    for (size_t k = 0; k < made.frames.size(); ++k)
        EXPECT_NEAR(made.frames[k][0].x, 1.0f + 240.0f * made.times[k], 1e-2f) << k;
}

TEST(AlembicAnimationResampling, WithoutATransformOnlyTheScaleApplies)
{
    const Frames made = Resample(MovingMesh(3, 1.0), 1, 10.0f);
    ASSERT_EQ(made.frames.size(), 3u);
    // Frame 2 is at 2 s, where x is 2 and becomes 20 after scaling by 10; the fixed vertex goes
    // from y = 5 to 50.
    EXPECT_FLOAT_EQ(made.frames[2][0].x, 20.0f);
    EXPECT_FLOAT_EQ(made.frames[2][1].y, 50.0f);
}

TEST(AlembicAnimationResampling, FramesKeepTheArchivesStartTime)
{
    const Frames made = Resample(MovingMesh(25, 24.0, 1.0), 24);
    ASSERT_EQ(made.frames.size(), 25u);
    EXPECT_FLOAT_EQ(made.times.front(), 1.0f);
    // The samples run from 1 s to 1 + 24/24 = 2 s, and the frame times are not shifted back to
    // zero.
    EXPECT_NEAR(made.times.back(), 2.0f, 1e-5f);
}

TEST(AlembicAnimationResampling, FramesOfAnotherPointCountAreDropped)
{
    ListStreams streams = MovingMesh(3, 1.0);
    // At 1 frame per second the frames fall right on the samples at 0, 1 and 2 s, so only the
    // middle one meets the three-point sample. Its time must go with it, or the two output lists
    // would no longer match by index.
    streams.meshPositions[1].push_back(vec3(0, 0, 9));
    const Frames made = Resample(streams, 1);
    ASSERT_EQ(made.frames.size(), 2u);
    EXPECT_FLOAT_EQ(made.times[0], 0.0f);
    EXPECT_FLOAT_EQ(made.times[1], 2.0f);
    // An avatar mesh of another count takes no frame at all.
    EXPECT_TRUE(Resample(MovingMesh(3, 1.0), 1, 1.0f, 7).frames.empty());
}

TEST(AlembicAnimationResampling, ReadsEachSampleOnceHoweverManyFramesLieBetween)
{
    // An archive reads a sample by parsing its arrays again; a long gap
    // between two samples must not read them again for every frame.
    ListStreams streams = MovingMesh(4, 1.0);
    // Samples now lie at 0, 1, 3000 and 3001 s, which at 30 frames per second is roughly 90,000
    // frames.
    streams.meshTimes[2] = 3000.0;
    streams.meshTimes[3] = 3001.0;
    const Frames made = Resample(streams, 30);
    ASSERT_TRUE(made.result);
    // The bound is loose because frame times summed in single precision drift over so long a
    // range.
    EXPECT_GT(made.frames.size(), 89000u);
    // Four samples exist; the limit leaves room for two extra reads while still ruling out a read
    // per frame.
    EXPECT_LE(streams.meshReads, 6u);
    // The middle frame is near 1500 s, about halfway from sample 1 at 1 s to sample 2 at 3000 s,
    // hence x near 1.5. The tolerance of 0.01 absorbs some 30 s of drift.
    EXPECT_NEAR(made.frames[made.frames.size() / 2][0].x, 1.5f, 0.01f);
}

TEST(AlembicAnimationResampling, RefusesWhatWouldNeverEnd)
{
    // A frame rate of 0 never advances.
    Frames made = Resample(MovingMesh(3, 1.0), 0);
    EXPECT_FALSE(made.result);
    EXPECT_TRUE(made.frames.empty());
    // A range of years at 30 frames per second, and times so large that a
    // single-precision step no longer moves them.
    for (double last : {1e9, 1e30}) {
        // At 1e9 s the grid would need about 3e10 frames. At 1e30 neighbouring floats are much
        // further apart than 1/30, so adding a step would change nothing.
        ListStreams streams = MovingMesh(2, 1.0);
        streams.meshTimes[1] = last;
        made = Resample(streams, 30);
        EXPECT_FALSE(made.result) << last;
        EXPECT_TRUE(made.frames.empty()) << last;
    }
    ListStreams notFinite = MovingMesh(2, 1.0);
    // Every ordered comparison with NaN is false, so an end time like this cannot be relied on to
    // stop a loop.
    notFinite.meshTimes[1] = std::nan("");
    EXPECT_FALSE(Resample(notFinite, 30).result);
}

TEST(AlembicAnimationImport, ComparesSampleTimesInSinglePrecision)
{
    struct Case {
        double a;
        double b;
        // 0 means the times count as equal, 1 that a is earlier, 2 that a is later.
        int expected;
    };
    // A gap of 5e-6 still counts as equal while 0.001 does not. The last pair differs only in
    // double: its second value is too small for a float and becomes 0.
    for (const Case& c : {Case{1.0, 1.0, 0}, Case{1.0, 1.0 + 5e-6, 0}, Case{1.0 / 24.0, 0.041666668, 0},
                          Case{1.0, 1.001, 1}, Case{1.001, 1.0, 2}, Case{0.0, 2.2250738585072014e-308, 0}})
        EXPECT_EQ(CompareSampleTime(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(AlembicAnimationImport, InterpolatesNoFurtherThanTheShorterList)
{
    const AlembicArchiveContext context(QString(), 1.0f);
    // Starts with a stale entry to show that the output is replaced and not appended to.
    std::vector<vec3> out = {vec3(9, 9, 9)};
    InterpolateSamplePositions(context, 0.25f, {vec3(0, 0, 0), vec3(4, 0, 0), vec3(8, 0, 0)},
                               {vec3(4, 0, 0), vec3(8, 4, 0)}, out);
    ASSERT_EQ(out.size(), 2u);
    // With weight 0.25, x goes from 0 toward 4 and gives 1; the second point goes from (4, 0)
    // toward (8, 4) and gives (5, 1). The third point has no partner and is left out.
    EXPECT_FLOAT_EQ(out[0].x, 1.0f);
    EXPECT_FLOAT_EQ(out[1].x, 5.0f);
    EXPECT_FLOAT_EQ(out[1].y, 1.0f);
}

namespace {

// A quad whose first corner rises by 1 per sample: count samples at rate
// per second from 0.
QString WriteRisingQuad(const QString& path, size_t count, double rate)
{
    AbcArchiveWriter writer;
    if (!writer.Open(path, AbcArchiveInfo()))
        return QString();
    const uint32_t sampling = writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0 / rate, 0.0));
    const AbcObjectId xform = writer.AddXform(kAbcTopObject, QStringLiteral("body"), sampling);
    writer.WriteXformSample(xform, AbcXformSample());
    const AbcObjectId mesh = writer.AddPolyMesh(xform, QStringLiteral("skin"), sampling);
    for (size_t i = 0; i < count; ++i) {
        AbcPolyMeshSample sample;
        sample.positions = {vec3(0, 0, static_cast<float>(i)), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)};
        // Only the first sample carries the faces; later ones hold positions alone, as the
        // topology does not change.
        if (i == 0) {
            sample.faceIndices = {0, 1, 2, 3};
            sample.faceCounts = {4};
        }
        writer.WritePolyMeshSample(mesh, sample);
    }
    // Success is decided by Close, so the path is handed out only once the archive is finished.
    return writer.Close() ? path : QString();
}

// Fixture for loads that touch global state. Messages are cleared before each test so that counts
// start at zero. Body animations are removed from the playback controller afterwards, while the
// scene member still exists, so that the next test does not count them.
class AlembicAvatarLoad : public ::testing::Test {
protected:
    void SetUp() override { Messages().Reset(); }
    void TearDown() override
    {
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->RemoveDeformableBodyAnimations();
    }

    // Fixes every LoadAvatar argument except the path and the frame rate.
    bool Load(const QString& path, int framesPerSecond)
    {
        return scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, 3.0f, 0.8f, 0.05f, true, false,
                                      false, vec3(0, 0, 0), QString(), false, false, framesPerSecond, 0, 0, false);
    }

    // Declared before the scene, so it is destroyed after it and the archives outlast the avatar
    // loaded from them.
    QTemporaryDir folder;
    AvatarScene scene;
};

} // namespace

TEST_F(AlembicAvatarLoad, AnArchiveLoadsAsAnAvatarPlayingItsSamplesOnTheFrameGrid)
{
    const QString path = WriteRisingQuad(folder.filePath(QStringLiteral("walk.abc")), 25, 24.0);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(Load(path, 30));
    EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    auto* root = dynamic_cast<AvatarRoot*>(scene.avatar.GetCurrentAvatarRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), QStringLiteral("walk"));
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(root, skins);
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_NE(skins[0]->GetShape(), nullptr);
    EXPECT_EQ(skins[0]->GetShape()->GetName(), QStringLiteral("skin"));
    // The skin deforms the quad as two triangles.
    EXPECT_TRUE(skins[0]->IsValid());
    EXPECT_EQ(skins[0]->GetShape()->GetIndexedMeshes()[0]->GetPrimitiveType(), uint32_t(IndexedMesh::Triangles));

    const std::vector<DeformableBodyAnimation*> animations = PlaybackBodyAnimations();
    ASSERT_EQ(animations.size(), 1u);
    const DeformableBodyAnimation& animation = *animations[0];
    EXPECT_EQ(animation.GetName(), QStringLiteral("skin"));
    EXPECT_EQ(animation.GetTarget(), static_cast<Mesh*>(skins[0]->GetSkinMesh()));
    ASSERT_EQ(animation.GetFrameCount(), 30u);
    EXPECT_NEAR(animation.GetFrameTimes()[29], 29.0f / 30.0f, 1e-5f);
    // The skin's vertex of archive point 0 rises with the samples.
    const std::vector<uint32_t>& points = skins[0]->GetShape()->GetRenderToPhysicalMap();
    // The skin's vertices may be ordered or split differently from the archive's points, so the
    // vertex is looked up through the map. If point 0 were absent, corner would be the map's size,
    // and the bound check guards the indexing that follows.
    const auto corner = static_cast<uint32_t>(std::find(points.begin(), points.end(), 0u) - points.begin());
    ASSERT_LT(corner, animation.GetVertexCount());
    // Frame 15 at 30 per second is 0.5 s, and the corner rises 24 units per second, giving 12.
    EXPECT_NEAR(animation.GetFramePositions(15)[corner].z, 12.0f, 1e-3f);
    EXPECT_EQ(animation.GetFrameRate(), 30u);
    AnimationController* playback = AnimationController::GetPlaybackController();
    // Played, the pose reaches the skin and the shape drawn from it.
    playback->SetCurrentTime(AnimationController::kAllKinds, 0.5f, 0.0f);
    EXPECT_NEAR(skins[0]->GetSkinMesh()->arrPosition[corner].z, 12.0f, 1e-3f);
    const Shape& drawn = *skins[0]->GetShape();
    // Position data is a flat x, y, z array, so offset 2 is the height.
    EXPECT_NEAR(drawn.GetPositionData()[3 * corner + 2], 12.0f, 1e-3f);
    // The controller takes the rate asked for in the load, not the archive's 24 samples per
    // second.
    EXPECT_EQ(playback->uiFPS, 30u);
    EXPECT_FALSE(playback->IsActive());
    const PointCacheOptions& options = Library::GetInstance()->GetPointCacheOptions();
    EXPECT_EQ(options.presetText, QStringLiteral("PLZ"));
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord)->path, path);
}

TEST_F(AlembicAvatarLoad, AStillArchiveMakesNoAnimation)
{
    // A single sample has no time range to play, so the load succeeds but leaves the playback list
    // empty.
    const QString path = WriteRisingQuad(folder.filePath(QStringLiteral("still.abc")), 1, 24.0);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(Load(path, 30));
    EXPECT_TRUE(PlaybackBodyAnimations().empty());
}

TEST_F(AlembicAvatarLoad, AnUnreadableArchiveLeavesTheSceneAndNamesAnotherLayout)
{
    scene.AddDressedAvatar();
    const QString path = folder.filePath(QStringLiteral("hdf5.abc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The eight signature bytes of an HDF5 file followed by zeros: enough to recognise the layout,
    // with nothing in it to read.
    file.write(QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    file.close();
    EXPECT_FALSE(Load(path, 30));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("HDF5")));
    // The root counted here is the avatar added at the start; a failed load must neither remove it
    // nor add another.
    EXPECT_EQ(scene.Roots().size(), 1u);

    // Cleared so that the missing file has to produce a message of its own.
    Messages().Reset();
    EXPECT_FALSE(Load(folder.filePath(QStringLiteral("missing.abc")), 30));
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(AlembicAvatarLoad, ASkinOfAnotherVertexCountGetsTheMessageAndNoAnimation)
{
    const QString path = WriteRisingQuad(folder.filePath(QStringLiteral("walk.abc")), 3, 1.0);
    ASSERT_FALSE(path.isEmpty());
    // The import steps are called directly here, because the skin has to be altered between the
    // shape import and the animation import.
    AlembicArchiveContext context(path, 1.0f);
    QString log;
    ASSERT_TRUE(ImportAlembic(context, log));
    ASSERT_EQ(context.shapeMeshes.size(), 1u);
    Shape* shape = context.shapeMeshes.begin()->first;
    // A skin takes welded triangles.
    shape->Triangulate();
    shape->UpdateGeometry(false);
    {
        // The skin goes before the purge frees the shape it is bound to.
        SkinController skin;
        ASSERT_TRUE(skin.BuildFromShape(shape));
        Mesh* mesh = skin.GetSkinMesh();
        // Replaces the skin's geometry with one triangle of three vertices, while the archive's
        // samples have four points.
        mesh->ClearGeometry();
        mesh->SetGeometry({vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)}, {0, 1, 2});

        ImportAlembicAnimation(context, {&skin}, 1, false);
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(
            Messages().Last().text,
            QStringLiteral("Failed to load the file. Difference in vertex count between the Object and cache data."));
        EXPECT_TRUE(PlaybackBodyAnimations().empty());

        // A frame rate of 0 is refused before anything is read.
        Messages().Reset();
        // The vertex counts still differ, so the absence of a message shows that the rate is
        // checked before them.
        ImportAlembicAnimation(context, {&skin}, 0, false);
        EXPECT_EQ(Messages().Count(), 0);
    }
    Library::GetInstance()->PurgeUnreferencedItems();
}

TEST_F(AlembicAvatarLoad, MoveGarmentPutsTheFirstPieceOnTheAnimatedMesh)
{
    const QString path = WriteRisingQuad(folder.filePath(QStringLiteral("walk.abc")), 3, 1.0);
    ASSERT_FALSE(path.isEmpty());
    AddTestFabric();
    auto panel = QuilvanixTest::MakeFlatGrid(3, 3, 50.0f, 7.0f);
    // The items hold only a raw pointer to the panel, and the controller is built from the items.
    // This order of declaration destroys the controller first and the panel last.
    ClothItems items;
    items.GetPatterns().push_back(panel.get());
    ClothController cloth(items, {}, DeforQuilvaneProperty());
    Library* library = Library::GetInstance();
    library->SetClothController(&cloth);
    // Called directly because one argument that Load keeps at 0 is 1 here; the frame rate is 1,
    // matching the archive's samples.
    const bool loaded = scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, 3.0f, 0.8f, 0.05f, true,
                                               false, false, vec3(0, 0, 0), QString(), false, false, 1, 0, 1, false);
    // Detached before the result is asserted: a failed ASSERT returns at once and would leave the
    // library pointing at a destroyed local controller.
    library->SetClothController(nullptr);
    ASSERT_TRUE(loaded);
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(dynamic_cast<AvatarRoot*>(scene.avatar.GetCurrentAvatarRoot()), skins);
    ASSERT_EQ(skins.size(), 1u);
    // Read after the load, so the panel's vertex 0 is compared with the skin as the load left it.
    const vec3 target = skins[0]->GetSkinMesh()->arrPosition.front();
    const vec3 moved = panel->GetMesh3DPosition(0);
    EXPECT_NEAR(moved.x, target.x, 1e-4f);
    EXPECT_NEAR(moved.y, target.y, 1e-4f);
    EXPECT_NEAR(moved.z, target.z, 1e-4f);
}
