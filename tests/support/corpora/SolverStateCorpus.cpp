// Solver state records of older cloth files: text and binary at the
// versions that changed them, and damaged records the reader must refuse.
// A file holds one record; its name gives the file version.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/ByteLayout.h"
#include "support/layouts/SolverStateLayout.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("SolverState");

QByteArray WithSpringCount(unsigned version, uint32_t count)
{
    // The spring count stands right before the six spring records.
    QByteArray bytes = SolverStateRecord(version);
    const qsizetype springs = 6 * SolverSpringRecord(version, SolverSpringFields()).size();
    ByteLayout word;
    word.U32(count);
    bytes.replace(bytes.size() - springs - 4, 4, word.ToByteArray());
    return bytes;
}

QByteArray WithTextReplaced(unsigned version, const QByteArray& from, const QByteArray& to)
{
    QByteArray text = SolverStateRecord(version);
    text.replace(from, to);
    return text;
}

} // namespace

std::vector<CorpusFile> SolverStateCorpus()
{
    std::vector<CorpusFile> files;
    // Text before the edge line (21) and at its last version (49); binary
    // with friction but no buckling stiffness (66); binary with the spare
    // spring byte (100).
    for (unsigned version : {21u, 49u})
        files.push_back({kFolder, QStringLiteral("v%1.txt").arg(version, 3, 10, QLatin1Char('0')),
                         [version] { return SolverStateRecord(version); }});
    for (unsigned version : {66u, 100u})
        files.push_back({kFolder, QStringLiteral("v%1.bin").arg(version, 3, 10, QLatin1Char('0')),
                         [version] { return SolverStateRecord(version); }});

    files.push_back({kFolder, QStringLiteral("v021-cut.txt"), [] {
                         const QByteArray text = SolverStateRecord(21);
                         return text.left(text.indexOf("BendingWingCount") - 20);
                     }});
    files.push_back({kFolder, QStringLiteral("v049-corner.txt"), [] {
                         SolverStateFields fields;
                         fields.indices[5] = 9;
                         return SolverStateRecord(49, fields);
                     }});
    files.push_back({kFolder, QStringLiteral("v049-wing-count.txt"),
                     [] { return WithTextReplaced(49, "BendingWingCount: 1\n", "BendingWingCount: 2000000000\n"); }});
    files.push_back(
        {kFolder, QStringLiteral("v066-spring-count.bin"), [] { return WithSpringCount(66, 0x7FFFFFFFu); }});
    files.push_back({kFolder, QStringLiteral("v100-cut.bin"), [] { return SolverStateRecord(100).chopped(20); }});
    files.push_back({kFolder, QStringLiteral("v100-spring-vertex.bin"), [] {
                         SolverStateFields fields;
                         fields.springs[2].vertex1 = 4;
                         return SolverStateRecord(100, fields);
                     }});
    files.push_back({kFolder, QStringLiteral("v100-triangle-edge.bin"), [] {
                         SolverStateFields fields;
                         fields.triangles[1].edge[2] = 5;
                         return SolverStateRecord(100, fields);
                     }});
    return files;
}

} // namespace QuilvanixTest
