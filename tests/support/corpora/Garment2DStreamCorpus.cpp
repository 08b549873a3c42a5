// The 2D garment of the pattern-and-cloth stream as the pattern editor reads
// it after the file header, followed by a sentinel: at the versions where its
// sections come and go, and damaged. The name gives the stream version,
// which the file header supplies to the reader.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/GarmentStreamLayout.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Garment2DStream");

} // namespace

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
