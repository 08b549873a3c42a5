// Basting lists written by the list writer over two 10 × 10 patterns (a tack
// between them and a tack on the avatar), the older point-list keys, damaged
// records, and the stream form of older project files.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>
#include <memory>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"
#include "tests/Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds the bytes of basting files from a Scene that each generator makes afresh when it is
// called. Map files start as a list of variants, from the real list writer or put together by hand
// in the older form, and ListBytes wraps that list under its key. Stream files are written by the
// objects' WriteLegacy into a temporary file and read back by StreamBytes; the older and damaged
// streams are then cut or patched from those bytes.
const QString kFolder = QStringLiteral("TackRecord");

QByteArray Bytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The patterns are declared first because both tacks take raw pointers to them: they must be built
// before the tacks and destroyed after them. Each vec3 adds up to 1, as barycentric weights do,
// for example 0.2 + 0.3 + 0.5.
struct Scene {
    std::unique_ptr<TestPattern> a = MakeRectanglePattern(10, 10);
    std::unique_ptr<TestPattern> b = MakeRectanglePattern(10, 10);
    Tack tack{ParametricPoint(a.get(), 0, vec3(0.2f, 0.3f, 0.5f)), ParametricPoint(b.get(), 1, vec3(0.5f, 0.5f, 0)),
              12.0f};
    TackOnAvatar onAvatar{SolidParametricPoint(1, 7, vec3(0.1f, 0.2f, 0.7f), 40, 30),
                          ParametricPoint(b.get(), 0, vec3(1, 0, 0)), 3.0f};
    Scene()
    {
        // Records name a pattern by this index, so it must be set before anything is written.
        // Damaged relies on 0 and 1 being the only ones in use.
        a->SetSelfIndex(0);
        b->SetSelfIndex(1);
        // The second pair runs from b to a, the reverse of the first, and has another length, so
        // pairs or ends that get mixed up show in the result.
        tack.AddPair(ParametricPoint(b.get(), 0, vec3(1, 0, 0)), ParametricPoint(a.get(), 1, vec3(0, 0, 1)), 5.0f);
        onAvatar.AddPair(SolidParametricPoint(0, 5, 2, 0.25f), ParametricPoint(a.get(), 1, vec3(0, 1, 0)), 3.0f);
    }
};

QByteArray ListBytes(const KqVariantArray& list)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "listBasting", KqVariantFromList(list));
    std::vector<uint8_t> bytes;
    // The conversion fills the vector before Bytes reads it; if it fails, the result is an empty
    // array.
    return KqVariantMapToByteVector(map, bytes) ? Bytes(bytes) : QByteArray();
}

KqVariantArray Written(Scene& scene)
{
    KqVariantArray list;
    // The order matters: Damaged takes entry 0 to be the tack.
    SaveBastingList({&scene.tack, &scene.onAvatar}, list);
    return list;
}

// The tack's first pair in the older form: its points in one list, the
// length beside them.
KqVariantArray OlderKeys(Scene& scene)
{
    // Nothing but the position in this list tells the two ends apart, so point 0 must go in first.
    KqVariantArray points;
    for (const ParametricPoint* point :
         {&scene.tack.GetPairs()[0].mapParamPoint0, &scene.tack.GetPairs()[0].mapParamPoint1}) {
        KqVariantMap record;
        point->Save(record);
        points.push_back(KqVariantFromMap(record));
    }
    KqVariantMap map;
    KqVariantMapInsert(map, "uiType", KqVariantFromUInt(0));
    // Repeats the length of the scene's first tack pair; change both together.
    KqVariantMapInsert(map, "fThreadLength", KqVariantFromFloat(12.0f));
    KqVariantMapInsert(map, "listParametricPoint", KqVariantFromList(points));
    return {KqVariantFromMap(map)};
}

