// Reads arbitrary bytes as a point cache. The first byte chooses the form:
// 0 or 2, a PC2 file; 1, the data of a Maya cache of one file beside a
// fixed description of the channel "points" over 0 to 1 s; 3, a Maya cache
// description with no data beside it. Nothing may crash, hang or assert;
// the first frames of every channel's span are read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Source/Fbx/Sdk/FbxCacheWriting.h"
#include "Source/Fbx/Sdk/FbxSdk.h"

#include "fuzz/FuzzSupport.h"

namespace {

// Maya cache times of 1 s and of one frame at 30 frames per second.
constexpr int64_t kOneSecond = 6000;
constexpr int64_t kTicksPerFrame = 200;
// Points asked for per frame, and frames read at most.
constexpr unsigned int kPointsRead = 4;
constexpr int kFramesRead = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const uint8_t form = data[0] % 4;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    FbxManager* manager = FbxManager::Create();
    FbxCache* cache = FbxCache::Create(manager, "cache");
    QString path;
    if (form == 0 || form == 2) {
        path = QuilvanixFuzz::WriteInputFile(rest, QStringLiteral("cache.pc2"));
        cache->SetCacheFileFormat(FbxCache::eMaxPointCacheV2);
    } else if (form == 1) {
        QuilvanixFuzz::WriteInputFile(rest, QStringLiteral("cache.mc"));
        path = QuilvanixFuzz::WriteInputFile(FbxMayaCacheDescription("points", 0, kOneSecond, kTicksPerFrame, false),
                                             QStringLiteral("cache.xml"));
        cache->SetCacheFileFormat(FbxCache::eMayaCache);
    } else {
        path = QuilvanixFuzz::WriteInputFile(rest, QStringLiteral("described.xml"));
        cache->SetCacheFileFormat(FbxCache::eMayaCache);
    }
    const QByteArray local = path.toUtf8();
    cache->SetCacheFileName(local.constData(), local.constData());
    if (cache->OpenFileForRead()) {
        std::vector<double> points(kPointsRead * 3);
        std::vector<float> floats(kPointsRead * 3);
        for (int c = 0; c < cache->GetChannelCount(); ++c) {
            FbxTime start;
            FbxTime stop;
            if (!cache->GetAnimationRange(c, start, stop))
                continue;
            QuilvanixFuzz::Check(start <= stop);
            FbxTime t = start;
            for (int frame = 0; frame < kFramesRead && t <= stop;
                 ++frame, t += FbxTime(FbxTime::kTicksPerSecond / 30)) {
                cache->Read(c, t, points.data(), kPointsRead);
                float* buffer = floats.data();
                unsigned int count = kPointsRead;
                if (t.Get() >= 0)
                    cache->Read(&buffer, count, static_cast<unsigned int>(t.GetFrameCount()));
            }
        }
        cache->CloseFile();
    } else {
        QuilvanixFuzz::Check(cache->GetStatus().Error());
    }
    manager->Destroy();
    return 0;
}
