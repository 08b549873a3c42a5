/*
 * Tests that a vertex cache linked to an FBX mesh turns into a body animation in the playback
 * controller. The samples of one moving triangle are written to a temporary folder as a PC2 or
 * Maya cache, a scene whose deformer names that cache is loaded through FBXLoader, and the
 * resulting frames are compared with the samples. Playback animations and messages outlive a
 * single load, so a test that loads more than once clears the animations before each load.
 */
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Avatar/SkinController.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/Sdk/FbxCacheWriting.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/TzFbxAnimation.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/AvatarScene.h"
#include "support/FbxCubeScene.h"
#include "support/PlaybackBodyAnimations.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Maya cache times per 1/30 s.
constexpr int32_t kTicksPerFrame = 200;
// Samples 0 to 30 span 30 intervals, so at 30 frames per second the last one falls at exactly 1 s,
// which is 30 * 200 = 6000 Maya ticks.
constexpr int kSamples = 31;

// The unit triangle moved 0.1 cm along x per sample.
std::vector<std::vector<float>> MovingTriangle()
{
    std::vector<std::vector<float>> samples;
    for (int i = 0; i < kSamples; ++i) {
        const float dx = 0.1f * static_cast<float>(i);
        // Nine floats per sample, x, y, z for each corner: sample 10 has dx = 1 and gives (1, 0,
        // 0), (2, 0, 0), (1, 1, 0).
        samples.push_back({dx, 0, 0, 1 + dx, 0, 0, dx, 1, 0});
    }
    return samples;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The file closes on return, so the loader can read all
    // of it afterwards.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The smallest x equals the triangle's shift whatever the vertex order, because two of its corners
// start at x = 0. An empty frame throws at at(0).
float SmallestX(const std::vector<vec3>& frame)
{
    float smallest = frame.at(0).x;
    for (const vec3& p : frame)
        smallest = std::min(smallest, p.x);
    return smallest;
}

// A triangle with a vertex-cache deformer on the cache file and one take.
void AddCachedTriangle(FbxScene* scene, const std::string& storedPath, FbxCache::EFileFormat format, bool active)
{
    // The control points equal sample 0, and their count must match the three points in each cache
    // sample.
    FbxMesh* mesh = AddPolygonMesh(scene, scene->GetRootNode(), "cloth",
                                   {FbxVector4(0, 0, 0), FbxVector4(1, 0, 0), FbxVector4(0, 1, 0)});
    FbxVertexCacheDeformer* deformer = FbxVertexCacheDeformer::Create(scene, "clothCache");
    deformer->Active.Set(active);
    // The Maya caches are written under this same channel name, so the two must change together.
    deformer->Channel.Set(FbxString("clothShape"));
    FbxCache* cache = FbxCache::Create(scene, "clothCache");
    // The same string serves as the relative and the absolute file name.
    cache->SetCacheFileName(storedPath.c_str(), storedPath.c_str());
    cache->SetCacheFileFormat(format);
    deformer->SetCache(cache);
    mesh->AddDeformer(deformer);
    // The layer has no curves, so any motion comes from the cache. ExpectMovingTriangle expects
    // the stack's name as the animation's name.
    FbxAnimStack::Create(scene, "take")->AddMember(FbxAnimLayer::Create(scene, "base"));
}

class TzFbxVertexCache : public ::testing::Test {
protected:
    void SetUp() override { Messages().Reset(); }
    void TearDown() override
    {
        ForgetAnimations();
        for (AvatarRoot* each : roots) {
            Transformer3D* tree = each;
            Transformer3D::DeleteOwned(tree);
        }
    }
    static void ForgetAnimations()
    {
        // Without a playback controller there is nothing to remove.
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->RemoveDeformableBodyAnimations();
    }
    // Every read's avatar stays until the test ends: a read updates the skins
    // the document lists, also those of an earlier read.
    void Keep(AvatarRoot* read)
    {
        // Set even when the read gave null, so that Load reports this read and not an earlier one.
        root = read;
        if (read != nullptr)
            roots.push_back(read);
    }

    // Writes the scene, loads it from its file with caches imported.
    bool Load(const std::string& storedPath, FbxCache::EFileFormat format)
    {
        // Each load overwrites the same FBX file. Caches stored by bare name lie beside it in this
        // folder.
        const QString path = folder.filePath(QStringLiteral("cloth.fbx"));
        if (!WriteBinaryFbxFile(path, [&](FbxScene* scene) { AddCachedTriangle(scene, storedPath, format, true); }))
            return false;
        loader = std::make_unique<FBXLoader>(path);
        QStringList messages;
        if (!loader->Open(messages, true, 1.0f))
            return false;
        Keep(loader->Read(false, true));
        return root != nullptr;
    }

    // A failed ASSERT leaves only this method, not the calling test, but it does stop the indexing
    // below from running past the end.
    void ExpectMovingTriangle() const
    {
        const std::vector<DeformableBodyAnimation*> animations = QuilvanixTest::PlaybackBodyAnimations();
        ASSERT_EQ(animations.size(), 1u);
        EXPECT_EQ(animations[0]->GetName(), QStringLiteral("take"));
        ASSERT_EQ(animations[0]->GetFrameCount(), static_cast<uint32_t>(kSamples));
        EXPECT_EQ(animations[0]->GetFrameRate(), 30u);
        EXPECT_NEAR(animations[0]->GetFrameTimes()[1], 1.0f / 30.0f, 1e-6f);
        EXPECT_NEAR(animations[0]->GetFrameTimes().back(), 1.0f, 1e-6f);
        // Sample i moved the triangle i mm (0.1 cm) along x.
        for (uint32_t i : {0u, 15u, 30u})
            EXPECT_NEAR(SmallestX(animations[0]->GetFramePositions(i)), static_cast<float>(i), 1e-3f) << i;
        EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    }

    QuilvanixTest::AvatarScene avatar;
    QTemporaryDir folder;
    std::unique_ptr<FBXLoader> loader;
    AvatarRoot* root = nullptr;
    // Raw pointers that the fixture owns: TearDown deletes each of them.
    std::vector<AvatarRoot*> roots;
};

TEST_F(TzFbxVertexCache, PC2BesideTheFileGivesOneFramePerThirtiethOverItsSecond)
{
    ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("cloth.pc2")), FbxPc2CacheBytes(MovingTriangle(), 0, 1)));
    // The stored folder is gone: the name is found beside the FBX file.
    ASSERT_TRUE(Load("/elsewhere/caches/cloth.pc2", FbxCache::eMaxPointCacheV2));
    ExpectMovingTriangle();
}

