// The puckering, topstitch and seam-allowance style records: the value maps
// the styles write, and the binary records of older streams at the version
// edges of their layouts, whole and cut short.

#include "support/corpora/CorpusCatalogue.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("StyleRecord");

QByteArray Bytes(const std::vector<uint8_t>& bytes, size_t length = std::string::npos)
{
    const size_t size = std::min(length, bytes.size());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(size));
}

QByteArray PuckeringStream(int version, size_t length = std::string::npos)
{
    ByteLayout w;
    WritePuckering(w, version, {"Ruche", 6, 40});
    return Bytes(w.bytes, length);
}

// A seam-allowance record ("Narrow", render type 2, seam type 1), from 233
// with its floats 7.5, 0.6 and the flag set, then its puckering style.
QByteArray AllowanceStream(int version, size_t length = std::string::npos)
{
    ByteLayout w;
    w.Text("Narrow").I32(2).Text("note").I32(11).I32(1).I32(12).I32(13).I32(14);
    if (version >= 233)
        w.F32(7.5f).F32(0.6f).F32(1.0f);
    WritePuckering(w, version, {"allowance", 5, 50});
    return Bytes(w.bytes, length);
}

QByteArray PuckeringRecord()
{
    PuckeringProperty style(QStringLiteral("Gathered"));
    style.SetIntensity(-4);
    style.SetHeight(7.5f);
    style.SetDensity(80);
    style.SetStitchDistance(2.5f);
    style.SetLockAspectRatio(true);
    KqVariantMap map;
    style.Save(map);
    return MapBytes(map);
}

// A topstitch style of five lines, two on, with its puckering entries, as
// a style read from its record writes it (a new stitch line's empty type
// name reads back as "None").
QByteArray TopStitchRecord()
{
    TopStitchStyleProperty style(QStringLiteral("Twin"));
    style.GetMultiStitch()->CreateDefaultStitches(QStringLiteral("Twin preset"));
    style.GetMultiStitch()->SetLineCount(2);
    style.GetMultiStitch()->GetPuckering(1)->SetDensity(70);
    style.SetSameMaterial(true);
    // Its lines have no 3D objects: drawn as texture.
    style.SetStitchObject(false);
    KqVariantMap first;
    style.Save(first);
    TopStitchStyleProperty read;
    read.LoadFromMap(first, QString(), 1000);
    KqVariantMap map;
    read.Save(map);
    return MapBytes(map);
}

QByteArray TopStitchStream(int version)
{
    ByteLayout w;
    WriteTopStitch(w, version, "Twin", "Twin preset", FiveStitchLines("thread.png"));
    return Bytes(w.bytes);
}

} // namespace

std::vector<CorpusFile> StyleRecordCorpus()
{
    std::vector<CorpusFile> files = {
        {kFolder, QStringLiteral("puckering.rec"), [] { return PuckeringRecord(); }},
        {kFolder, QStringLiteral("puckering-preset-type-past-table.rec"),
         [] {
             KqVariantMap map;
             KqVariantMapInsert(map, "enPresetType", KqVariantFromInt(12));
             KqVariantMapInsert(map, "iIntensity", KqVariantFromInt(0));
             KqVariantMapInsert(map, "iHeight", KqVariantFromInt(7));
             return MapBytes(map);
         }},
        {kFolder, QStringLiteral("puckering-v279-cut.bin"), [] { return PuckeringStream(279, 40); }},
        {kFolder, QStringLiteral("topstitch.rec"), [] { return TopStitchRecord(); }},
        {kFolder, QStringLiteral("topstitch-v261.bin"), [] { return TopStitchStream(261); }},
        {kFolder, QStringLiteral("topstitch-v262.bin"), [] { return TopStitchStream(262); }},
        {kFolder, QStringLiteral("allowance-v232-cut.bin"), [] { return AllowanceStream(232, 30); }},
    };
    for (int version : {233, 234, 236, 277, 279})
        files.push_back({kFolder, QStringLiteral("puckering-v%1.bin").arg(version),
                         [version] { return PuckeringStream(version); }});
    for (int version : {232, 233, 279})
        files.push_back({kFolder, QStringLiteral("allowance-v%1.bin").arg(version),
                         [version] { return AllowanceStream(version); }});
    return files;
}

} // namespace QuilvanixTest
