// COLLADA 1.4 documents as other tools write them: a box of triangles with
// normals, texture coordinates and a material in centimetres and Z up,
// every primitive kind over one position source, a unit of 0, and damaged
// documents the reader refuses. No writer of ours makes these documents, so
// they are laid out here.

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

// Lays out COLLADA documents as text. Document supplies the shared frame, a geometry over four
// positions and one transformed node that shows it, while Box, AllKinds and Triangle fill in the
// asset settings and primitives. The damaged documents are made by cutting or editing the finished
// text, so their search strings must keep matching what Document and Triangle write.
const QString kCollada = QStringLiteral("Collada");

// Leaves the root element open; Document closes it at its end.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n";
// Twelve floats at stride 3 make four points: (1,2,3), (0,0,0), (0,1,0) and (1,1,0). Vertex
// indices in the primitives must therefore stay within 0 to 3.
const char kPositions[] =
    "<source id=\"pos\"><float_array id=\"pos-a\" count=\"12\">1 2 3 0 0 0 0 1 0 1 1 0</float_array>"
    "<technique_common><accessor source=\"#pos-a\" count=\"4\" stride=\"3\"><param name=\"X\" type=\"float\"/>"
    "<param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n"
    "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>\n";
// Used alone, offset 0 means one index per corner. Box adds inputs at offsets 1 and 2, which makes
// it three.
const char kVertex[] = "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>";

// COLLADA composes a node's transforms in the order written, so a point is scaled first, then
// turned, then moved. Point (1,2,3) becomes (2,4,6), then (-4,2,6) after the 90 degree turn about
// Z, and ends at (-3,4,9), before any unit or axis conversion.
QByteArray Document(const QByteArray& asset, const QByteArray& libraries, const QByteArray& mesh)
{
    return QByteArray(kHead) + "<asset>" + asset + "</asset>\n" + libraries +
           "<library_geometries><geometry id=\"g\" name=\"g\"><mesh>\n" + kPositions + mesh +
           "</mesh></geometry></library_geometries>\n"
           "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\" name=\"n\">"
           "<translate>1 2 3</translate><rotate>0 0 1 90</rotate><scale>2 2 2</scale>"
           "<instance_geometry url=\"#g\"/></node></visual_scene></library_visual_scenes>\n"
           "<scene><instance_visual_scene url=\"#s\"/></scene>\n</COLLADA>\n";
}

QByteArray Box()
{
    const QByteArray libraries =
        "<library_effects><effect id=\"e\"><profile_COMMON><technique sid=\"t\"><phong>"
        "<diffuse><color>1 0 0 1</color></diffuse><shininess><float>20</float></shininess></phong></technique>"
        "</profile_COMMON></effect></library_effects>\n"
        "<library_materials><material id=\"m\" name=\"red\"><instance_effect url=\"#e\"/></material>"
        "</library_materials>\n";
    // The index list has 2 triangles * 3 corners * 3 inputs = 18 numbers. Each corner repeats one
    // number for position, normal and texture coordinate, so the corners are 0, 1, 2 and 2, 3, 0.
    // The normal source holds 4 * 3 floats and the texture source 4 * 2.
    const QByteArray mesh =
        "<source id=\"nrm\"><float_array id=\"nrm-a\" count=\"12\">0 0 1 0 1 0 1 0 0 0 0 -1</float_array>"
        "<technique_common><accessor source=\"#nrm-a\" count=\"4\" stride=\"3\"/></technique_common></source>\n"
        "<source id=\"uv\"><float_array id=\"uv-a\" count=\"8\">0 0 1 0 1 1 0 1</float_array>"
        "<technique_common><accessor source=\"#uv-a\" count=\"4\" stride=\"2\"/></technique_common></source>\n"
        "<triangles count=\"2\" material=\"m\">" +
        QByteArray(kVertex) +
        "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"1\"/>"
        "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\" set=\"0\"/>"
        "<p>0 0 0 1 1 1 2 2 2 2 2 2 3 3 3 0 0 0</p></triangles>\n";
    return Document("<contributor><authoring_tool>Google SketchUp 8.0</authoring_tool></contributor>"
                    "<unit name=\"centimeter\" meter=\"0.01\"/><up_axis>Z_UP</up_axis>",
                    libraries, mesh);
}

