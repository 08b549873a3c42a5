#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicAvatarExport.h"
#include "SceneExchange/AlembicClothExport.h"
#include "SceneExchange/AlembicExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/SceneExchange/AlembicExportFixture.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/RecordAvatar.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;

namespace {

using AlembicExportTest = QuilvanixTest::AlembicExportFixture;

} // namespace

// The garment becomes one mesh "cloth_shape_<n>" below "cloth_parent":
// welded along the seam, faces reversed, positions times the scale, one
// still sample; a second export through the same record counts on.
TEST_F(AlembicExportTest, TheGarmentIsOneWeldedReversedMeshBelowTheClothParent)
{
    AlembicArchiveContext context(Path("garment.abc"), 0.1f);
    MeshExchangeOption options = GarmentOptions();
    options.scale = 0.1f;
    QString log;
    ASSERT_TRUE(ExportAlembic(context, 1, options, log));
    EXPECT_TRUE(log.contains(QStringLiteral("Top Object Header Name: ")));
    EXPECT_EQ(context.shapeNameCounter, 1);

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    const auto& meta = reader.GetArchiveInfo().metaData;
    EXPECT_TRUE(std::any_of(meta.begin(), meta.end(), [](const auto& e) { return e.first == "Auther"; }));
    EXPECT_FALSE(std::any_of(meta.begin(), meta.end(),
                             [](const auto& e) { return e.first.contains(QStringLiteral("FramesPerTimeUnit")); }));
    const AbcObjectId parent = Child(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
    ASSERT_NE(parent, kAbcNoObject);
    EXPECT_EQ(reader.GetHeader(parent).kind, AbcObjectKind::Xform);
    const AbcObjectId mesh = Child(reader, parent, QStringLiteral("cloth_shape_0"));
    ASSERT_NE(mesh, kAbcNoObject);
    EXPECT_EQ(reader.GetHeader(mesh).fullName, QStringLiteral("/cloth_parent/cloth_shape_0"));
    EXPECT_EQ(reader.GetSampleCount(mesh), 1u);
    EXPECT_TRUE(reader.GetTimeSampling(mesh).IsDefault());

    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    // 8 vertices, two of them welded away.
    ASSERT_EQ(sample.positions.size(), 6u);
    EXPECT_EQ(sample.faceCounts, (std::vector<int32_t>(4, 3)));
    // The first square's (0, 1, 3) and (0, 3, 2), reversed.
    ASSERT_EQ(sample.faceIndices.size(), 12u);
    EXPECT_EQ((std::vector<int32_t>(sample.faceIndices.begin(), sample.faceIndices.begin() + 6)),
              (std::vector<int32_t>{3, 1, 0, 2, 3, 0}));
    // Vertex 1 of the first square (10, 0, 0) mm, written at a tenth.
    EXPECT_NEAR(sample.positions[1].x, 1.0f, 1e-6f);
    EXPECT_NEAR(sample.positions[1].y, 0.0f, 1e-6f);
    // The second square's corners 0 and 2 are the first's 1 and 3.
    EXPECT_EQ(sample.faceIndices[6 + 2], 1);
    EXPECT_EQ(sample.normals.size(), 6u);
    for (const vec3& n : sample.normals)
        EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f);

    context.path = Path("again.abc");
    ASSERT_TRUE(ExportAlembic(context, 1, options, log));
    AbcArchiveReader again;
    ASSERT_EQ(again.Open(context.path), AbcOpenStatus::Opened);
    const AbcObjectId secondParent = Child(again, kAbcTopObject, QStringLiteral("cloth_parent"));
    EXPECT_NE(Child(again, secondParent, QStringLiteral("cloth_shape_1")), kAbcNoObject);
}

