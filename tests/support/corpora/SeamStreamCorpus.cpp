// The seam pairs of older garment streams at each version that changed
// their record, a seam group list of the group streams, and cut ones.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/SeamStreamLayout.h"

namespace QuilvanixTest {

const std::vector<int>& SeamStreamCorpusVersions()
{
    static const std::vector<int> versions = {50,  63,  64,  68,  69,  74,  75,  217, 218, 222, 223, 231,
                                              232, 234, 235, 251, 252, 261, 262, 274, 275, 276, 277};
    return versions;
}

std::vector<CorpusFile> SeamStreamCorpus()
{
    const QString folder = QStringLiteral("SeamStream");
    std::vector<CorpusFile> files;
    for (int version : SeamStreamCorpusVersions()) {
        files.push_back({folder, QStringLiteral("pairs-v%1.bin").arg(version, 3, 10, QLatin1Char('0')),
                         [version] { return SeamPairListStream(version); }});
    }
    files.push_back({folder, QStringLiteral("pairs-v252-cut.bin"), [] { return SeamPairListStream(252).chopped(9); }});
    // Older topstitch records: the single record of 201 to 203 and the
    // counted ones of 204 to 251.
    for (int version : {202, 240}) {
        files.push_back({folder, QStringLiteral("pairs-topstitch-v%1.bin").arg(version), [version] {
                             return SeamPairTopstitchListStream(version, "C:\\styles\\..\\..\\stitch_a.png");
                         }});
    }
    files.push_back({folder, QStringLiteral("groups-v277.bin"), [] { return SeamGroupListStream(277); }});
    files.push_back({folder, QStringLiteral("groups-v277-cut.bin"), [] { return SeamGroupListStream(277).left(40); }});
    return files;
}

} // namespace QuilvanixTest
