// The fabric, topstitch and puckering lists of older garment streams, at
// each version boundary of their records, and damaged lists. A file holds
// one list followed by a sentinel; its name gives the stream version, which
// a document's header supplies to the readers.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/GarmentStreamLayout.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("GarmentStream");

QByteArray Fabrics(int version)
{
    ByteLayout w;
    w.U32(2);
    WriteFabric(w, version, {"Denim", 0.0004f, 0.6f, 0.5f, 0.9f});
    WriteFabric(w, version, {"Lining", 0.0001f, 0.7f, 0.7f, 0.2f});
    return w.U32(kStreamSentinel).ToByteArray();
}

QByteArray TopStitches(int version)
{
    ByteLayout w;
    w.U32(1);
    WriteTopStitch(w, version, "Twin", "Twin preset",
                   {{"a.png", 5.0f, true}, {"b.png", 9.0f, false}, {"c.png", 1.0f, true}});
    return w.U32(kStreamSentinel).ToByteArray();
}

QByteArray Puckerings(int version)
{
    ByteLayout w;
    w.U32(2);
    WritePuckering(w, version, {"Ruched", 6, 35});
    WritePuckering(w, version, {"Gathered", 6, 60});
    return w.U32(kStreamSentinel).ToByteArray();
}

} // namespace

std::vector<CorpusFile> GarmentStreamCorpus()
{
    std::vector<CorpusFile> files;
    // Face flags (217, 220), the colourway-row header (249) and its order
    // (269), split buckling values (225), pressure (207), texture size (206
    // to 216), thickness (266).
    for (int version : {202, 206, 207, 217, 220, 225, 249, 266, 269}) {
        files.push_back(
            {kFolder, QStringLiteral("fabrics-v%1.bin").arg(version), [version] { return Fabrics(version); }});
    }
    // The embedded seam-allowance style (to 261), stitch records (231, 254,
    // 268), puckering entries (234, 236, 277, 279).
    for (int version : {228, 233, 254, 262, 268, 279}) {
        files.push_back(
            {kFolder, QStringLiteral("topstitch-v%1.bin").arg(version), [version] { return TopStitches(version); }});
    }
    for (int version : {277, 279}) {
        files.push_back(
            {kFolder, QStringLiteral("puckering-v%1.bin").arg(version), [version] { return Puckerings(version); }});
    }
    files.push_back({kFolder, QStringLiteral("fabrics-v270-cut.bin"), [] { return Fabrics(270).chopped(40); }});
    files.push_back({kFolder, QStringLiteral("fabrics-v270-huge-count.bin"),
                     [] { return ByteLayout().U32(0xFFFFFFFFu).Zeros(64).ToByteArray(); }});
    files.push_back({kFolder, QStringLiteral("topstitch-v250-cut.bin"), [] { return TopStitches(250).chopped(30); }});
    return files;
}

} // namespace QuilvanixTest