// The first pair's second point names a third pattern.
KqVariantArray Damaged(Scene& scene)
{
    KqVariantArray list = Written(scene);
    KqVariantMap tack;
    // The point lies inside a pair, inside a list, inside the tack. Each level is copied out to a
    // local, and the changed locals are put back from the inside out. The second pair and the
    // avatar tack keep their valid values.
    list[0].toMap(tack);
    KqVariantArray pairs;
    KqVariantMapGetList(tack, "listParametricPointPair", pairs);
    KqVariantMap pair;
    pairs[0].toMap(pair);
    KqVariantMap point;
    KqVariantMapGetMap(pair, "mapParamPoint1", point);
    // The old entry is removed before the new one goes in, so the outcome does not hang on how an
    // insert treats a key that is already there.
    KqVariantMapRemove(point, "uiPatternSelfIndex");
    KqVariantMapInsert(point, "uiPatternSelfIndex", KqVariantFromUInt(2));
    KqVariantMapRemove(pair, "mapParamPoint1");
    KqVariantMapInsert(pair, "mapParamPoint1", KqVariantFromMap(point));
    pairs[0] = KqVariantFromMap(pair);
    KqVariantMapRemove(tack, "listParametricPointPair");
    KqVariantMapInsert(tack, "listParametricPointPair", KqVariantFromList(pairs));
    list[0] = KqVariantFromMap(tack);
    return list;
}

// Runs a writer that needs a FILE and returns what it wrote. The writer reports success as a value
// that tests true. If the file cannot be opened, the writer fails or the read comes up short, the
// result is empty, never partial.
template <class F>
std::vector<uint8_t> StreamBytes(F&& write)
{
    std::vector<uint8_t> bytes;
    FILE* file = std::tmpfile();
    if (!file)
        return bytes;
    if (write(file)) {
        // The position after writing serves as the length, so the writer must finish at the end of
        // its output. The rewind is also what allows reading after writing on the same stream.
        const long size = std::ftell(file);
        std::rewind(file);
        bytes.resize(static_cast<size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
    }
    // Closing also deletes the temporary file, so it must be reached after a failed write too.
    std::fclose(file);
    return bytes;
}

std::vector<uint8_t> TackStream(Scene& scene)
{
    return StreamBytes([&](FILE* file) { return scene.tack.WriteLegacy(file); });
}

} // namespace

std::vector<CorpusFile> TackRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("written.rec"),
         [] {
             Scene scene;
             return ListBytes(Written(scene));
         }},
        {kFolder, QStringLiteral("older-point-list.rec"),
         [] {
             Scene scene;
             return ListBytes(OlderKeys(scene));
         }},
        {kFolder, QStringLiteral("missing-pattern.rec"),
         [] {
             Scene scene;
             return ListBytes(Damaged(scene));
         }},
        {kFolder, QStringLiteral("tack-v247.bin"),
         [] {
             Scene scene;
             return Bytes(TackStream(scene));
         }},
        {kFolder, QStringLiteral("avatar-tack-v247.bin"),
         [] {
             Scene scene;
             return Bytes(StreamBytes([&](FILE* file) { return scene.onAvatar.WriteLegacy(file); }));
         }},
        {kFolder, QStringLiteral("tack-v246.bin"),
         [] {
             // The older layout: no thread length ahead of the count.
             Scene scene;
             std::vector<uint8_t> bytes = TackStream(scene);
             // The newer stream starts with a four-byte thread length; without it, the count comes
             // first.
             bytes.erase(bytes.begin(), bytes.begin() + 4);
             return Bytes(bytes);
         }},
        {kFolder, QStringLiteral("tack-v247-truncated.bin"),
         [] {
             Scene scene;
             std::vector<uint8_t> bytes = TackStream(scene);
             bytes.resize(bytes.size() - 10);
             return Bytes(bytes);
         }},
        {kFolder, QStringLiteral("tack-v247-count-too-large.bin"),
         [] {
             Scene scene;
             std::vector<uint8_t> bytes = TackStream(scene);
             // Bytes 0 to 3 are the thread length and 4 to 7 the count, lowest byte first. 0x40 in
             // the top byte makes the count at least 1,073,741,824.
             bytes[7] = 0x40; // a count of about a billion pairs
             return Bytes(bytes);
         }},
    };
}

} // namespace QuilvanixTest
