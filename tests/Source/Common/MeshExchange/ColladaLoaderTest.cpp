/*
 * Loads small COLLADA documents and checks the geometry, units, axes, logging and clean-up of
 * ColladaLoader. A test changes parts of a Document, and the fixture's Read writes its text to a
 * file and loads it. The resulting shapes are then looked up in the process-wide Library, where
 * the newest stands last. Since that Library outlives a test, counts are compared before and after
 * a load. A root that was read must be discarded and set to null before the next one is read.
 */
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Common/MeshExchange/DomSourceReader.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"

using namespace Quilvane;

namespace {

// Filled through RecordLine, which needs a variable outside the fixture because the recorder is a
// plain function. Tests that read twice clear it in between when a line could come from either
// read.
std::vector<std::string> logLines;
void RecordLine(const char* line)
{
    logLines.emplace_back(line);
}

// The parts of a small document; the defaults give one triangle of a
// four-point position source in one node.
struct Document {
    std::string asset = "<unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis>";
    // The four points are (1, 2, 3), (0, 0, 0), (0, 1, 0) and (1, 1, 0), so valid indices run from
    // 0 to 3. The ids tie the parts together: the vertices refer to "pos" and the primitives to
    // "v", and a replaced part must keep them.
    std::string sources = "<source id=\"pos\"><float_array id=\"pos-a\" count=\"12\">1 2 3 0 0 0 0 1 0 1 1 0"
                          "</float_array><technique_common><accessor source=\"#pos-a\" count=\"4\" stride=\"3\">"
                          "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
                          "<param name=\"Z\" type=\"float\"/></accessor></technique_common></source>";
    std::string vertices = "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>";
    std::string primitives = "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                             "<p>0 1 2</p></triangles>";
    // Goes into the default node ahead of its geometry, as transforms do. It has no effect once
    // nodes is set.
    std::string nodeContent;
    std::string nodes; // replaces the default node when set
    std::string sceneUrl = "#s";
    // Stands between the asset and the geometries, so it must hold complete library elements.
    std::string materials;