QByteArray AllKinds()
{
    // Held as a QByteArray because a string literal and a char array cannot be joined with +.
    const QByteArray v(kVertex);
    // In the polylist the vertex counts 4, 0 and 3 add up to the 7 indices given. The empty
    // polygon uses none, so the last one takes 3, 2, 1. The strip of four indices stands for two
    // triangles, and the fans of four and five for two and three.
    return Document("<up_axis>X_UP</up_axis>", QByteArray(),
                    "<triangles count=\"2\">" + v + "<p>0 1 2 2 3 0</p></triangles>\n<lines count=\"2\">" + v +
                        "<p>0 1 2 3</p></lines>\n<linestrips count=\"2\">" + v +
                        "<p>0 1 2</p><p>3 0</p></linestrips>\n<tristrips count=\"1\">" + v +
                        "<p>0 1 2 3</p></tristrips>\n<trifans count=\"2\">" + v +
                        "<p>0 1 2 3</p><p>3 2 1 0 1</p></trifans>\n<polygons count=\"2\">" + v +
                        "<p>0 1 2</p><ph><p>0 1 2 3</p><h>1 2 3</h></ph><p>1 2 3 0</p></polygons>\n"
                        "<polylist count=\"3\">" +
                        v + "<vcount>4 0 3</vcount><p>0 1 2 3 3 2 1</p></polylist>\n");
}

// The smallest complete document, and the base of several damaged ones. The p-inside-p file
// replaces the exact text "<p>0 1 2</p>", so a change to the indices here would leave that file
// undamaged.
QByteArray Triangle(const QByteArray& asset)
{
    return Document(asset, QByteArray(),
                    "<triangles count=\"1\">" + QByteArray(kVertex) + "<p>0 1 2</p></triangles>\n");
}

} // namespace

std::vector<CorpusFile> ColladaCorpus()
{
    return {
        {kCollada, QStringLiteral("box-centimetres-z-up.dae"), [] { return Box(); }},
        {kCollada, QStringLiteral("all-primitive-kinds-x-up.dae"), [] { return AllKinds(); }},
        // A unit of 0 keeps metres.
        {kCollada, QStringLiteral("unit-zero.dae"), [] { return Triangle("<unit meter=\"0\"/>"); }},
        {kCollada, QStringLiteral("cut-short.dae"),
         [] {
             const QByteArray box = Box();
             // Half the text always lacks the closing root tag, which Document writes last.
             return box.left(box.size() / 2);
         }},
        {kCollada, QStringLiteral("doctype.dae"),
         [] {
             QByteArray text = Triangle(QByteArray());
             // A document type must stand between the XML declaration and the root element, hence
             // the search for the root's opening tag. The entity is only declared; nothing in the
             // document refers to it.
             return text.insert(text.indexOf("<COLLADA"), "<!DOCTYPE COLLADA [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n");
         }},
        {kCollada, QStringLiteral("no-scene.dae"),
         [] {
             QByteArray text = Triangle(QByteArray());
             const qsizetype at = text.indexOf("<scene>");
             // The search text matches only the final scene element, not the visual_scene ones.
             // Closing the root again keeps the XML well formed, so the absent scene is the only
             // difference.
             return text.left(at) + "</COLLADA>\n";
         }},
        // The DOM's parser would crash on a p inside a p.
        {kCollada, QStringLiteral("p-inside-p.dae"),
         [] { return Triangle(QByteArray()).replace("<p>0 1 2</p>", "<p><p>0 1 2</p></p>"); }},
    };
}

} // namespace QuilvanixTest
