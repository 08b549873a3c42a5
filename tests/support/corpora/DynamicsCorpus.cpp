// A pattern's dynamics properties in the older documents' streams at each
// version that changed them, and a cut one. A file holds one record; its
// name gives the stream version.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/DynamicsStreamLayout.h"

namespace QuilvanixTest {

const std::vector<int>& DynamicsCorpusVersions()
{
    // Text (35, 36, 43, 44), the binary record with the fabric (60, 66, 67,
    // 68, 71, 73), the pattern's own values (200, 207), layers (246) and
    // the collision thickness as stored (266).
    static const std::vector<int> versions = {35, 36, 43, 44, 60, 66, 67, 68, 71, 73, 200, 207, 245, 246, 265, 266};
    return versions;
}

std::vector<CorpusFile> DynamicsCorpus()
{
    const QString folder = QStringLiteral("PatternDynamics");
    std::vector<CorpusFile> files;
    for (int version : DynamicsCorpusVersions()) {
        files.push_back({folder, QStringLiteral("v%1.bin").arg(version, 3, 10, QLatin1Char('0')),
                         [version] { return DynamicsStream(version); }});
    }
    files.push_back({folder, QStringLiteral("v073-cut.bin"), [] { return DynamicsStream(73).chopped(6); }});
    return files;
}

} // namespace QuilvanixTest