TEST_F(TzFbxVertexCache, MayaCacheOfOneFileAndOfOneFilePerFrameGiveTheSameFrames)
{
    for (const bool perFrame : {false, true}) {
        SCOPED_TRACE(perFrame ? "per frame" : "one file");
        // The first pass's animation would otherwise make the count two in ExpectMovingTriangle.
        ForgetAnimations();
        // Separate names keep the second pass from reading the first pass's data files.
        const std::string base = perFrame ? "framed" : "single";
        std::vector<FbxMayaCacheTime> times;
        const std::vector<std::vector<float>> samples = MovingTriangle();
        for (int i = 0; i < kSamples; ++i)
            times.push_back({i * kTicksPerFrame, samples[size_t(i)]});
        const QString stem = folder.filePath(QString::fromStdString(base));
        ASSERT_TRUE(WriteBytes(
            stem + QStringLiteral(".xml"),
            FbxMayaCacheDescription("clothShape", 0, (kSamples - 1) * kTicksPerFrame, kTicksPerFrame, perFrame)));
        // One file per sample, framedFrame0.mc to framedFrame30.mc, against a single.mc that holds
        // all 31 times.
        if (perFrame) {
            for (int i = 0; i < kSamples; ++i)
                ASSERT_TRUE(WriteBytes(stem + QStringLiteral("Frame%1.mc").arg(i),
                                       FbxMayaCacheDataBytes("clothShape", {times[size_t(i)]}, false, false)));
        } else {
            ASSERT_TRUE(
                WriteBytes(stem + QStringLiteral(".mc"), FbxMayaCacheDataBytes("clothShape", times, true, true)));
        }
        // Only the description is named to the loader; the data files have to be found from it.
        ASSERT_TRUE(Load(base + ".xml", FbxCache::eMayaCache));
        ExpectMovingTriangle();
    }
}

