/*
 * Writes small point cache files into a temporary folder and checks how they are opened and read,
 * for both the PC2 and the Maya format. The byte builders produce valid files, which the tests use
 * as they are or damage first. A cache is given its file name and format, then opened, and only
 * then asked for its channels, range and points. Reads succeed only at times that have a sample.
 * Damaged files must fail on opening and leave an error in the status.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Fbx/Sdk/FbxCacheWriting.h"
#include "Source/Fbx/Sdk/FbxSdk.h"

namespace {

// At 30 frames per second this makes 200 * 30 = 6000 ticks per second, so tick 400 is frame 2.
constexpr int32_t kTicksPerFrame = 200;

// Two points, moved 1 cm along x per sample.
std::vector<std::vector<float>> Samples(int count)
{
    std::vector<std::vector<float>> samples;
    // Sample i holds the points (i, 0, 0) and (i, 1, 0), so the x value read back tells which
    // sample it came from.
    for (int i = 0; i < count; ++i)
        samples.push_back({float(i), 0, 0, float(i), 1, 0});
    return samples;
}

FbxTime Frame(int frame)
{
    FbxTime time;
    time.SetFrame(frame, FbxTime::eFrames30);
    return time;
}

class FbxCacheTest : public ::testing::Test {
protected:
    void SetUp() override { manager = FbxManager::Create(); }
    // The caches are created on the manager and go with it, so the tests don't destroy them one by
    // one.
    void TearDown() override { manager->Destroy(); }

    // A cache of the format on the file of the name, written with bytes.
    FbxCache* CacheOn(const char* name, const QByteArray& bytes, FbxCache::EFileFormat format)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing flushes the bytes to disk before a cache opens the file.
        file.close();
        FbxCache* cache = FbxCache::Create(manager, name);
        cache->SetCacheFileName(name, path.toUtf8().constData());
        cache->SetCacheFileFormat(format);
        return cache;
    }

    QTemporaryDir folder;
    FbxManager* manager = nullptr;
};

TEST_F(FbxCacheTest, PC2SamplesLieOnTheirFramesOnly)
{
    // Samples at frames 5, 7, 9.
    FbxCache* cache = CacheOn("sparse.pc2", FbxPc2CacheBytes(Samples(3), 5, 2), FbxCache::eMaxPointCacheV2);
    ASSERT_TRUE(cache->OpenFileForRead()) << cache->GetStatus().GetErrorString();
    ASSERT_EQ(cache->GetChannelCount(), 1);
    FbxTime start;
    FbxTime stop;
    ASSERT_TRUE(cache->GetAnimationRange(0, start, stop));
    EXPECT_EQ(start.GetFrameCount(), 5);
    EXPECT_EQ(stop.GetFrameCount(), 9);
    std::vector<float> points(6);
    float* buffer = points.data();
    unsigned int count = 2;
    // Frame 7 = 5 + 1 * 2 is the second sample, whose points have x = 1. Element 4 is the y value
    // of the second point.
    ASSERT_TRUE(cache->Read(&buffer, count, 7));
    EXPECT_FLOAT_EQ(points[0], 1.0f);
    EXPECT_FLOAT_EQ(points[4], 1.0f);
    // Frame 6 lies between two samples and frame 11 after the last one. Neither is filled in from
    // its neighbours.
    EXPECT_FALSE(cache->Read(&buffer, count, 6));
    EXPECT_FALSE(cache->Read(&buffer, count, 11));
    // More points than the file holds.
    count = 3;
    std::vector<float> more(9);
    buffer = more.data();
    // Frame 5 has a sample, so the count of 3 against the 2 stored points is what makes this fail.
    EXPECT_FALSE(cache->Read(&buffer, count, 5));
}

TEST_F(FbxCacheTest, MayaCacheChannelIsReadAtItsTimesOnly)
{
    std::vector<FbxMayaCacheTime> times;
    for (int i = 0; i < 3; ++i)
        times.push_back({i * kTicksPerFrame, Samples(3)[size_t(i)]});
    // The data file is written first and shares its base name with the description below. Only the
    // cache on the description is opened.
    CacheOn("shirt.mc", FbxMayaCacheDataBytes("shirtShape", times, false, false), FbxCache::eMayaCache);
    FbxCache* cache =
        CacheOn("shirt.xml", FbxMayaCacheDescription("shirtShape", 0, 2 * kTicksPerFrame, kTicksPerFrame, false),
                FbxCache::eMayaCache);
    ASSERT_TRUE(cache->OpenFileForRead()) << cache->GetStatus().GetErrorString();
    EXPECT_EQ(cache->GetChannelIndex("shirtShape"), 0);
    EXPECT_EQ(cache->GetChannelIndex("other"), -1);
    FbxTime start;
    FbxTime stop;
    ASSERT_TRUE(cache->GetAnimationRange(0, start, stop));
    EXPECT_EQ(start, Frame(0));
    EXPECT_EQ(stop, Frame(2));
    std::vector<double> points(6);
    ASSERT_TRUE(cache->Read(0, Frame(2), points.data(), 2));
    EXPECT_DOUBLE_EQ(points[0], 2.0);
    FbxTime between;
    // 0.05 s * 30 = 1.5, halfway between frames 1 and 2.
    between.SetSecondDouble(0.05);
    EXPECT_FALSE(cache->Read(0, between, points.data(), 2));
    std::vector<double> more(9);
    // Frame 1 has a sample, so again only the number of points is wrong.
    EXPECT_FALSE(cache->Read(0, Frame(1), more.data(), 3));
}

TEST_F(FbxCacheTest, DamagedCachesDoNotOpenAndSayWhy)
{
    const QByteArray pc2 = FbxPc2CacheBytes(Samples(4), 0, 1);
    QByteArray wrongMagic = pc2;
    wrongMagic[0] = 'X';
    QByteArray newerVersion = pc2;
    // The version follows the 12-byte signature, and this is its lowest byte.
    newerVersion[12] = 2;
    QByteArray hugeCount = pc2;
    // The sample count is a little-endian 32-bit number at offset 28, so byte 31 is its highest: 4
    // samples become 0x7f000004, far more than the file holds.
    hugeCount[31] = 0x7f;
    QByteArray noPoints = FbxPc2CacheBytes({{}, {}}, 0, 1);
    // One missing byte leaves the last coordinate incomplete.
    const QByteArray cut = pc2.left(pc2.size() - 1);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"magic.pc2", wrongMagic}, Case{"version.pc2", newerVersion},
                          Case{"count.pc2", hugeCount}, Case{"empty.pc2", noPoints}, Case{"cut.pc2", cut}}) {
        FbxCache* cache = CacheOn(c.name, c.bytes, FbxCache::eMaxPointCacheV2);
        EXPECT_FALSE(cache->OpenFileForRead()) << c.name;
        EXPECT_TRUE(cache->GetStatus().Error()) << c.name;
        EXPECT_EQ(cache->GetChannelCount(), 0) << c.name;
    }

    std::vector<FbxMayaCacheTime> times{{0, {1, 2, 3}}};
    const QByteArray data = FbxMayaCacheDataBytes("s", times, false, false);
    const QByteArray description = FbxMayaCacheDescription("s", 0, kTicksPerFrame, kTicksPerFrame, false);
    const QByteArray cutData = data.left(data.size() - 4);
    // The description is valid in these cases and the data file beside it is not, so the error
    // must come from looking into the data when opening.
    for (const Case& c : {Case{"cut", cutData}, Case{"noise", QByteArray("FOR4\xff\xff\xff\xff", 8)},
                          Case{"text", QByteArray("not a cache")}}) {
        CacheOn((std::string(c.name) + ".mc").c_str(), c.bytes, FbxCache::eMayaCache);
        FbxCache* cache = CacheOn((std::string(c.name) + ".xml").c_str(), description, FbxCache::eMayaCache);
        EXPECT_FALSE(cache->OpenFileForRead()) << c.name;
        EXPECT_TRUE(cache->GetStatus().Error()) << c.name;
    }
    // Here the description itself is at fault: the first is XML with unclosed elements, the second
    // is well formed but names no channel.
    for (const Case& c :
         {Case{"notxml.xml", QByteArray("<CacheFile><Channels>")}, Case{"nochannel.xml", QByteArray("<CacheFile/>")}}) {
        FbxCache* cache = CacheOn(c.name, c.bytes, FbxCache::eMayaCache);
        EXPECT_FALSE(cache->OpenFileForRead()) << c.name;
        EXPECT_TRUE(cache->GetStatus().Error()) << c.name;
    }
}

} // namespace