// Refused exports write nothing: the file at the path stays as it was.
TEST_F(AlembicExportTest, RefusedExportsLeaveTheFileAsItWas)
{
    const QString path = Path("kept.abc");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old archive");
    }
    const auto unchanged = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "old archive";
    };
    struct Case {
        const char* what;
        int useOgawa;
        int fps;
        float step;
    };
    for (const Case& c : {Case{"the other layout", 0, 30, 1.0f}, Case{"no frame rate", 1, 0, 1.0f},
                          Case{"no step", 1, 30, 0.0f}, Case{"a negative step", 1, 30, -1.0f}}) {
        AlembicArchiveContext context(path, 1.0f);
        MeshExchangeOption options = GarmentOptions();
        options.fps = c.fps;
        options.sampleStep = c.step;
        QString log;
        EXPECT_FALSE(ExportAlembic(context, c.useOgawa, options, log)) << c.what;
        EXPECT_TRUE(unchanged()) << c.what;
        EXPECT_EQ(context.shapeNameCounter, 0) << c.what;
    }
    // A folder that is not there gives no archive.
    {
        AlembicArchiveContext context(Path("missing/garment.abc"), 1.0f);
        QString log;
        EXPECT_FALSE(ExportAlembic(context, 1, GarmentOptions(), log));
        EXPECT_FALSE(QFileInfo::exists(context.path));
    }
    // Without a main frame nothing is prepared or written.
    frame.reset();
    AlembicArchiveContext context(path, 1.0f);
    QString log;
    EXPECT_FALSE(ExportAlembic(context, 1, GarmentOptions(), log));
    EXPECT_TRUE(unchanged());
}

// An export with nothing to write is still an archive, with its top object
// and, when asked for, an avatar container without an avatar manager's
// container: nothing but the top.
TEST_F(AlembicExportTest, AnEmptyObjectListWritesOnlyTheTop)
{
    AlembicArchiveContext context(Path("empty.abc"), 1.0f);
    MeshExchangeOption options;
    QString log;
    ASSERT_TRUE(ExportAlembic(context, 1, options, log));
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    EXPECT_EQ(Child(reader, kAbcTopObject, QStringLiteral("cloth_parent")), kAbcNoObject);
    EXPECT_EQ(context.shapeNameCounter, 0);
}