TEST_F(TzFbxVertexCache, ACacheThatDoesNotOpenSaysSoAndGivesNoAnimation)
{
    // Missing, and present but cut inside its samples.
    QByteArray cut = FbxPc2CacheBytes(MovingTriangle(), 0, 1);
    // The samples take 31 * 9 * 4 = 1116 bytes, so losing one byte leaves the last float
    // incomplete.
    cut.chop(1);
    ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("cut.pc2")), cut));
    for (const char* name : {"missing.pc2", "cut.pc2"}) {
        SCOPED_TRACE(name);
        ForgetAnimations();
        // SetUp resets the messages only once per test, but each name must give exactly one.
        Messages().Reset();
        // The load itself still succeeds: a broken cache costs the animation, not the avatar.
        ASSERT_TRUE(Load(name, FbxCache::eMaxPointCacheV2));
        EXPECT_TRUE(QuilvanixTest::PlaybackBodyAnimations().empty());
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_FALSE(Messages().Texts().front().isEmpty());
    }
}

TEST_F(TzFbxVertexCache, AnInactiveDeformerMakesNoRecordButIsReadWhenAsked)
{
    ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("cloth.pc2")), FbxPc2CacheBytes(MovingTriangle(), 0, 1)));
    loader = std::make_unique<FBXLoader>(folder.filePath(QStringLiteral("cloth.fbx")));
    // The scene is handed over in memory rather than through a file, so its node pointers are the
    // keys of the reader's maps below.
    FbxScene* scene = FbxScene::Create(loader->GetManager(), "");
    const std::string cachePath = folder.filePath(QStringLiteral("cloth.pc2")).toStdString();
    AddCachedTriangle(scene, cachePath, FbxCache::eMaxPointCacheV2, false);
    ASSERT_TRUE(loader->OpenScene(scene, true, 1.0f));
    Keep(loader->Read(true, true));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(loader->GetSkeletonMeshReader()->GetDeformationRecords().empty());
    EXPECT_TRUE(QuilvanixTest::PlaybackBodyAnimations().empty());

    FbxNode* node = scene->GetRootNode()->GetChild(0);
    // Builds by hand the record that the loader did not make for the inactive deformer.
    TzFbxAnimation record;
    record.SetKind(FbxAnimationKind::VertexCache);
    record.SetNodeAndShape(node, loader->GetSkeletonMeshReader()->GetNodeShapes().at(node));
    // Turns centimetres into millimetres: sample 30 moved 3 cm, which must come out as 30.
    record.SetScale(10.0f);
    // The rigid skin the loader gave the mesh's node.
    for (Controller* controller : loader->GetSkeletonMeshReader()->GetNodeTransformers().at(node)->GetControllers())
        if (auto* skin = dynamic_cast<SkinController*>(controller))
            record.SetSkinController(skin);
    // The take name and the 30 frames per second match what ExpectMovingTriangle checks, and the
    // default matrix is the identity, so it adds no offset.
    EXPECT_TRUE(record.ImportVertexCacheAnimation(QStringLiteral("take"), FbxTime::eFrames30, FbxAMatrix()));
    ExpectMovingTriangle();
}

} // namespace
