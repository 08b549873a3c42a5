/*
 * Tests how ColladaLoader turns COLLADA node hierarchies and skin controllers into an AvatarRoot.
 * Text builders assemble a small document, the fixture writes it to a temporary folder and loads
 * it, and the tests then search the resulting hierarchy for nodes, shapes and the skin. What the
 * loader logs is captured in a list shared by the tests here, so refused or skipped input is
 * checked by its message as well as by its result. The fixture holds one hierarchy at a time: a
 * test that reads in a loop discards the current one, and clears the log, before it reads again.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/ColladaQuadText.h"

using namespace Quilvane;

namespace {

// At namespace scope because RecordLine is a free function and receives nothing but the line;
// SetUp empties it, since it outlives the fixture object of a single test.
std::vector<std::string> logLines;
void RecordLine(const char* line)
{
    // Copies the text, so the logger's buffer need not live longer than the call.
    logLines.emplace_back(line);
}

// A quad of four points (two triangles) as geometry "g"; the scene and the
// controllers are the test's.
std::string DocumentText(const std::string& nodes, const std::string& controllers = std::string(),
                         const std::string& libraryNodes = std::string(), const std::string& meter = "1")
{
    // The arguments are pasted in unescaped, so they must be well-formed XML. An empty controllers
    // or libraryNodes argument drops its whole library element instead of writing an empty one.
    // With the default meter of "1" one document unit is 1000 millimetres; "0.01" makes it 10.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
           "<asset><unit name=\"u\" meter=\"" +
           meter + "\"/><up_axis>Y_UP</up_axis></asset>" + QuilvanixTest::ColladaQuadGeometries() +
           (controllers.empty() ? std::string() : "<library_controllers>" + controllers + "</library_controllers>") +
           (libraryNodes.empty() ? std::string() : "<library_nodes>" + libraryNodes + "</library_nodes>") +
           "<library_visual_scenes><visual_scene id=\"s\">" + nodes +
           "</visual_scene></library_visual_scenes><scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>";
}

// A skin of the quad over joints j0 and j1 (names as SIDs): every vertex
// 0.25 to j0 and 0.75 to j1, unless the test gives its own lists.
std::string SkinText(const std::string& vcount = "2 2 2 2", const std::string& v = "0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1",
                     const std::string& inverseCount = "32", const std::string& weightCount = "4")
{
    // One identity matrix of 16 numbers for each of the two joints, 32 in all, which matches the
    // default inverseCount. The trailing space keeps the two matrices apart.
    std::string inverse;
    for (int j = 0; j < 2; ++j)
        inverse += "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";
    // "16" is the one value that also shortens the data, to a single matrix for two joints;
    // another inverseCount would change just the declared count. In the same way weightCount
    // changes the declared counts while the four weights stay as they are.
    if (inverseCount == "16")
        inverse = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    // v holds pairs of joint index (offset 0) and weight index (offset 1), and vcount says how
    // many pairs each vertex takes. The default "0 0 1 1" for a vertex reads as joint 0 with
    // weight 0 (0.25) and joint 1 with weight 1 (0.75); four vertices of two pairs need 16
    // numbers.
    return "<controller id=\"skin\"><skin source=\"#g\">"
           "<source id=\"joints\"><Name_array id=\"joints-a\" count=\"2\">j0 j1</Name_array>"
           "<technique_common><accessor source=\"#joints-a\" count=\"2\"><param name=\"JOINT\" type=\"name\"/>"
           "</accessor></technique_common></source>"
           "<source id=\"ibm\"><float_array id=\"ibm-a\" count=\"" +
           inverseCount + "\">" + inverse +
           "</float_array><technique_common><accessor source=\"#ibm-a\" count=\"2\" stride=\"16\">"
           "<param name=\"TRANSFORM\" type=\"float4x4\"/></accessor></technique_common></source>"
           "<source id=\"w\"><float_array id=\"w-a\" count=\"" +
           weightCount + "\">0.25 0.75 0.5 0.5</float_array><technique_common><accessor source=\"#w-a\" count=\"" +
           weightCount +
           "\"><param name=\"WEIGHT\" type=\"float\"/></accessor></technique_common></source>"
           "<joints><input semantic=\"JOINT\" source=\"#joints\"/><input semantic=\"INV_BIND_MATRIX\" "
           "source=\"#ibm\"/></joints>"
           "<vertex_weights count=\"4\"><input semantic=\"JOINT\" source=\"#joints\" offset=\"0\"/>"
           "<input semantic=\"WEIGHT\" source=\"#w\" offset=\"1\"/><vcount>" +
           vcount + "</vcount><v>" + v + "</v></vertex_weights></skin></controller>";
}

// Each joint has the same id, name and sid, so this skeleton serves both the lookup by SID and the
// lookup by ID, and Named finds the joint either way. The root is a joint too, but the skin's
// joint list does not name it.
const std::string kSkeleton = "<node id=\"root\" name=\"root\" sid=\"root\" type=\"JOINT\">"
                              "<node id=\"j0\" name=\"j0\" sid=\"j0\" type=\"JOINT\"><translate>0 1 0</translate>"
                              "<node id=\"j1\" name=\"j1\" sid=\"j1\" type=\"JOINT\"/></node></node>";
// The skeleton element refers to the root by its ID and tells the skin where its joints are to be
// found; the last test leaves it out.
const std::string kSkinInstance = "<node id=\"body\" name=\"body\"><instance_controller url=\"#skin\">"
                                  "<skeleton>#root</skeleton></instance_controller></node>";

// Owns the temporary folder and the hierarchy of the latest Read, and offers the lookups the tests
// share. GoogleTest makes a new object for each test, so neither carries over.
class ColladaNodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        logLines.clear();
        Logger::SetRecorder(RecordLine);
    }
    void TearDown() override
    {
        // Undoes SetUp's recorder. The root is already null here after a test that discarded its
        // hierarchies in a loop.
        Logger::SetRecorder(nullptr);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
    // Writes the text to scene.dae and loads it, keeping the result in root for the lookups and
    // TearDown. It overwrites root without discarding the hierarchy held before, so a test that
    // reads again must call DiscardHierarchy first.
    AvatarRoot* Read(const std::string& text)
    {
        const QString path = folder.filePath(QStringLiteral("scene.dae"));
        QFile file(path);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void. WriteOnly truncates, so a second Read leaves nothing of the earlier
        // document.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        // Flushes the text to disk before the loader opens the same path.
        file.close();
        ColladaLoader loader;
        root = loader.LoadAvatarRoot(path, false, 1.0f, true, false);
        return root;
    }
    // Gathers the nodes anew on each call; without a hierarchy the list is empty, so Named and
    // Skin then return null.
    std::vector<Transformer3D*> Nodes() const
    {
        std::vector<Transformer3D*> nodes;
        if (root != nullptr)
            root->CollectTransformers(nodes);
        return nodes;
    }
    Transformer3D* Named(const char* name) const
    {
        for (Transformer3D* node : Nodes())
            if (node->GetName() == QLatin1String(name))
                return node;
        return nullptr;
    }
    // Returns the first skin found on a node, whether or not it is valid, which lets the tests
    // tell a refused skin from an absent one.
    SkinController* Skin() const
    {
        for (Transformer3D* node : Nodes())
            for (Controller* controller : node->GetControllers())
                if (auto* skin = dynamic_cast<SkinController*>(controller))
                    return skin;
        return nullptr;
    }
    // Compares whole lines, so the expected text must include the leading space and the newline
    // where the loader writes them.
    static bool Logged(const std::string& line)
    {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    QTemporaryDir folder;
    AvatarRoot* root = nullptr;
};

TEST_F(ColladaNodesTest, TransformationsMultiplyInDocumentOrderInMillimetres)
{
    ASSERT_NE(Read(DocumentText("<node id=\"n\" name=\"n\" type=\"JOINT\"><translate>1 2 3</translate>"
                                "<rotate>0 0 1 90</rotate><scale>2 2 2</scale><translate>1 2</translate>"
                                "<instance_geometry url=\"#g\"/></node>",
                                "", "", "0.01")),
              nullptr);
    Transformer3D* node = Named("n");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(dynamic_cast<Joint*>(node), nullptr);
    // The second translate has two values instead of three and must add nothing. Read as 1 2 0 it
    // would be scaled and turned to -4 2 0, or -40 20 0 in millimetres, and m[12] would be -30
    // instead of 10.
    const mat4& m = node->GetLocalMatrix();
    // T × R × S: x goes to 2y, the translation is in millimetres.
    EXPECT_NEAR(m[12], 10.0f, 1e-4f);
    EXPECT_NEAR(m[13], 20.0f, 1e-4f);
    EXPECT_NEAR(m[14], 30.0f, 1e-4f);
    // The matrix is stored by columns: m[0] and m[1] are the image of the x axis, m[4] belongs to
    // that of the y axis, which goes to -2x.
    EXPECT_NEAR(m[0], 0.0f, 1e-5f);
    EXPECT_NEAR(m[1], 2.0f, 1e-5f);
    EXPECT_NEAR(m[4], -2.0f, 1e-5f);
    EXPECT_NEAR(m[10], 2.0f, 1e-5f);
    EXPECT_TRUE(Logged("Data is wrong size for translate\n"));
}

TEST_F(ColladaNodesTest, NamesFallBackToIdSidAndElementId)
{
    ASSERT_NE(Read(DocumentText("<node id=\"abc\"><instance_geometry url=\"#g\"/></node><node sid=\"s1\"/><node/>")),
              nullptr);
    // None of these nodes has a name attribute: the first falls back to its id, the second to its
    // sid, and the third gets a generated name. Without type="JOINT" a node must not become a
    // Joint.
    EXPECT_NE(Named("abc"), nullptr);
    EXPECT_NE(Named("s1"), nullptr);
    EXPECT_EQ(dynamic_cast<Joint*>(Named("abc")), nullptr);
    const auto nodes = Nodes();
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(),
                            [](Transformer3D* n) { return n->GetName().startsWith(QLatin1String("noName_")); }));
}

TEST_F(ColladaNodesTest, InstancesMakeSubtreesAndShareTheShape)
{
    ASSERT_NE(Read(DocumentText("<node id=\"a\" name=\"a\"><instance_node url=\"#lib\"/><instance_node url=\"#lib\"/>"
                                "<instance_geometry url=\"#g\"/><instance_geometry url=\"#g\"/>"
                                "<instance_node url=\"#missing\"/><lookat>0 0 1 0 0 0 0 1 0</lookat></node>",
                                "", "<node id=\"lib\" name=\"lib\"/>")),
              nullptr);
    const auto nodes = Nodes();
    // Each instance_node makes its own copy of the library node, so two instances give two nodes
    // of the same name.
    EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(),
                            [](Transformer3D* n) { return n->GetName() == QLatin1String("lib"); }),
              2);
    std::map<unsigned int, MatShape*> shapes;
    root->CollectMatShapes(shapes, false);
    // Two geometry instances give two MatShapes, yet both must point to the same Shape. The size
    // is asserted first because the next lines step to the second entry.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes.begin()->second->GetShape(), std::next(shapes.begin())->second->GetShape());
    EXPECT_EQ(shapes.begin()->second->GetName(), QStringLiteral("a_Shape"));
    EXPECT_TRUE(Logged(" Failed to locate instance node\n"));
    EXPECT_TRUE(Logged(" Unsupported element type: lookat in COLLADA scene!\n"));
}

// A library node that instances itself, or two that instance each other,
// would recurse without end: the cycle is cut with a log line and the read
// still gives its hierarchy.
TEST_F(ColladaNodesTest, InstanceNodeCyclesAreCut)
{
    const std::vector<std::string> libraries = {
        "<node id=\"lib\" name=\"lib\"><instance_node url=\"#lib\"/></node>",
        "<node id=\"x\" name=\"x\"><instance_node url=\"#y\"/></node>"
        "<node id=\"y\" name=\"y\"><instance_node url=\"#x\"/><instance_geometry url=\"#g\"/></node>",
    };
    for (size_t i = 0; i < libraries.size(); ++i) {
        SCOPED_TRACE(i);
        logLines.clear();
        const std::string target = i == 0 ? "#lib" : "#x";
        ASSERT_NE(Read(DocumentText("<node id=\"top\" name=\"top\"><instance_node url=\"" + target + "\"/></node>", "",
                                    libraries[i])),
                  nullptr);
        // Leaves room for top, x and y plus the root; a cycle followed once more would exceed it
        // in the second case.
        EXPECT_LE(Nodes().size(), 4u);
        EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
            // Tests for the prefix at position 0, leaving the rest of the line open.
            return line.rfind("Skipped node instance cycle", 0) == 0;
        }));
        // The next Read would overwrite root, and TearDown discards it once more, so it is
        // released and set to null here.
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

// A chain of library nodes deeper than the limit is cut at the limit.
TEST_F(ColladaNodesTest, DeepNestingIsCapped)
{
    std::string library;
    // Each library node instances the next one and the last instances none, so the chain is finite
    // but 20 levels past the limit. One node per level makes the node count a measure of the depth
    // reached.
    const size_t depth = ColladaLoader::kMaxNodeDepth + 20;
    for (size_t i = 0; i < depth; ++i)
        library += "<node id=\"d" + std::to_string(i) + "\">" +
                   (i + 1 < depth ? "<instance_node url=\"#d" + std::to_string(i + 1) + "\"/>" : std::string()) +
                   "</node>";
    ASSERT_NE(Read(DocumentText("<node id=\"top\"><instance_node url=\"#d0\"/></node>", "", library)), nullptr);
    EXPECT_LE(Nodes().size(), ColladaLoader::kMaxNodeDepth + 1);
    EXPECT_TRUE(Logged("Node nesting too deep or too many nodes; the rest is skipped\n"));
}

TEST_F(ColladaNodesTest, SkinBindsJointsBySidWithTheDocumentWeights)
{
    ASSERT_NE(Read(DocumentText(kSkeleton + kSkinInstance, SkinText())), nullptr);
    SkinController* skin = Skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    EXPECT_EQ(skin->GetName(), QStringLiteral("skin"));
    ASSERT_EQ(skin->GetJointCount(), 2u);
    // Compares pointers: the skin must refer to the joints of the loaded scene, in the order of
    // the document's joint names.
    EXPECT_EQ(skin->GetJoints()[0], Named("j0"));
    EXPECT_EQ(skin->GetJoints()[1], Named("j1"));
    ASSERT_EQ(skin->GetRootJoints().size(), 1u);
    EXPECT_EQ(skin->GetRootJoints()[0], Named("root"));
    ASSERT_EQ(skin->GetWeights().size(), 4u);
    for (const JointWeight& weight : skin->GetWeights()) {
        ASSERT_EQ(weight.uiInfluenceCount, 2u);
        EXPECT_EQ(weight.arrJointIndex, (std::vector<uint32_t>{0, 1}));
        EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.25f);
        EXPECT_FLOAT_EQ(weight.arrWeight[1], 0.75f);
    }
    // The loader registers the controller in the shared library, where the newest one is last.
    EXPECT_EQ(Library::GetInstance()->GetControllers().back(), skin);
}

// Joint index -1 (the bind shape) and indices past the joints become the
// last joint, with the log line.
TEST_F(ColladaNodesTest, OutOfRangeJointIndexBecomesTheLastJoint)
{
    ASSERT_NE(Read(DocumentText(kSkeleton + kSkinInstance, SkinText("1 1 1 1", "-1 0 5 1 0 0 1 1"))), nullptr);
    SkinController* skin = Skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    // Vertex 0 has the pair -1 0 and vertex 1 the pair 5 1. Both end at joint 1, the last of two,
    // and vertex 1 keeps its weight of 0.75. The skin stays valid, unlike one with a bad weight
    // index.
    EXPECT_EQ(skin->GetWeights()[0].arrJointIndex[0], 1u);
    EXPECT_EQ(skin->GetWeights()[1].arrJointIndex[0], 1u);
    EXPECT_FLOAT_EQ(skin->GetWeights()[1].arrWeight[0], 0.75f);
    EXPECT_TRUE(Logged("Out of bound in JointIndex in Skin Controller\n"));
}

// Counts and indices that do not fit the data refuse the skin: it stays
// registered and instanced, but not valid, and the read goes on.
TEST_F(ColladaNodesTest, SkinsWhoseCountsDoNotFitTheDataAreRefused)
{
    struct Case {
        const char* what;
        std::string skin;
        const char* line;
    };
    // The valid weight indices are 0 to 3, so 9 and -1 both miss. "2 2" counts two of the four
    // vertices, and "0 0 1 1 0 0" holds three pairs where eight are needed. 4000000000 still fits
    // an unsigned 32-bit integer, but twice that, the numbers its pairs would take, does not.
    const std::vector<Case> cases = {
        {"vcount shorter than the vertices", SkinText("2 2"), "Wrong JointWeight in Skin Controller\n"},
        {"v shorter than its pairs", SkinText("2 2 2 2", "0 0 1 1 0 0"), "Wrong JointWeight in Skin Controller\n"},
        {"weight index outside the weights", SkinText("1 1 1 1", "0 0 0 9 0 0 0 0"),
         "Wrong JointWeight in Skin Controller\n"},
        {"negative weight index", SkinText("1 1 1 1", "0 -1 0 0 0 0 0 0"), "Wrong JointWeight in Skin Controller\n"},
        {"huge influence count", SkinText("4000000000 1 1 1"), "Wrong JointWeight in Skin Controller\n"},
        {"too few inverse bind matrices", SkinText("2 2 2 2", "0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1", "16"),
         "Wrong InverseBindMatrix Count in Skin Controller\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        ASSERT_NE(Read(DocumentText(kSkeleton + kSkinInstance, c.skin)), nullptr);
        SkinController* skin = Skin();
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->IsValid());
        EXPECT_TRUE(Logged(c.line));
        std::map<unsigned int, MatShape*> shapes;
        root->CollectMatShapes(shapes, false);
        // The body's mesh must still be in the hierarchy although its skin was refused.
        EXPECT_EQ(shapes.size(), 1u);
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
}

// Joint names of an IDREF_array are node IDs; the bind shape matrix moves
// the shared shape, its translation in millimetres.
TEST_F(ColladaNodesTest, IdJointNamesAndTheBindShapeMatrix)
{
    // The replaced strings must match SkinText character for character: if find fails, replace
    // throws std::out_of_range. The array keeps its id, so the accessor still refers to it.
    std::string skin = SkinText();
    const std::string names = "<Name_array id=\"joints-a\" count=\"2\">j0 j1</Name_array>";
    skin.replace(skin.find(names), names.size(), "<IDREF_array id=\"joints-a\" count=\"2\">j0 j1</IDREF_array>");
    const std::string source = "<skin source=\"#g\">";
    skin.replace(skin.find(source), source.size(),
                 source + "<bind_shape_matrix>1 0 0 0.5 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>");
    ASSERT_NE(Read(DocumentText(kSkeleton + kSkinInstance, skin)), nullptr);
    SkinController* controller = Skin();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsValid());
    EXPECT_EQ(controller->GetJoints()[1], Named("j1"));
    ASSERT_NE(controller->GetShape(), nullptr);
    // The matrix text is row by row, so the fourth number, 0.5, is the x translation: 500
    // millimetres at one metre per unit. The shape's 1000 millimetres in x thus run from 500 to
    // 1500.
    EXPECT_FLOAT_EQ(controller->GetShape()->GetMax(0), 1500.0f);
    EXPECT_FLOAT_EQ(controller->GetShape()->GetMin(0), 500.0f);
}

TEST_F(ColladaNodesTest, InstanceWithoutSkeletonLeavesTheSkinInvalid)
{
    // The joints are in the scene, but the instance does not say where its skeleton starts, so the
    // skin is created and attached without becoming valid.
    ASSERT_NE(
        Read(DocumentText(kSkeleton + "<node id=\"body\"><instance_controller url=\"#skin\"/></node>", SkinText())),
        nullptr);
    SkinController* skin = Skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->IsValid());
}

} // namespace