// Faces are written last corner first with their welded indices; a face
// that welding collapses, or one with a corner the fill did not register,
// is left out; texture coordinates index from the shape's base.
TEST_F(AlembicExportTest, FacesAreReversedWeldedAndCollapsedOnesDropped)
{
    MeshIndexMaps maps;
    for (int v = 0; v < 4; ++v)
        maps.vertexMap[{0, v}] = v;
    // Corner 3 welded onto corner 1.
    maps.vertexMap[{0, 3}] = 1;
    maps.texCoordStartBefore[0] = 10;
    AlembicArchiveContext context(QString(), 1.0f);
    std::vector<int32_t> faces;
    std::vector<uint32_t> uvIndices;
    std::vector<int32_t> sizes;
    const MeshExportOptions shapeOptions;
    // Triangles (0, 1, 3) and (0, 3, 2): the first collapses.
    CollectClothShapeFaces(context, faces, uvIndices, sizes, shapes[0].get(), 0, shapeOptions, maps);
    EXPECT_EQ(faces, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(uvIndices, (std::vector<uint32_t>{12, 13, 10}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{3}));
    // A key without entries gives no face.
    CollectClothShapeFaces(context, faces, uvIndices, sizes, shapes[1].get(), 1, shapeOptions, maps);
    EXPECT_EQ(sizes.size(), 1u);

    // A quad mesh keeps its quads; the welded corner makes this one a
    // triangle of its three distinct corners, and unwelded it stays a quad.
    patterns[0]->baQuad = {0, 1, 3, 2};
    patterns[0]->uiQuadCount = 1;
    faces.clear();
    uvIndices.clear();
    sizes.clear();
    CollectClothShapeFaces(context, faces, uvIndices, sizes, shapes[0].get(), 0, shapeOptions, maps);
    EXPECT_EQ(faces, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(uvIndices, (std::vector<uint32_t>{12, 13, 10}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{3}));
    maps.vertexMap[{0, 3}] = 3;
    faces.clear();
    sizes.clear();
    CollectClothShapeFaces(context, faces, uvIndices, sizes, shapes[0].get(), 0, shapeOptions, maps);
    EXPECT_EQ(faces, (std::vector<int32_t>{2, 3, 1, 0}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{4}));
    patterns[0]->baQuad.clear();
    patterns[0]->uiQuadCount = 0;
}

// A cloth animation of three keys at 30 frames per second gives four
// samples on a uniform sampling; with the extra samples a quarter interval
// before and after, twelve on an acyclic sampling of exactly those times,
// and with a low offset of a whole interval none before.
TEST_F(AlembicExportTest, AnAnimatedGarmentIsSampledOverItsRecording)
{
    AddClothAnimation();
    struct Case {
        bool extra;
        float low;
        float high;
        size_t samples;
    };
    int n = 0;
    for (const Case& c : {Case{false, 0.0f, 0.0f, 4}, Case{true, -0.25f, 0.25f, 12}, Case{true, -1.0f, 0.0f, 4}}) {
        AlembicArchiveContext context(Path("animated.abc") + QString::number(n++), 1.0f);
        MeshExchangeOption options = GarmentOptions(0);
        options.relativeSample = c.extra;
        options.relativeSampleLow = c.low;
        options.relativeSampleHigh = c.high;
        QString log;
        ASSERT_TRUE(ExportAlembic(context, 1, options, log));
        AbcArchiveReader reader;
        ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
        const AbcObjectId parent = Child(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
        const AbcObjectId mesh = Child(reader, parent, QStringLiteral("cloth_shape_0"));
        ASSERT_NE(mesh, kAbcNoObject);
        ASSERT_EQ(reader.GetSampleCount(mesh), c.samples) << c.low;
        const AbcTimeSampling& sampling = reader.GetTimeSampling(mesh);
        if (!c.extra) {
            EXPECT_EQ(sampling.kind, AbcTimeSampling::Kind::Uniform);
            EXPECT_NEAR(sampling.timePerCycle, 1.0 / 30.0, 1e-9);
            EXPECT_NEAR(reader.GetSampleTime(mesh, 3), 3.0 / 30.0, 1e-5);
        } else if (c.samples == 12) {
            ASSERT_EQ(sampling.kind, AbcTimeSampling::Kind::Acyclic);
            EXPECT_NEAR(sampling.times[0], -0.25 / 30.0, 1e-5);
            EXPECT_NEAR(sampling.times[1], 0.0, 1e-5);
            EXPECT_NEAR(sampling.times[2], 0.25 / 30.0, 1e-5);
            EXPECT_NEAR(sampling.times[11], 3.25 / 30.0, 1e-5);
        }
        // The cloth parent starts a low offset early only with the extras.
        const AbcTimeSampling& parentSampling = reader.GetTimeSampling(parent);
        EXPECT_NEAR(parentSampling.GetSampleTime(0), c.extra ? c.low / 30.0 : 0.0, 1e-5);
    }
    EXPECT_EQ(frame->recordings, 3);
}

// A listed shape of a pattern that this garment does not hold has no
// numbering: it is left out with a warning, and the garment is written as
// without it.
TEST_F(AlembicExportTest, AShapeWithoutNumberingIsLeftOut)
{
    std::unique_ptr<Pattern> stranger = MakeFlatSquare(50.0f);
    std::unique_ptr<MatShape> strangerShape = RenderShape(stranger.get(), 4);
    MeshExchangeOption options = GarmentOptions();
    options.objects.insert(options.objects.begin(), strangerShape.get());
    AlembicArchiveContext context(Path("stranger.abc"), 1.0f);
    QString log;
    {
        QuilvanixTest::WarningCapture warnings;
        ASSERT_TRUE(ExportAlembic(context, 1, options, log));
        EXPECT_TRUE(warnings.Contains(QStringLiteral("no vertex numbering")));
    }
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    const AbcObjectId mesh =
        Child(reader, Child(reader, kAbcTopObject, QStringLiteral("cloth_parent")), QStringLiteral("cloth_shape_0"));
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    EXPECT_EQ(sample.positions.size(), 6u);
    EXPECT_EQ(sample.faceCounts.size(), 4u);
}

// A vertex animation of another mesh (a point cache on the avatar) leaves
// the garment still: one sample, and no recording is asked for.
TEST_F(AlembicExportTest, AnAnimationOfAnotherMeshLeavesTheGarmentStill)
{
    Mesh other;
    other.arrPosition.assign(3, vec3(0.0f, 0.0f, 0.0f));
    other.uiVertexCount = 3;
    auto* cache = new DeformableBodyAnimation(QStringLiteral("avatar cache"), &other,
                                              {std::vector<vec3>(3, vec3(0.0f, 0.0f, 0.0f))}, {0.0f}, 3);
    AnimationController::GetPlaybackController()->AddAnimationAt(cache, 0.0f, true, false);
    AlembicArchiveContext context(Path("still.abc"), 1.0f);
    QString log;
    ASSERT_TRUE(ExportAlembic(context, 1, GarmentOptions(), log));
    AnimationController::GetPlaybackController()->RemoveDeformableBodyAnimations();
    EXPECT_EQ(frame->recordings, 0);
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    const AbcObjectId mesh =
        Child(reader, Child(reader, kAbcTopObject, QStringLiteral("cloth_parent")), QStringLiteral("cloth_shape_0"));
    EXPECT_EQ(reader.GetSampleCount(mesh), 1u);
}

// The transformer matrices are every element times the scale; the
// translation of 500 mm at a tenth is 50, the last diagonal element 0.1.
TEST(AlembicAvatarExportMatrix, EveryElementIsScaled)
{
    AlembicArchiveContext context(QString(), 0.1f);
    mat4 matrix{};
    for (int i : {0, 5, 10, 15})
        matrix[i] = 1.0f;
    matrix[12] = 500.0f;
    const AbcMatrix44d converted = ConvertToAlembicMatrix(context, matrix);
    EXPECT_NEAR(converted.m[12], 50.0, 1e-4);
    EXPECT_NEAR(converted.m[15], 0.1, 1e-7);
    EXPECT_NEAR(converted.m[0], 0.1, 1e-7);
    EXPECT_EQ(converted.m[1], 0.0);
}

// The avatar export refuses what it cannot name or place.
TEST(AlembicAvatarExportChecks, NullNodesAndUnknownParentsAreRefused)
{
    AlembicArchiveContext context(QString(), 1.0f);
    AbcArchiveWriter archive;
    const MeshExchangeOption options;
    EXPECT_FALSE(ExportAlembicAvatar(context, archive, kAbcTopObject, nullptr, {}, options));
    EXPECT_FALSE(ExportAlembicTransformer(context, archive, kAbcTopObject, nullptr, {}, options));
    EXPECT_FALSE(ExportAlembicAvatarShape(context, archive, kAbcNoObject, nullptr, {}, nullptr, options));
    EXPECT_EQ(context.transformerNameCounter, 0);
    EXPECT_EQ(context.shapeNameCounter, 0);
}

// The avatar's transformers become transforms with their matrices times
// the scale, unnamed ones numbered; a skinned shape is the skin's triangles
// reversed with its positions unscaled, one still sample without any
// animation.
TEST(AlembicAvatarExport, TheTransformerTreeCarriesTheSkinnedShape)
{
    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->RemoveDeformableBodyAnimations();
    if (const AnimationController* playback = AnimationController::GetPlaybackController())
        ASSERT_EQ(playback->GetInstanceCount(), 0u);
    QuilvanixTest::RecordAvatar avatar(0, 0);
    avatar.shape->GetShape()->SetController(avatar.skin);
    avatar.shapeNode->SetName(QString());
    avatar.shape->SetName(QString());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AlembicArchiveContext context(folder.filePath(QStringLiteral("avatar.abc")), 0.1f);
    context.shapeNameCounter = 1;
    AbcArchiveWriter archive;
    ASSERT_TRUE(archive.Open(context.path, AbcArchiveInfo{}));
    const AbcObjectId container = archive.AddXform(kAbcTopObject, QStringLiteral("root"));
    MeshExchangeOption options;
    // Off, the extra samples still move the transformers' start.
    options.relativeSample = false;
    options.relativeSampleLow = -0.25f;
    ASSERT_TRUE(ExportAlembicTransformer(context, archive, container, avatar.root, {}, options));
    ASSERT_TRUE(archive.Close());
    EXPECT_EQ(context.transformerNameCounter, 1);
    EXPECT_EQ(context.shapeNameCounter, 2);

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    AbcObjectId joint = kAbcNoObject;
    AbcObjectId mesh = kAbcNoObject;
    for (AbcObjectId object = 0; object < static_cast<AbcObjectId>(reader.GetObjectCount()); ++object) {
        const QString name = reader.GetHeader(object).fullName;
        if (name == QStringLiteral("/root/Avatar/joint0"))
            joint = object;
        if (name == QStringLiteral("/root/Avatar/Transformer_0/shape_1"))
            mesh = object;
    }
    ASSERT_NE(joint, kAbcNoObject);
    ASSERT_NE(mesh, kAbcNoObject);
    AbcXformSample matrix;
    ASSERT_TRUE(reader.ReadXformSample(joint, AbcSampleSelector::AtIndex(0), matrix));
    EXPECT_NEAR(matrix.matrix.m[13], 90.0, 1e-4);
    EXPECT_NEAR(matrix.matrix.m[15], 0.1, 1e-7);
    EXPECT_NEAR(reader.GetTimeSampling(joint).GetSampleTime(0), -0.25 / 30.0, 1e-6);
    EXPECT_EQ(reader.GetSampleCount(mesh), 1u);
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    ASSERT_EQ(sample.positions.size(), 4u);
    EXPECT_FLOAT_EQ(sample.positions[0].x, -50.0f);
    EXPECT_FLOAT_EQ(sample.positions[0].y, 900.0f);
    EXPECT_EQ(sample.faceIndices, (std::vector<int32_t>{2, 1, 0, 2, 3, 1}));
    EXPECT_EQ(sample.faceCounts, (std::vector<int32_t>{3, 3}));
}

// A point cache on the skin of 60 keys from 2 s at 30 frames per second is
// sampled from 2 s to 4 s, one sample a frame: 61 samples, each the cache's
// positions at its time.
TEST(AlembicAvatarExport, APointCacheOnTheSkinGivesASampleAFrame)
{
    QuilvanixTest::RecordAvatar avatar(0, 0);
    avatar.shape->GetShape()->SetController(avatar.skin);
    const uint32_t n = avatar.skin->uiVertexCount;
    std::vector<std::vector<vec3>> frames;
    std::vector<float> times;
    for (int k = 0; k < 60; ++k) {
        frames.emplace_back(n, vec3(0.0f, 0.0f, static_cast<float>(k)));
        times.push_back(2.0f + static_cast<float>(k) / 30.0f);
    }
    DeformableBodyAnimation cache(QStringLiteral("cache"), avatar.skin, frames, times, n);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AlembicArchiveContext context(folder.filePath(QStringLiteral("cache.abc")), 1.0f);
    AbcArchiveWriter archive;
    ASSERT_TRUE(archive.Open(context.path, AbcArchiveInfo{}));
    const AbcObjectId parent = archive.AddXform(kAbcTopObject, QStringLiteral("root"));
    MeshExchangeOption options;
    ASSERT_TRUE(ExportAlembicAvatarShape(context, archive, parent, avatar.shapeNode, {&cache}, avatar.shape, options));
    ASSERT_TRUE(archive.Close());

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    AbcObjectId mesh = kAbcNoObject;
    for (AbcObjectId object = 0; object < static_cast<AbcObjectId>(reader.GetObjectCount()); ++object) {
        if (reader.GetHeader(object).fullName == QStringLiteral("/root/bodyMesh"))
            mesh = object;
    }
    ASSERT_NE(mesh, kAbcNoObject);
    ASSERT_EQ(reader.GetSampleCount(mesh), 61u);
    AbcPolyMeshSample last;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(30), last));
    ASSERT_EQ(last.positions.size(), n);
    EXPECT_NEAR(last.positions[0].z, 30.0f, 1e-3f);
}

// With an animation on the time line but none on the skin, the skin is
// sampled over the time line, once: a second shape of the same skin gets
// an object without samples.
TEST(AlembicAvatarExport, ASkinIsSampledOverTheTimeLineOnce)
{
    if (!AnimationController::GetPlaybackController())
        Library::GetInstance()->SetAnimationController(std::make_unique<AnimationController>());
    AnimationController* playback = AnimationController::GetPlaybackController();
    playback->RemoveDeformableBodyAnimations();
    Mesh other;
    other.arrPosition.assign(3, vec3(0.0f, 0.0f, 0.0f));
    other.uiVertexCount = 3;
    const std::vector<vec3> still(3, vec3(0.0f, 0.0f, 0.0f));
    playback->AddAnimationAt(
        new DeformableBodyAnimation(QStringLiteral("elsewhere"), &other, {still, still}, {0.0f, 0.1f}, 3), 0.0f, true,
        false);
    ASSERT_NEAR(playback->GetEndTime() - playback->GetStartTime(), 0.1f, 1e-5f);

    QuilvanixTest::RecordAvatar avatar(0, 0);
    avatar.shape->GetShape()->SetController(avatar.skin);
    auto* twin = new MatShape(std::vector<vec3>(4, vec3(0.0f, 0.0f, 0.0f)), {0, 1, 2});
    twin->SetName(QStringLiteral("twin"));
    twin->GetShape()->SetController(avatar.skin);
    avatar.shapeNode->AddSceneObject(twin);
    Library::GetInstance()->GetMaterialShapes().push_back(twin);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AlembicArchiveContext context(folder.filePath(QStringLiteral("skin.abc")), 1.0f);
    AbcArchiveWriter archive;
    ASSERT_TRUE(archive.Open(context.path, AbcArchiveInfo{}));
    const AbcObjectId parent = archive.AddXform(kAbcTopObject, QStringLiteral("root"));
    ASSERT_TRUE(ExportAlembicTransformer(context, archive, parent, avatar.root, {}, MeshExchangeOption{}));
    ASSERT_TRUE(archive.Close());
    playback->RemoveDeformableBodyAnimations();
    EXPECT_TRUE(context.exportedControllers[avatar.skin]);

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    AbcObjectId first = kAbcNoObject;
    AbcObjectId second = kAbcNoObject;
    for (AbcObjectId object = 0; object < static_cast<AbcObjectId>(reader.GetObjectCount()); ++object) {
        if (reader.GetHeader(object).fullName == QStringLiteral("/root/Avatar/bodyShape/bodyMesh"))
            first = object;
        if (reader.GetHeader(object).fullName == QStringLiteral("/root/Avatar/bodyShape/twin"))
            second = object;
    }
    ASSERT_NE(first, kAbcNoObject);
    ASSERT_NE(second, kAbcNoObject);
    EXPECT_EQ(reader.GetSampleCount(first), 4u);
    EXPECT_NEAR(reader.GetSampleTime(first, 3), 0.1, 1e-5);
    EXPECT_EQ(reader.GetSampleCount(second), 0u);
}
