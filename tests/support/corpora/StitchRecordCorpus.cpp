// Stitch records: the value map the stitch writes (with and without a normal
// map), the binary record of older streams at each version boundary of its
// fields, and damaged binary records. A binary file's name gives the stream
// version, which the enclosing document supplies to the reader.

#include "support/corpora/CorpusCatalogue.h"

#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/GarmentStreamLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("StitchRecord");

QByteArray Written(bool withNormalMap)
{
    StitchProperty stitch;
    stitch.SetStitchTypeName(QStringLiteral("Zigzag"));
    stitch.SetSTPName(QStringLiteral("Zig preset"));
    stitch.SetStitchLength(2.0f);
    stitch.SetStitchSpace(1.0f);
    stitch.SetNumberOfLines(2);
    stitch.SetDistanceIndex(3);
    stitch.SetEnabled(true);
    if (withNormalMap) {
        stitch.SetNormalMapEnabled(true);
        stitch.GetNormalMapProperty()->SetIntensity(30);
    }
    KqVariantMap map;
    stitch.Save(map);
    return MapBytes(map);
}

QByteArray Binary(int version)
{
    ByteLayout w;
    WriteStitch(w, version, {"thread.png", 4.0f, true});
    return w.ToByteArray();
}

} // namespace

std::vector<CorpusFile> StitchRecordCorpus()
{
    std::vector<CorpusFile> files;
    files.push_back({kFolder, QStringLiteral("written.map"), [] { return Written(false); }});
    files.push_back({kFolder, QStringLiteral("written-normal-map.map"), [] { return Written(true); }});
    // Type name and space (212), thread thickness (215), render type (216),
    // puckering (218), distance and enable flag (228), line layout (231),
    // base texture names (248), colourway rows (254), normal map (268).
    for (int version : {211, 212, 215, 216, 218, 228, 230, 231, 248, 254, 268, 279}) {
        files.push_back({kFolder, QStringLiteral("v%1.bin").arg(version), [version] { return Binary(version); }});
    }
    files.push_back({kFolder, QStringLiteral("v250-cut.bin"), [] { return Binary(250).chopped(9); }});
    files.push_back({kFolder, QStringLiteral("v268-cut.bin"), [] { return Binary(268).chopped(30); }});
    files.push_back({kFolder, QStringLiteral("v268-huge-text.bin"),
                     [] { return ByteLayout().U32(0xFFFFFFF0u).Zeros(16).ToByteArray(); }});
    return files;
}

} // namespace QuilvanixTest