    std::string Text() const
    {
        const std::string node =
            nodes.empty() ? "<node id=\"n\" name=\"n\">" + nodeContent + "<instance_geometry url=\"#g\"/></node>"
                          : nodes;
        // NestP, Deep and the malformed cases search this text for pieces such as the default p
        // element, the node's start and the scene element. A change of their spelling here has to
        // be made there as well.
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
               "<asset>" +
               asset + "</asset>" + materials + "<library_geometries><geometry id=\"g\" name=\"g\"><mesh>" + sources +
               vertices + primitives +
               "</mesh></geometry></library_geometries>"
               "<library_visual_scenes><visual_scene id=\"s\">" +
               node + "</visual_scene></library_visual_scenes><scene><instance_visual_scene url=\"" + sceneUrl +
               "\"/></scene></COLLADA>";
    }
};

// Keeps the temporary folder, the root of the latest read and the unit that read found. TearDown
// discards the root still held, so a test may end or fail at any point after a read.
class ColladaLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        logLines.clear();
        Logger::SetRecorder(RecordLine);
    }
    void TearDown() override
    {
        Logger::SetRecorder(nullptr);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }

    // The file is closed when it goes out of scope, so the text is complete on disk before the
    // caller uses the path. A second call with the same name replaces the first document.
    QString Write(const std::string& text, const QString& name = QStringLiteral("model.dae"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return path;
    }
    // Reads the document; the root (kept for clean-up) or null.
    AvatarRoot* Read(const Document& document, float scale = 1.0f, bool rigid = false)
    {
        return Read(document.Text(), scale, rigid);
    }
    AvatarRoot* Read(const std::string& text, float scale = 1.0f, bool rigid = false)
    {
        ColladaLoader loader;
        // The member is overwritten without discarding what it held. A test that reads again has
        // to discard the earlier root itself, or TearDown can no longer reach it.
        root = loader.LoadAvatarRoot(Write(text), rigid, scale, true, false);
        // The loader ends with this call, so its unit is kept for the test.
        unitMeter = loader.GetUnitMeter();
        return root;
    }
    // Adds up the five lists a load can register things in, so one number before and after shows
    // whether anything was left behind.
    static size_t Registered()
    {
        Library* library = Library::GetInstance();
        return library->GetShapes().size() + library->GetMaterials().size() + library->GetTextures().size() +
               library->GetControllers().size() + library->GetMaterialShapes().size();
    }
    // New shapes are added at the end, so after a successful read this is the shape of that
    // document. The list may be empty, which gives null.
    static Shape* LastShape()
    {
        auto& shapes = Library::GetInstance()->GetShapes();
        return shapes.empty() ? nullptr : shapes.back();
    }
    static bool Logged(const std::string& line)
    {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    QTemporaryDir folder;
    AvatarRoot* root = nullptr;
    float unitMeter = 0.0f;
};

std::string NestP(std::string text)
{
    // The searched text is 12 characters long: 3 for the opening tag, 5 for the indices and 4 for
    // the closing tag. The document must contain it, since replace throws when the position is not
    // found.
    const size_t at = text.find("<p>0 1 2</p>");
    return text.replace(at, 12, "<p><p>0 1 2</p></p>");
}

// The node nested 600 levels deep, past what the parser is given.
std::string Deep(std::string text)
{
    std::string open, close;
    for (int i = 0; i < 600; ++i) {
        open += "<node>";
        close += "</node>";
    }
    // The closing tags go in first. They stand behind the node, so the position found for the
    // opening tags still holds afterwards. The added nodes have no id and cannot be mistaken for
    // the one searched for.
    const size_t at = text.find("<node id=");
    return text.insert(text.find("</visual_scene>"), close).insert(at, open);
}

// Rotations leave small rounding errors, so each coordinate may be off by a thousandth.
void ExpectPoint(const vec3& p, const vec3& expected)
{
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
}

TEST_F(ColladaLoaderTest, UpAxisTurnsTheRootToYUp)
{
    struct Case {
        const char* axis;
        vec3 point;
        vec3 expected;
    };
    // The document's up direction must land on Y. Without an up_axis the points stay as they are,
    // just as with Y_UP.
    const std::vector<Case> cases = {
        {"<up_axis>Z_UP</up_axis>", {0, 0, 1}, {0, 1, 0}},
        {"<up_axis>X_UP</up_axis>", {1, 0, 0}, {0, 1, 0}},
        {"<up_axis>Y_UP</up_axis>", {1, 2, 3}, {1, 2, 3}},
        {"", {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Document document;
        // This replaces the whole asset, so these documents name no unit either.
        document.asset = c.axis;
        ASSERT_NE(Read(document), nullptr);
        // The turn sits in the matrix of the root, so the point is sent through that matrix
        // instead of being read from the shape.
        ExpectPoint(Mat4TransformPoint(root->GetLocalMatrix(), c.point), c.expected);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

TEST_F(ColladaLoaderTest, UnitAndScaleGiveMillimetres)
{
    Document document;
    document.asset = "<unit name=\"centimeter\" meter=\"0.01\"/><up_axis>Z_UP</up_axis>";
    // translate, rotate, scale: a local point (1, 0, 0) is scaled to (2, 0, 0),
    // turned to (0, 2, 0), moved by (10, 20, 30) mm, then turned to Y up.
    document.nodeContent = "<translate>1 2 3</translate><rotate>0 0 1 90</rotate><scale>2 2 2</scale>";
    ASSERT_NE(Read(document), nullptr);
    EXPECT_FLOAT_EQ(unitMeter, 0.01f);
    ASSERT_NE(LastShape(), nullptr);
    // The stored points are scaled but not turned: (1, 2, 3) in centimetres becomes (10, 20, 30)
    // millimetres, although the document is Z up.
    const float* p = LastShape()->GetPositionData();
    EXPECT_FLOAT_EQ(p[0], 10.0f);
    EXPECT_FLOAT_EQ(p[1], 20.0f);
    EXPECT_FLOAT_EQ(p[2], 30.0f);
    auto* node = root->GetChild3D(0);
    ASSERT_NE(node, nullptr);
    // The world matrix is worked out on request, so it has to be brought up to date before it is
    // read.
    node->UpdateWorldMatrixFromRoot();
    // After the node's own transforms the point is (10, 22, 30). Turning Z up to Y up makes (x, y,
    // z) into (x, z, -y), hence (10, 30, -22).
    ExpectPoint(Mat4TransformPoint(node->GetWorldMatrix(), {1, 0, 0}), {10, 30, -22});
    ColladaLoader::DiscardHierarchy(root);
    root = nullptr;

    // A caller's scale of 2 doubles every length.
    ASSERT_NE(Read(document, 2.0f), nullptr);
    EXPECT_FLOAT_EQ(LastShape()->GetPositionData()[0], 20.0f);
}

TEST_F(ColladaLoaderTest, EveryPrimitiveKindKeepsItsIndicesAsGiven)
{
    // A single input at offset 0 means one value per corner, so the p values are the position
    // indices themselves.
    const std::string v = "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>";
    struct Case {
        std::string primitive;
        uint32_t type;
        std::vector<uint32_t> positions;
        std::vector<uint32_t> lengths;
    };
    // The lengths count indices per run. Triangles and lines form one run with all their indices,
    // strips and fans have one run for each p, and polygons one for each polygon. The polygons and
    // polylist elements share one type, so only their lengths describe the faces.
    const std::vector<Case> cases = {
        {"<triangles count=\"2\">" + v + "<p>0 1 2 2 3 0</p></triangles>", 4, {0, 1, 2, 2, 3, 0}, {6}},
        {"<lines count=\"2\">" + v + "<p>0 1 2 3</p></lines>", 1, {0, 1, 2, 3}, {4}},
        {"<linestrips count=\"2\">" + v + "<p>0 1 2</p><p>3 0</p></linestrips>", 3, {0, 1, 2, 3, 0}, {3, 2}},
        {"<tristrips count=\"1\">" + v + "<p>0 1 2 3</p></tristrips>", 5, {0, 1, 2, 3}, {4}},
        // Two fans of 4 and 5: the second is written from vertex 4 on.
        {"<trifans count=\"2\">" + v + "<p>0 1 2 3</p><p>3 2 1 0 1</p></trifans>",
         6,
         {0, 1, 2, 3, 3, 2, 1, 0, 1},
         {4, 5}},
        // ph (a polygon with holes) is not read.
        {"<polygons count=\"2\">" + v + "<p>0 1 2</p><ph><p>0 1 2 3</p><h>1 2 3</h></ph><p>1 2 3 0</p></polygons>",
         9,
         {0, 1, 2, 1, 2, 3, 0},
         {3, 4}},
        // vcount 0 gives an empty polygon that takes no values.
        {"<polylist count=\"3\">" + v + "<vcount>4 0 3</vcount><p>0 1 2 3 3 2 1</p></polylist>",
         9,
         {0, 1, 2, 3, 3, 2, 1},
         {4, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        Document document;
        document.primitives = c.primitive;
        ASSERT_NE(Read(document), nullptr);
        Shape* shape = LastShape();
        ASSERT_NE(shape, nullptr);
        // One primitive element gives one mesh, however many p elements it has.
        ASSERT_EQ(shape->GetIndexedMeshes().size(), 1u);
        const IndexedMesh* mesh = shape->GetIndexedMeshes()[0];
        EXPECT_EQ(mesh->GetPrimitiveType(), c.type);
        EXPECT_EQ(mesh->GetIndexCount(), c.positions.size());
        EXPECT_EQ(mesh->GetPositionIndices(), c.positions);
        EXPECT_EQ(mesh->GetPolygonLengths(), c.lengths);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

TEST_F(ColladaLoaderTest, OffsetsFeedTheirListsAndUnusedOffsetsAreSkipped)
{
    Document document;
    // The added sources follow "pos", so the normals are the second source, which is what index 1
    // stands for at the end.
    document.sources +=
        "<source id=\"nrm\"><float_array id=\"nrm-a\" count=\"12\">0 0 1 0 1 0 1 0 0 0 0 -1</float_array>"
        "<technique_common><accessor source=\"#nrm-a\" count=\"4\" stride=\"3\"/></technique_common></source>"
        "<source id=\"uv\"><float_array id=\"uv-a\" count=\"8\">0 0 1 0 1 1 0 1</float_array>"
        "<technique_common><accessor source=\"#uv-a\" count=\"4\" stride=\"2\"/></technique_common></source>"
        "<source id=\"uv2\"><float_array id=\"uv2-a\" count=\"8\">0 0 1 0 1 1 0 1</float_array>"
        "<technique_common><accessor source=\"#uv2-a\" count=\"4\" stride=\"2\"/></technique_common></source>";
    // Offset 1 is used by no input: stride 4, its values skipped.
    document.primitives = "<triangles count=\"2\" material=\"skin\">"
                          "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                          "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"2\"/>"
                          "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"3\" set=\"0\"/>"
                          "<input semantic=\"TEXCOORD\" source=\"#uv2\" offset=\"3\" set=\"1\"/>"
                          "<p>0 9 3 1  1 9 2 2  2 9 1 3  2 9 0 3  3 9 0 2  0 9 1 1</p></triangles>";
    // The stride is the largest offset plus one, 3 + 1 = 4. The first corner, 0 9 3 1, therefore
    // reads position 0, skips 9, and takes normal 3 and texture coordinate 1. If the 9 were used
    // as an index, it would lie past the end of each source.
    ASSERT_NE(Read(document), nullptr);
    const IndexedMesh* mesh = LastShape()->GetIndexedMeshes()[0];
    EXPECT_EQ(mesh->GetName(), "skin");
    EXPECT_EQ(mesh->GetPositionIndices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh->GetNormalIndices(), (std::vector<uint32_t>{3, 2, 1, 0, 0, 1}));
    ASSERT_EQ(mesh->GetTexCoordSetCount(), 2u);
    // Both TEXCOORD inputs read offset 3, yet they remain two sets, and the second has its own
    // list of indices.
    EXPECT_EQ(mesh->GetTexCoordIndices(1), (std::vector<uint32_t>{1, 2, 3, 3, 2, 1}));
    EXPECT_EQ(mesh->GetTexSets(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(LastShape()->GetNormalSource(), 1);
}

TEST_F(ColladaLoaderTest, TwoPrimitivesShareOneSourceScaledOnce)
{
    Document document;
    document.asset = "<unit meter=\"0.01\"/>";
    // The second primitive uses the same vertices as the default triangle, and thus the same
    // position source.
    document.primitives += "<lines count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                           "<p>0 3</p></lines>";
    ASSERT_NE(Read(document), nullptr);
    Shape* shape = LastShape();
    ASSERT_EQ(shape->GetIndexedMeshes().size(), 2u);
    EXPECT_EQ(shape->GetIndexedMeshes()[1]->GetPrimitiveType(), 1u);
    EXPECT_EQ(shape->GetIndexedMeshes()[1]->GetPositionSource(), shape->GetPositionSource());
    // A centimetre is 10 millimetres, so the first coordinate 1 becomes 10. Scaling once for each
    // primitive would have made it 100.
    EXPECT_FLOAT_EQ(shape->GetPositionData()[0], 10.0f);
}

TEST_F(ColladaLoaderTest, VertexAttributesShareThePositionIndices)
{
    const std::string normals =
        "<source id=\"nrm\"><float_array id=\"nrm-a\" count=\"12\">0 0 1 0 1 0 1 0 0 0 0 -1</float_array>"
        "<technique_common><accessor source=\"#nrm-a\" count=\"4\" stride=\"3\"/></technique_common></source>";
    Document document;
    document.sources += normals;
    // A normal given inside the vertices element has no offset of its own, so it must follow the
    // index of the position.
    document.vertices = "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/>"
                        "<input semantic=\"NORMAL\" source=\"#nrm\"/></vertices>";
    // The second triangle brings the same normals again. That is logged as a duplicate, and its
    // mesh must still refer to them.
    document.primitives += "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                           "<p>3 2 1</p></triangles>";
    ASSERT_NE(Read(document), nullptr);
    Shape* shape = LastShape();
    ASSERT_EQ(shape->GetIndexedMeshes().size(), 2u);
    for (const IndexedMesh* mesh : shape->GetIndexedMeshes()) {
        EXPECT_TRUE(mesh->NormalRefersToPositions());
        EXPECT_EQ(mesh->GetNormalIndices(), mesh->GetPositionIndices());
    }
    EXPECT_EQ(shape->GetNormalSource(), 1);
    EXPECT_TRUE(Logged("Duplicate NORMAL Inputs\n"));
    ColladaLoader::DiscardHierarchy(root);
    root = nullptr;

    // An RGBA colour source (stride 4) does not convert, so a primitive that
    // needs it while the shape has no colours is dropped.
    logLines.clear();
    Document rgba;
    rgba.sources += "<source id=\"rgba\"><float_array id=\"c-a\" count=\"16\">1 0 0 1 0 1 0 1 0 0 1 1 1 1 1 1"
                    "</float_array><technique_common><accessor source=\"#c-a\" count=\"4\" stride=\"4\"/>"
                    "</technique_common></source>";
    // The default primitive is replaced, so the coloured triangle is the only one. Once it is
    // dropped the geometry has no mesh left and gives no shape.
    rgba.primitives = "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                      "<input semantic=\"COLOR\" source=\"#rgba\" offset=\"0\"/><p>0 1 2</p></triangles>";
    const size_t shapes = Library::GetInstance()->GetShapes().size();
    ASSERT_NE(Read(rgba), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetShapes().size(), shapes);
    // The refusal shows in three lines: the stride is not supported, so the colour cannot be
    // converted, so the input is not resolved.
    EXPECT_TRUE(Logged(" Unsupported stride: "));
    EXPECT_TRUE(Logged(" Unsupported Color vector size\n"));
    EXPECT_TRUE(Logged("Error in resolving input\n"));
}

TEST_F(ColladaLoaderTest, InvalidPrimitivesAreDroppedWithALogLine)
{
    const std::string v = "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>";
    struct Case {
        std::string primitive;
        std::string line;
    };
    // Each case breaks one rule. Index 4 is one past the four points. Offset 1 makes the stride 2,
    // and three values do not fill whole corners. A vcount of 3 and 9 asks for 12 indices where 4
    // are given. The huge offset has to be refused before anything is sized by it. A count of 0 is
    // skipped as empty.
    const std::vector<Case> cases = {
        {"<triangles count=\"1\">" + v + "<p>0 1 4</p></triangles>",
         "Index past the end of its source; primitive dropped\n"},
        {"<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"1\"/><p>0 1 2</p></triangles>",
         "Inconsistent P and Offset\n"},
        {"<polylist count=\"2\">" + v + "<vcount>3 9</vcount><p>0 1 2 3</p></polylist>",
         "Polylist vcount exceeds its p values\n"},
        {"<trifans count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"1\"/><p>0 1 2</p><p>0 1 2</p>"
         "</trifans>",
         "Error in resolving P\n"},
        {"<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#nothing\" offset=\"0\"/><p>0 1 2</p>"
         "</triangles>",
         "Error in resolving input\n"},
        {"<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"99999999\"/><p>0 1 2</p>"
         "</triangles>",
         "Input offset 99999999 refused\n"},
        {"<triangles count=\"0\">" + v + "</triangles>", "Empty primitive skipped\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        // Some lines could come from an earlier case, so the list is emptied each time.
        logLines.clear();
        Document document;
        document.primitives = c.primitive;
        const size_t shapes = Library::GetInstance()->GetShapes().size();
        // The node still gives a root; the geometry gives no shape.
        ASSERT_NE(Read(document), nullptr);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(Logged(" No indexedmesh in CreateShape\n"));
        EXPECT_EQ(Library::GetInstance()->GetShapes().size(), shapes);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

TEST_F(ColladaLoaderTest, SourcesAreBoundByTheValuesPresent)
{
    Document document;
    // The accessor claims 9 points; the array holds 4 whole ones and a part.
    document.sources = "<source id=\"pos\"><float_array id=\"pos-a\" count=\"14\">1 2 3 0 0 0 0 1 0 1 1 0 7 7"
                       "</float_array><technique_common><accessor source=\"#pos-a\" count=\"9\" stride=\"3\"/>"
                       "</technique_common></source>";
    ASSERT_NE(Read(document), nullptr);
    EXPECT_EQ(LastShape()->GetSources()[0]->GetCount(), 4u);
    EXPECT_EQ(LastShape()->GetSources()[0]->GetArray().size(), 12u);
    ColladaLoader::DiscardHierarchy(root);
    root = nullptr;

    // An index past the 4 points present is refused although the accessor claims 9.
    document.primitives = "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                          "<p>0 1 5</p></triangles>";
    const size_t shapes = Library::GetInstance()->GetShapes().size();
    // The read itself succeeds, since the node still gives a root; only the shape is missing.
    ASSERT_NE(Read(document), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetShapes().size(), shapes);
}

TEST_F(ColladaLoaderTest, MalformedDocumentsLeaveNothingRegistered)
{
    // The good document has an effect and a material, so a load that fails late has something to
    // take back.
    Document good;
    good.materials = "<library_effects><effect id=\"e\"><profile_COMMON><technique sid=\"t\"><lambert>"
                     "<diffuse><color>1 0 0 1</color></diffuse></lambert></technique></profile_COMMON></effect>"
                     "</library_effects><library_materials><material id=\"m\" name=\"red\">"
                     "<instance_effect url=\"#e\"/></material></library_materials>";
    // The bad documents are copies of the good one with a single change, so that change alone can
    // make the read fail.
    Document noNodes = good;
    noNodes.nodes = "<extra/>";
    Document noScene = good;
    noScene.sceneUrl = "#missing";
    Document external = good;
    external.sceneUrl = "other.dae#s";
    // The other file exists and is valid, so the external case fails because of the reference
    // itself and not because of a missing file.
    Write(good.Text(), QStringLiteral("other.dae"));
    const std::string text = good.Text();
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "just text"},
        {"cut short", text.substr(0, text.size() / 2)},
        {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE COLLADA [<!ENTITY e SYSTEM \"/etc/passwd\">]>" +
                        text.substr(text.find("<COLLADA"))},
        {"empty", ""},
        // The DOM's parser crashes on such nesting; it never sees it.
        {"p inside p", NestP(text)},
        {"nested too deep", Deep(text)},
        {"no scene", text.substr(0, text.find("<scene>")) + "</COLLADA>"},
        {"scene not found", noScene.Text()},
        {"scene in another file", external.Text()},
        // Materials and shapes are made before the nodes show there is no root.
        {"no nodes", noNodes.Text()},
    };
    for (const auto& [name, document] : cases) {
        SCOPED_TRACE(name);
        // The count is taken anew for each case. A failed load has to bring all five lists back to
        // this size.
        const size_t before = Registered();
        EXPECT_EQ(Read(document), nullptr);
        EXPECT_EQ(Registered(), before);
    }
    // Only regular files are read: neither a folder nor a link to a good file.
    const QString goodPath = Write(good.Text(), QStringLiteral("good.dae"));
    const QString link = folder.filePath(QStringLiteral("link.dae"));
    ASSERT_TRUE(QFile::link(goodPath, link));
    for (const QString& path : {folder.path(), link}) {
        SCOPED_TRACE(qPrintable(path));
        const size_t before = Registered();
        // Load is called directly here. It reports the refusal as false, and no hierarchy is
        // handed to the test.
        ColladaLoader loader;
        EXPECT_FALSE(loader.Load(path, false, 1.0f, true, false));
        EXPECT_EQ(Registered(), before);
    }
    // The same materials and shapes do stay when the read succeeds.
    Library* library = Library::GetInstance();
    const size_t materials = library->GetMaterials().size();
    const size_t shapes = library->GetShapes().size();
    // This is the counterpart to the cases above: without a defect, what the document registers
    // has to stay.
    ASSERT_NE(Read(good), nullptr);
    // The document's material, and a default one for a mesh bound to none.
    EXPECT_GE(library->GetMaterials().size(), materials + 1);
    EXPECT_EQ(library->GetShapes().size(), shapes + 1);
}

TEST_F(ColladaLoaderTest, DiscardHierarchyUnlistsWhatItDeletes)
{
    Document document;
    const size_t before = Library::GetInstance()->GetControllers().size();
    // Reading as rigid registers exactly one controller, which gives the discard something to take
    // off the list.
    ASSERT_NE(Read(document, 1.0f, true), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetControllers().size(), before + 1);
    ColladaLoader::DiscardHierarchy(root);
    root = nullptr;
    // The Library holds plain pointers, so a controller deleted without being taken off the list
    // would leave a dangling entry.
    EXPECT_EQ(Library::GetInstance()->GetControllers().size(), before);
    for (MatShape* matShape : Library::GetInstance()->GetMaterialShapes())
        EXPECT_NE(matShape, nullptr);
}

TEST_F(ColladaLoaderTest, SketchUpIsToldByTheStartOfAnyAuthoringTool)
{
    struct Case {
        const char* tool;
        bool expected;
    };
    // The name must stand at the very start and in the same case, so the lower-case tool and the
    // one that merely mentions SketchUp do not count.
    const std::vector<Case> cases = {
        {"Google SketchUp 8.0", true}, {"google sketchup 8", false}, {"Made with Google SketchUp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Document document;
        // The first contributor has no authoring tool, so the search must go on to the second.
        document.asset = std::string("<contributor><author>a</author></contributor><contributor><authoring_tool>") +
                         c.tool + "</authoring_tool></contributor>";
        // The fixture's Read does not keep its loader, and the answer is asked of the loader, so
        // one is made here.
        ColladaLoader loader;
        root = loader.LoadAvatarRoot(Write(document.Text()), false, 1.0f, true, false);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(loader.IsSketchUp(), c.expected);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

// Records every progress step the Library passes on.
class ProgressRecorder : public ProgressManagerBase {
public:
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    bool IsVisible() const override { return true; }
    // Only this method records; the rest of the interface answers with fixed values or does
    // nothing.
    void SetProgress(const QString& text, int percent) override { steps.emplace_back(text, percent); }
    int SetProgressValue(int) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}

    std::vector<std::pair<QString, int>> steps;
};

TEST_F(ColladaLoaderTest, ProgressRestartsForEachMaterialLibrary)
{
    Document document;
    std::string library = "<library_materials>";
    for (int i = 0; i < 4; ++i)
        library += "<material id=\"m" + std::to_string(i) + "\"><instance_effect url=\"#e\"/></material>";
    library += "</library_materials>";
    // The same library is written twice, and its materials refer to one shared effect. Repeated
    // ids are no obstacle, since the test looks only at the progress.
    document.materials = "<library_effects><effect id=\"e\"><profile_COMMON><technique sid=\"t\"><constant/>"
                         "</technique></profile_COMMON></effect></library_effects>" +
                         library + library;
    ProgressRecorder recorder;
    // The Library keeps a pointer to a local object, so it must be cleared before this function
    // ends.
    Library::GetInstance()->SetProgressManager(&recorder);
    ColladaLoader loader;
    root = loader.LoadAvatarRoot(Write(document.Text()), false, 1.0f, false, false);
    // This comes before the assertion on purpose: a failing ASSERT returns at once and would leave
    // the Library pointing to a recorder that is gone.
    Library::GetInstance()->SetProgressManager(nullptr);
    ASSERT_NE(root, nullptr);
    std::vector<int> materials;
    bool optimized = false;
    for (const auto& [text, percent] : recorder.steps) {
        // Other steps are reported in between, so the material steps are picked out by their text.
        if (text == QStringLiteral("Loading Materials"))
            materials.push_back(percent);
        optimized = optimized || (text == QStringLiteral("Optimizing Geometry") && percent == 0);
    }
    // One step at 40 comes first. Each library of four then climbs through a range of 10 in whole
    // numbers: 40 + 0, 40 + 2, 40 + 5 and 40 + 7. The second library starts at 40 again instead of
    // sharing the range among eight materials.
    EXPECT_EQ(materials, (std::vector<int>{40, 40, 42, 45, 47, 40, 42, 45, 47}));
    EXPECT_TRUE(optimized);
}

} // namespace
