// The 2D garment of the pattern-and-cloth stream as the pattern editor reads
// it after the file header, followed by a sentinel: at the versions where its
// sections come and go, and damaged. The name gives the stream version,
// which the file header supplies to the reader.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Garment2DStream");

// One fabric ("Shell") and two plain patterns of the version, each as
// WriteStreamPattern writes it (the second with an inner shape), then the
// sentinel.
ByteLayout GarmentWithPatterns(int version, const PatternStreamFields& first = PatternStreamFields())
{
    Garment2DStreamFields f;
    f.fabrics = {{"Shell", 0.0003f, 0.6f, 0.6f, 0.5f}};
    f.patternCount = 2;
    PatternStreamFields second;
    second.name = "Back";
    second.innerShapes.resize(1);
    ByteLayout raw;
    const PatternStreamFields* const patterns[] = {&first, &second};
    for (const PatternStreamFields* pattern : patterns) {
        if (version >= 221)
            raw.U32(0); // a plain pattern
        WriteStreamPattern(raw, version, *pattern);
    }
    f.rawPatterns = raw.bytes;
    return Garment2DStream(version, f).U32(kStreamSentinel);
}

} // namespace

std::vector<int> PatternGarmentStreamVersions()
{
    // Around the pattern's own vertex data (204, 205), the notch points
    // (213, 214), the class code and 3D-only positions (220, 221), the DXF
    // fields (228, 229), the triangle sets (258, 259), the memos and the
    // thickness offset (264 to 266), the grain-line list (268, 269) and the
    // puckering lines (276, 277).
    return {204, 205, 213, 214, 220, 221, 228, 229, 258, 259, 264, 265, 266, 268, 269, 276, 277, 279};
}

std::vector<CorpusFile> Garment2DStreamCorpus()
{
    std::vector<CorpusFile> files;
    // Without and with topstitch styles (228), with dummy shapes (240 to
    // 262), button styles and arbiters (243), colourways (249), without and
    // with the UV guide box (264), puckering styles and seam groups (277).
    for (int version : {226, 228, 241, 245, 263, 264, 277}) {
        files.push_back({kFolder, QStringLiteral("garment-v%1.bin").arg(version),
                         [version] { return SampleGarment2DStream(version).ToByteArray(); }});
    }
    for (int version : PatternGarmentStreamVersions()) {
        files.push_back({kFolder, QStringLiteral("patterns-v%1.bin").arg(version),
                         [version] { return GarmentWithPatterns(version).ToByteArray(); }});
    }
    files.push_back({kFolder, QStringLiteral("patterns-v241-cut.bin"),
                     [] { return GarmentWithPatterns(241).ToByteArray().chopped(40); }});
    files.push_back({kFolder, QStringLiteral("patterns-v241-print.bin"), [] {
                         PatternStreamFields printed;
                         printed.printCount = 1;
                         return GarmentWithPatterns(241, printed).ToByteArray();
                     }});
    files.push_back({kFolder, QStringLiteral("patterns-v241-decor-stitch.bin"), [] {
                         PatternStreamFields stitched;
                         stitched.shape.decorStitches = DecorStitchList(241, {{1}, {2}}).bytes;
                         return GarmentWithPatterns(241, stitched).ToByteArray();
                     }});
    files.push_back({kFolder, QStringLiteral("patterns-v241-decor-stitch-cut.bin"), [] {
                         PatternStreamFields stitched;
                         // The count promises a second stitch the stream lacks.
                         ByteLayout list = DecorStitchList(241, {{1}});
                         list.PatchU32(0, 2);
                         stitched.shape.decorStitches = list.bytes;
                         return GarmentWithPatterns(241, stitched).ToByteArray();
                     }});
    files.push_back({kFolder, QStringLiteral("patterns-v241-huge-pin-count.bin"), [] {
                         PatternStreamFields pinned;
                         pinned.pins = {{0.5f, 2, 0x7FFFFFFF}};
                         QByteArray bytes = GarmentWithPatterns(241, pinned).ToByteArray();
                         // The first pattern's only pin names group 0x7FFFFFFF;
                         // its count just before the pin becomes that number.
                         const qsizetype group = bytes.indexOf(QByteArray("\xff\xff\xff\x7f", 4));
                         bytes.replace(group - 49, 4, QByteArray("\xff\xff\xff\x7f", 4));
                         return bytes;
                     }});
    files.push_back({kFolder, QStringLiteral("garment-v241-cut.bin"),
                     [] { return SampleGarment2DStream(241).ToByteArray().chopped(10); }});
    files.push_back({kFolder, QStringLiteral("garment-v241-dummy-shape.bin"), [] {
                         Garment2DStreamFields f;
                         f.dummyShapeCount = 1;
                         return Garment2DStream(241, f).Zeros(32).ToByteArray();
                     }});
    files.push_back({kFolder, QStringLiteral("garment-v241-huge-pattern-count.bin"), [] {
                         Garment2DStreamFields f;
                         f.patternCount = 0x7FFFFFFFu;
                         return Garment2DStream(241, f).ToByteArray();
                     }});
    return files;
}

} // namespace QuilvanixTest
