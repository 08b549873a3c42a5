// Topstitch and puckering pair records written by the pair writer over two
// patterns sewn along their bottom edges (side 0 two lines of 100 and 300
// mm, side 1 one line of 400 mm), the older single-stitch map form, damaged
// records, and the stream form of older project files.

#include "support/corpora/CorpusCatalogue.h"

#include <memory>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "support/StitchPairRecords.h"
#include "support/ValueMapBytes.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds the bytes of stitch pair files on demand. Each entry of the returned list holds a lambda
// that makes its own Scene when called, so a change made for one file cannot reach another. Map
// files go from a live pair through Record, sometimes an edit of the map, and then MapBytes.
// Stream files go through ListStream or a single-pair helper, sometimes an edit of the raw bytes,
// and then Bytes.
const QString kFolder = QStringLiteral("StitchPairRecord");

// The QByteArray constructor used here copies the data, so the result stays valid after the vector
// is gone.
QByteArray Bytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The scene, and a topstitch over 0.1 … 0.8 and a puckering over 0.5 … 1
// placed on it.
// New patterns take the Library's fabric: it comes first.
struct WithFabric {
    // This sits in a base class because bases are constructed before members. The fabric is thus
    // in the Library when Scene's seam builds its patterns; in the body of Scene's own constructor
    // it would come too late.
    WithFabric() { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

struct Scene : WithFabric {
    Scene()
    {
        topstitch.SetStitchType(SeamLineStitchPair::kTopstitch);
        topstitch.Attach(seam.group.get(), 0.1f, 0.8f, false);
        topstitch.SetFlip(true);
        topstitch.SetExtendEnd(true);
        topstitch.SetSewingDirection(true);
        topstitch.SetTopStitchStyleDirectionType(ThickParametricLine::kStyleOnSideB);
        puckering.SetStitchType(SeamLineStitchPair::kPuckering);
        puckering.Attach(seam.group.get(), 0.5f, 1.0f, false);
        puckering.SetCurved(true);
    }
    // The destructor body runs before the members are destroyed, so the stitches are deleted while
    // the seam and its patterns still exist.
    ~Scene()
    {
        topstitch.DeleteStitches();
        puckering.DeleteStitches();
    }
    // Declared before the pairs, so it is built first and destroyed last; the pairs attach to its
    // group. The lists are offsets along the edge: 0, 100, 400 gives lines of 100 and 300, and 0,
    // 400 gives one of 400.
    SewnEdges seam{{0, 100, 400}, 2, {0, 400}, 1};
    SeamLineStitchPair topstitch;
    SeamLineStitchPair puckering;
};

KqVariantMap Record(SeamLineStitchPair& pair)
{
    KqVariantMap map;
    pair.Save(map);
    return map;
}

// The older map form: one stitch per side under its own key.
KqVariantMap SingleStitchRecord(SeamLineStitchPair& pair)
{
    KqVariantMap map = Record(pair);
    // Both list keys have to go, or the record would hold the newer and the older form side by
    // side.
    KqVariantMapRemove(map, "listSeamLineStitch0");
    KqVariantMapRemove(map, "listSeamLineStitch1");
    for (int side = 0; side < 2; ++side) {
        KqVariantMap stitch;
        // The qualified name runs ThickParametricLine's own Save without virtual dispatch. Only
        // the first stitch of the side is kept, as the older form has room for one, and the side
        // must have at least one stitch.
        pair.GetStitches(side).front()->ThickParametricLine::Save(stitch, true,
                                                                  ThickLineStyles::OfLibrary(*Library::GetInstance()));
        KqVariantMapInsert(map, side == 0 ? "mapSeamLineStitch0" : "mapSeamLineStitch1", KqVariantFromMap(stitch));
    }
    return map;
}

// The side-1 stitch's span moved to a pattern the list does not hold.
KqVariantMap StitchOnMissingPattern(SeamLineStitchPair& pair)
{
    KqVariantMap map = Record(pair);
    KqVariantMap stitch;
    pair.GetStitches(1).front()->ThickParametricLine::Save(stitch, true,
                                                           ThickLineStyles::OfLibrary(*Library::GetInstance()));
    KqVariantMap span;
    KqVariantMapGetMap(stitch, "mapParamLine", span);
    // The index lies three levels down, so the record is rebuilt from the inside out: span, then
    // stitch, then the side's list. Changing the local span alone would leave the record as it
    // was.
    stitch = Replaced(stitch, "mapParamLine", KqVariantFromMap(Replaced(span, "uiSelfIndex", KqVariantFromUInt(5))));
    return Replaced(map, "listSeamLineStitch1", KqVariantFromList({KqVariantFromMap(stitch)}));
}

// The list takes pointers to the scene's pairs, so the scene must outlive this call. The topstitch
// comes first in the stream.
std::vector<uint8_t> ListStream(Scene& scene)
{
    SeamLineStitchPairList list(false);
    list.push_back(&scene.topstitch);
    list.push_back(&scene.puckering);
    return StreamBytesOf(list);
}

} // namespace

std::vector<CorpusFile> StitchPairCorpus()
{
    return {
        {kFolder, QStringLiteral("topstitch.rec"),
         [] {
             Scene scene;
             return MapBytes(Record(scene.topstitch));
         }},
        {kFolder, QStringLiteral("puckering.rec"),
         [] {
             Scene scene;
             return MapBytes(Record(scene.puckering));
         }},
        {kFolder, QStringLiteral("single-stitch-keys.rec"),
         [] {
             Scene scene;
             return MapBytes(SingleStitchRecord(scene.puckering));
         }},
        {kFolder, QStringLiteral("no-stretch.rec"),
         [] {
             Scene scene;
             KqVariantMap map = Record(scene.topstitch);
             KqVariantMapRemove(map, "fRatioStart");
             KqVariantMapRemove(map, "fRatioEnd");
             return MapBytes(map);
         }},
        {kFolder, QStringLiteral("stretch-out-of-range.rec"),
         [] {
             Scene scene;
             return MapBytes(Replaced(Record(scene.topstitch), "fRatioEnd", KqVariantFromFloat(4.0f)));
         }},
        {kFolder, QStringLiteral("stitch-on-missing-pattern.rec"),
         [] {
             Scene scene;
             return MapBytes(StitchOnMissingPattern(scene.topstitch));
         }},
        {kFolder, QStringLiteral("stream.bin"),
         [] {
             Scene scene;
             return Bytes(ListStream(scene));
         }},
        {kFolder, QStringLiteral("stream-side1-absent.bin"),
         [] {
             Scene scene;
             return Bytes(StreamOfPairWithoutSide1(scene.topstitch));
         }},
        {kFolder, QStringLiteral("stream-truncated.bin"),
         [] {
             Scene scene;
             std::vector<uint8_t> bytes = ListStream(scene);
             // Only the tail is lost: the count at the front still promises both pairs, and the
             // data ends inside the last one.
             bytes.resize(bytes.size() - 4);
             return Bytes(bytes);
         }},
        {kFolder, QStringLiteral("stream-count-too-large.bin"),
         [] {
             Scene scene;
             std::vector<uint8_t> bytes = ListStream(scene);
             // The count fills bytes 0 to 3, lowest byte first, so this is its top byte. 0x40
             // there makes it at least 0x40000000, or 1,073,741,824, whatever the lower bytes
             // hold.
             bytes[3] = 0x40; // a count of about a billion pairs
             return Bytes(bytes);
         }},
    };
}

} // namespace QuilvanixTest
