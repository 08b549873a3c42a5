// The small outside forms: float maps (environment map faces), OBJ models
// and template skinsuits. Only the skinsuit has a writer of ours; the rest
// are laid out as their writers elsewhere make them.

#include "support/corpora/CorpusCatalogue.h"

#include <array>

#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "support/layouts/FloatMapLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Supplies three separate corpora, one function and one folder for each format. Float maps are
// laid out by FloatMapBytes, mostly from the pixels of Gradient, with two given as literal bytes.
// OBJ models are literal text throughout. Skinsuits are literal text too, except for the one that
// WrittenSkinsuit makes from two small meshes through the real writer.
const QString kFloatMap = QStringLiteral("FloatMap");
const QString kObj = QStringLiteral("Obj");
const QString kSkinsuit = QStringLiteral("TemplateSkinsuit");

// Pixel (x, row from the top) of the float-map corpus: distinct per channel.
std::array<float, 3> Gradient(int x, int row)
{
    // Red changes only with the column and green only with the row, so swapped axes or flipped
    // rows show up. Pixel (1, 1) is 0.25, 0.5, -1.5. These values are exact in binary, so they can
    // be compared without a tolerance.
    return {0.25f * static_cast<float>(x), 0.5f * static_cast<float>(row), -1.5f};
}

QByteArray WrittenSkinsuit()
{
    Mesh3D first;
    first.SetPositions({vec3(0.0f, 0.0f, 0.0f), vec3(1.5f, 0.0f, 0.0f), vec3(0.0f, 3.0f, -0.25f)});
    first.SetTriangles({0, 1, 2});
    Mesh3D second;
    // Indices count from 0 within each mesh, so 3 below is this mesh's own fourth vertex. The two
    // triangles run their shared edge 1-2 in opposite directions, which gives them the same
    // winding.
    second.SetPositions(
        {vec3(5.0f, 5.0f, 5.0f), vec3(6.0f, 5.0f, 5.0f), vec3(5.0f, 6.0f, 5.0f), vec3(6.0f, 6.0f, 5.0f)});
    second.SetTriangles({0, 1, 2, 1, 3, 2});
    return MakeTemplateSkinsuitObjText({&first, &second});
}

} // namespace

std::vector<CorpusFile> FloatMapCorpus()
{
    // The first two files hold the same pixels in opposite byte orders. The short file has 68 of
    // its 3 × 2 × 3 × 4 = 72 data bytes, one float too few. The too-large file is a header alone.
    // The last is a complete 2 × 2 PPM image, 12 bytes of pixels included, so only its format is
    // wrong.
    return {
        {kFloatMap, QStringLiteral("colour-le.pfm"), [] { return FloatMapBytes(3, 2, true, Gradient); }},
        {kFloatMap, QStringLiteral("colour-be.pfm"), [] { return FloatMapBytes(3, 2, false, Gradient); }},
        {kFloatMap, QStringLiteral("grey.pfm"), [] { return FloatMapBytes(2, 2, true, Gradient, true); }},
        {kFloatMap, QStringLiteral("zero-scale.pfm"), [] { return FloatMapBytes(2, 2, true, Gradient, false, "0.0"); }},
        {kFloatMap, QStringLiteral("short-data.pfm"), [] { return FloatMapBytes(3, 2, true, Gradient).chopped(4); }},
        {kFloatMap, QStringLiteral("too-large.pfm"), [] { return QByteArray("PF\n20000 1\n-1.0\n"); }},
        {kFloatMap, QStringLiteral("not-a-float-map.pfm"),
         [] { return QByteArray("P6\n2 2\n255\n") + QByteArray(12, 'x'); }},
    };
}

std::vector<CorpusFile> ObjCorpus()
{
    // Negative indices count back from the latest vertex: after three vertices, -3 -2 -1 means 1 2
    // 3.
    return {
        {kObj, QStringLiteral("quad-and-triangle.obj"),
         [] {
             // The triangle uses the form without a texture index, because vertex 5 has no
             // matching vt line.
             return QByteArray("# a quad and a triangle\nmtllib cloth.mtl\n"
                               "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0.5 0\n"
                               "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                               "g body\nusemtl cloth\nf 1/1/1 2/2/1 3/3/1 4/4/1\nf 2//1 5//1 3//1\n");
         }},
        // Trim reading: the simulation and binding meshes by their group tags.
        {kObj, QStringLiteral("trim-groups.obj"),
         [] {
             // Vertex numbers run through the whole file and do not restart at a group, so all
             // three groups draw on the same four positions.
             return QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                               "g SIM_MESH\nf 1 2 3\ng SIM_BIND\nf 2 4 3\ng button\nf 1 2 4\n");
         }},
        {kObj, QStringLiteral("relative-indices-crlf.obj"),
         [] { return QByteArray("v 0 0 0\r\nv 2 0 0\r\nv 0 2 0\r\nf -3 -2 -1\r\n"); }},
        {kObj, QStringLiteral("no-faces.obj"), [] { return QByteArray("v 0 0 0\nv 1 0 0\n# nothing else\n"); }},
        {kObj, QStringLiteral("faces-without-positions.obj"), [] { return QByteArray("f 1 2 3\n"); }},
    };
}

std::vector<CorpusFile> TemplateSkinsuitCorpus()
{
    return {
        {kSkinsuit, QStringLiteral("written.tss"), WrittenSkinsuit},
        // What other tools left in such files: texture lines, groups, CR LF.
        {kSkinsuit, QStringLiteral("foreign-lines-crlf.tss"),
         [] {
             // Only v lines count towards the vertex numbers. The vt and vn lines in between are
             // skipped, so vertex 4 is (3, 3, 0), and only the first number of 2/1/1 or 4//1 is a
             // position.
             return QByteArray("# template\r\nv 0 0 0\r\nv 3 0 0\r\nvt 0.5 0.5\r\nv 0 3 0\r\nvn 0 0 1\r\nv 3 3 0\r\n"
                               "g piece\r\n\r\nf 1 2 3\r\nf 2/1/1 4//1 3\r\n");
         }},
        {kSkinsuit, QStringLiteral("no-faces.tss"), [] { return QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\n"); }},
        {kSkinsuit, QStringLiteral("vertex-beyond.tss"),
         [] { return QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n"); }},
    };
}

} // namespace QuilvanixTest
