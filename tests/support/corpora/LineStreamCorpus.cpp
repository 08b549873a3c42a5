// Lines of the older documents' streams: the text form (versions up to 49),
// the binary form at each version that changed it, a list, and damaged
// lines. A file holds the stream of one line (or one list) over an outline
// of four points; its name gives the stream version.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>

#include "support/layouts/LineStreamLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("LineStream");

// A curve with a value in every field the binary form can hold.
LineFields FullCurve()
{
    LineFields f;
    f.type = 2;
    f.start = 1;
    f.end = 3;
    f.controls = {{vec2(3, 1), {}}, {vec2(6, 2), {vec2(6, 2), vec2(7, 3)}}};
    f.mesh = {{4, true}, {5, false}};
    f.springs = {3};
    f.rubberBand = true;
    f.k = 5.0f;
    f.ratio = 0.6f;
    f.pins = {{0.25f, 11, 20}};
    f.mirrored = true;
    f.patternGID = 9;
    f.notches = {0.25f, 0.5f};
    f.taping = true;
    f.tapeIndex = 2;
    f.tapeVertices = 30;
    f.radius = 60;
    f.doubleSide = 1;
    f.sideGeometry = false;
    f.width = 6.0f;
    return f;
}

QByteArray Binary(unsigned int version, const LineFields& fields)
{
    ByteLayout w;
    WriteBinaryLine(w, version, fields);
    return w.ToByteArray();
}

QString BinaryName(unsigned int version)
{
    return QStringLiteral("v%1-binary.bin").arg(version, 3, 10, QLatin1Char('0'));
}

} // namespace

// The binary versions of the corpus, each one a boundary of the form.
const std::vector<unsigned int>& LineStreamCorpusVersions()
{
    static const std::vector<unsigned int> versions = {63,  64,  70,  72,  85,  91,  209, 212, 214,
                                                       226, 241, 242, 253, 257, 258, 260, 261, 266};
    return versions;
}

std::vector<CorpusFile> LineStreamCorpus()
{
    std::vector<CorpusFile> files = {
        {kFolder, QStringLiteral("v030-text-straight.txt"), [] { return QByteArray("STRAIGHT\r\n2 3\r\n0\r\n"); }},
        {kFolder, QStringLiteral("v040-text-curve.txt"),
         [] { return QByteArray("CUBIC_CURVE 1 1 2 5 6 2 7 8 2 9 10 1 5 0.7\n"); }},
        {kFolder, QStringLiteral("v049-text-quadratic.txt"),
         [] { return QByteArray("QUADRATIC_CURVE 0 2 -1.5 2.5e1 0 0 0 0 0 "); }},
        {kFolder, QStringLiteral("v030-text-end-past-outline.txt"), [] { return QByteArray("LINE 0 4 0 "); }},
        {kFolder, QStringLiteral("v261-binary-cut.bin"), [] { return Binary(261, FullCurve()).chopped(10); }},
        {kFolder, QStringLiteral("v100-binary-nan-ratio.bin"),
         [] {
             LineFields f;
             f.ratio = std::numeric_limits<float>::quiet_NaN();
             return Binary(100, f);
         }},
        {kFolder, QStringLiteral("v150-binary-list.bin"), [] { return TwoLineBinaryList(150).ToByteArray(); }},
    };
    for (unsigned int version : LineStreamCorpusVersions())
        files.push_back({kFolder, BinaryName(version), [version] { return Binary(version, FullCurve()); }});
    return files;
}

} // namespace QuilvanixTest
