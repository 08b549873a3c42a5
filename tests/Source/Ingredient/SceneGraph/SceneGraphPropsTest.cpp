// Scene props: static models under roots of their own below the scene root,
// registered with the Library, and nothing added when a file yields nothing.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include <minizip/zip.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A unit box corner at the origin stretched to (1, 2, 3), as quads.
const QByteArray kBoxObj = "v 0 0 0\nv 1 0 0\nv 1 2 0\nv 0 2 0\nv 0 0 3\nv 1 0 3\nv 1 2 3\nv 0 2 3\n"
                           "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// Succeeds only if every byte was taken, so a short write counts as failure. The QFile is local
// and closes on return, which flushes the data, so a caller may load the path straight away. An
// existing file of that name is truncated.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One entry for WriteZip, written in list order. With link set, bytes holds the target path of a
// symbolic link instead of file contents. The default lets a plain entry be braced with just a
// name and its bytes.
struct ZipEntry {
    const char* name;
    QByteArray bytes;
    bool link = false;
};

// Builds a real archive with minizip. After the first failure ok stays false and the
// short-circuiting && skips every later zip call, but the archive handle is still closed at the
// end.
bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // The upper 16 bits of a zip entry's external attributes hold the Unix file mode. Octal
        // 0120000 is the symbolic link type and 0777 its permissions, so the field becomes
        // 0xA1FF0000. Other entries keep the zeroed value and carry no mode.
        if (entry.link)
            info.external_fa = 0120777u << 16;
        // Made on a Unix host (3) so that the link mode counts.
        ok = ok && zipOpenNewFileInZip4_64(archive, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, 3 << 8, 0, 0) == ZIP_OK;
        ok = ok &&
             zipWriteInFileInZip(archive, entry.bytes.constData(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands to the left of && so that it runs even when an entry failed; the other way
    // round a failed entry would leave the archive open.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

// Gives the shape only when exactly one lies in the tree under root. None or several both give
// null, so a non-null result also proves that the model was not split or doubled.
MatShape* RenderShapeOf(Transformer3D* root)
{
    std::vector<MatShape*> shapes;
    root->CollectRenderShapes(shapes);
    return shapes.size() == 1 ? shapes[0] : nullptr;
}

// GoogleTest builds a new fixture for each test, so folder and scene start afresh, while the
// Library is reached through a shared instance. That is why the tests compare children and shapes
// with counts taken beforehand. The scene prop counts are absolute and rely on the Library
// starting without any.
class SceneGraphProps : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that could not be created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Loads with the plain settings: no automatic scale, model axes 0, 1, 2 kept as scene x, y, z,
    // and no axis inverted. Tests that need other settings call LoadSceneProp themselves.
    Transformer3D* Load(const QString& path, float scale = 1.0f, const mat4& transform = Mat4Identity())
    {
        return scene.LoadSceneProp(path, scale, false, 0, 1, 2, false, false, false, transform);
    }
    // Counts all direct children of the scene root, not props alone. A new scene already has its
    // default camera there, so only differences between two calls are meaningful.
    size_t PropRootCount() const { return scene.GetSimulationRoot()->GetChildren().size(); }

    // Declared before scene and therefore destroyed after it, so the files stay on disk for as
    // long as the scene exists.
    QTemporaryDir folder;
    SceneGraph scene;
};

} // namespace

TEST_F(SceneGraphProps, TwoPropsFromOneFileGetTwoRootsAndTwoRecords)
{
    // The ending is in capitals to show that it is recognised whatever its case.
    const QString path = Path("BOX.OBJ");
    ASSERT_TRUE(WriteFile(path, kBoxObj));
    Library* library = Library::GetInstance();
    const size_t childrenBefore = PropRootCount();
    const size_t shapesBefore = library->GetMaterialShapes().size();
    const mat4 moved = Mat4Translation(vec3(100.0f, 0.0f, -50.0f));

    Transformer3D* first = Load(path, 10.0f, moved);
    // Differs from the first load in scale, automatic scale and y inversion, so a record that
    // shared its settings with the other one would show up below.
    Transformer3D* second = scene.LoadSceneProp(path, 2.0f, true, 0, 1, 2, false, true, false, Mat4Identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The name is built from the root's own ID and not from the file, which keeps two props from
    // the same file apart.
    EXPECT_EQ(first->GetName(), QStringLiteral("Scene Prop %1").arg(first->GetID()));
    EXPECT_EQ(second->GetName(), QStringLiteral("Scene Prop %1").arg(second->GetID()));
    EXPECT_NE(first->GetName(), second->GetName());
    EXPECT_EQ(first->GetParent(), scene.GetSimulationRoot());
    EXPECT_EQ(PropRootCount(), childrenBefore + 2);
    EXPECT_EQ(library->GetMaterialShapes().size(), shapesBefore + 2);

    ASSERT_EQ(library->GetScenePropCount(), 2);
    // The record is found under the ID of the prop's root transformer, so the two must stay in
    // step.
    SceneProp* firstProp = library->GetScenePropById(first->GetID());
    SceneProp* secondProp = library->GetScenePropById(second->GetID());
    ASSERT_NE(firstProp, nullptr);
    ASSERT_NE(secondProp, nullptr);
    EXPECT_EQ(firstProp->GetTransformer(), first);
    EXPECT_EQ(firstProp->GetScale(), 10.0f);
    EXPECT_FALSE(firstProp->GetAutoScale());
    EXPECT_EQ(secondProp->GetScale(), 2.0f);
    EXPECT_TRUE(secondProp->GetAutoScale());
    EXPECT_TRUE(secondProp->GetInvertY());
    // Elements 12 and 14 are the x and z translation. They come back as 100 and -50 although the
    // scale is 10, so the scale does not touch the placement.
    EXPECT_EQ(first->GetLocalMatrix()[12], 100.0f);
    EXPECT_EQ(first->GetLocalMatrix()[14], -50.0f);

    // The scale reaches the geometry.
    MatShape* shape = RenderShapeOf(first);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->GetShape(), nullptr);
    // The box is 2 high and 3 deep, so scale 10 gives 20 and 30. The z maximum is 30 and not -20,
    // because the move by -50 stays in the root's matrix and out of the shape's own coordinates.
    EXPECT_FLOAT_EQ(shape->GetShape()->GetMax(1), 20.0f);
    EXPECT_FLOAT_EQ(shape->GetShape()->GetMax(2), 30.0f);
}

TEST_F(SceneGraphProps, TheAxisMappingAndInversionTurnTheModelIntoTheScene)
{
    const QString path = Path("box.obj");
    ASSERT_TRUE(WriteFile(path, kBoxObj));
    // Model x goes to z, y to x, z to y negated.
    Transformer3D* root = scene.LoadSceneProp(path, 1.0f, false, 2, 0, 1, false, false, true, Mat4Identity());
    ASSERT_NE(root, nullptr);
    const Shape* shape = RenderShapeOf(root)->GetShape();
    // Each of the three numbers names the scene axis that a model axis goes to. With 2, 0, 1 the
    // model's y range 0..2 becomes scene x. Read the other way round, scene x would take the
    // model's z and reach 3.
    EXPECT_FLOAT_EQ(shape->GetMin(0), 0.0f);
    EXPECT_FLOAT_EQ(shape->GetMax(0), 2.0f);
    // Inversion follows the model axis, not the scene axis. Inverting z turns the model's 0..3
    // into -3..0 on scene y, while scene z, fed by model x, keeps its maximum of 1.
    EXPECT_FLOAT_EQ(shape->GetMin(1), -3.0f);
    EXPECT_FLOAT_EQ(shape->GetMax(1), 0.0f);
    EXPECT_FLOAT_EQ(shape->GetMax(2), 1.0f);
    SceneProp* prop = Library::GetInstance()->GetScenePropById(root->GetID());
    // The record keeps the mapping as it was passed in, not the resulting bounds.
    EXPECT_EQ(prop->GetToX(), 2);
    EXPECT_EQ(prop->GetToY(), 0);
    EXPECT_EQ(prop->GetToZ(), 1);
    EXPECT_TRUE(prop->GetInvertZ());
}

TEST_F(SceneGraphProps, AZippedObjIsReadFromItsFirstObjEntry)
{
    // Both the archive's ending and that of the entry to be found are in mixed or upper case, so
    // neither match may depend on case.
    const QString path = Path("props.ZIP");
    // A folder, a text and a link named like a model come first; they are
    // passed over.
    ASSERT_TRUE(WriteZip(path, {{"models/", QByteArray()},
                                {"readme.txt", "a box"},
                                {"models/evil.obj", "/etc/passwd", true},
                                {"models/box.OBJ", kBoxObj}}));
    Transformer3D* root = Load(path);
    ASSERT_NE(root, nullptr);
    // A depth of 3 at scale 1 shows that the box itself was read, and not one of the entries
    // before it.
    EXPECT_FLOAT_EQ(RenderShapeOf(root)->GetShape()->GetMax(2), 3.0f);
    // Passing over unsuitable entries is not an error. There is no Reset before this, so the test
    // relies on starting with no recorded messages.
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SceneGraphProps, AFileThatYieldsNoModelAddsNothing)
{
    // Each file fails at a different stage: a vertex without faces, bytes that are no archive, an
    // archive without a model, and a model whose face names vertices 1 to 3 that were never
    // defined. The name missing.obj in the loop below is never written at all.
    ASSERT_TRUE(WriteFile(Path("empty.obj"), "# no faces\nv 0 0 0\n"));
    ASSERT_TRUE(WriteFile(Path("garbage.zip"), "not a zip at all"));
    ASSERT_TRUE(WriteZip(Path("textonly.zip"), {{"readme.txt", "nothing"}}));
    ASSERT_TRUE(WriteZip(Path("broken.zip"), {{"box.obj", "f 1 2 3\n"}}));
    Library* library = Library::GetInstance();
    const size_t childrenBefore = PropRootCount();
    const size_t shapesBefore = library->GetMaterialShapes().size();
    for (const char* name : {"missing.obj", "empty.obj", "garbage.zip", "textonly.zip", "broken.zip"}) {
        // Cleared for each name so that a message left by the previous file cannot satisfy the
        // checks.
        Messages().Reset();
        EXPECT_EQ(Load(Path(name)), nullptr) << name;
        // At least one, because a reader may report its own reason before the general message,
        // which must come last. The check is fatal since the next lines need a last message to
        // exist.
        ASSERT_GE(Messages().Count(), 1) << name;
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to load the Avatar.")) << name;
        EXPECT_EQ(Messages().Last().type, 2) << name;
    }
    // Settings that are no numbers are refused before the file is read.
    ASSERT_TRUE(WriteFile(Path("box.obj"), kBoxObj));
    mat4 broken = Mat4Identity();
    // Element 13 is the y translation; a single NaN in the matrix is enough for the load to be
    // refused.
    broken[13] = std::numeric_limits<float>::quiet_NaN();
    // Each case has one bad setting and is otherwise valid: an infinite scale, a zero scale, and a
    // NaN in the transform. Zero is a number but is refused as well.
    for (const auto& [scale, transform] : {std::pair{std::numeric_limits<float>::infinity(), Mat4Identity()},
                                           std::pair{0.0f, Mat4Identity()}, std::pair{1.0f, broken}}) {
        Messages().Reset();
        EXPECT_EQ(Load(Path("box.obj"), scale, transform), nullptr);
        // Exactly one message here, unlike the loop above: the file is a good box and no reader
        // has run that could add its own.
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to load the Avatar."));
    }
    // Another ending: null without a message; a COLLADA file that cannot
    // be read gives the one failure message.
    Messages().Reset();
    // The contents are a valid OBJ, so the refusal rests on the ending alone.
    ASSERT_TRUE(WriteFile(Path("chair.fbx"), kBoxObj));
    EXPECT_EQ(Load(Path("chair.fbx")), nullptr);
    EXPECT_EQ(Messages().Count(), 0);
    // This file was never written. The count was still 0 just before, so any message counted next
    // comes from this load.
    EXPECT_EQ(Load(Path("stage.DAE")), nullptr);
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to load the Avatar."));

    // Compared with the counts taken before the first attempt, so something left behind by any of
    // the failed loads above would show here.
    EXPECT_EQ(PropRootCount(), childrenBefore);
    EXPECT_EQ(library->GetMaterialShapes().size(), shapesBefore);
    EXPECT_EQ(library->GetScenePropCount(), 0);
}

// A COLLADA document is a prop as its whole hierarchy under the prop's
// root, in millimetres; a broken one adds nothing.
TEST_F(SceneGraphProps, AColladaDocumentBecomesAPropWithItsHierarchy)
{
    // One triangle with corners (0,0,0), (1,0,0) and (0,2,0), measured in metres with y up, under
    // a node called chair.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
        "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>"
        "<library_geometries><geometry id=\"g\"><mesh><source id=\"p\"><float_array id=\"p-a\" count=\"9\">"
        "0 0 0 1 0 0 0 2 0</float_array><technique_common><accessor source=\"#p-a\" count=\"3\" stride=\"3\">"
        "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
        "</accessor></technique_common></source><vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/>"
        "</vertices><triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p>"
        "</triangles></mesh></geometry></library_geometries><library_visual_scenes><visual_scene id=\"s\">"
        "<node id=\"chair\" name=\"chair\"><instance_geometry url=\"#g\"/></node></visual_scene>"
        "</library_visual_scenes><scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>";
    Library* library = Library::GetInstance();
    const size_t childrenBefore = PropRootCount();
    const size_t shapesBefore = library->GetMaterialShapes().size();

    // Cutting the text in half leaves elements unclosed, so it is no longer well-formed XML.
    ASSERT_TRUE(WriteFile(Path("broken.dae"), document.left(document.size() / 2)));
    Messages().Reset();
    EXPECT_EQ(Load(Path("broken.dae")), nullptr);
    EXPECT_GE(Messages().Count(), 1);
    EXPECT_EQ(PropRootCount(), childrenBefore);
    EXPECT_EQ(library->GetMaterialShapes().size(), shapesBefore);
    EXPECT_EQ(library->GetScenePropCount(), 0);

    ASSERT_TRUE(WriteFile(Path("chair.dae"), document));
    Transformer3D* prop = Load(Path("chair.dae"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetName(), QStringLiteral("Scene Prop %1").arg(prop->GetID()));
    EXPECT_EQ(prop->GetParent(), scene.GetSimulationRoot());
    EXPECT_EQ(PropRootCount(), childrenBefore + 1);
    EXPECT_EQ(library->GetMaterialShapes().size(), shapesBefore + 1);
    ASSERT_EQ(library->GetScenePropCount(), 1);
    EXPECT_EQ(library->GetScenePropById(prop->GetID())->GetTransformer(), prop);
    // The shape is collected from below the prop's root, and a non-null result means that the
    // single triangle mesh became exactly one shape.
    MatShape* shape = RenderShapeOf(prop);
    ASSERT_NE(shape, nullptr);
    // The shape takes the document node's name, chair, with _Shape added, while the root above it
    // keeps the generated prop name.
    EXPECT_EQ(shape->GetName(), QStringLiteral("chair_Shape"));
    // The triangle is 2 metres high, which is 2 * 1000 = 2000 millimetres at scale 1.
    EXPECT_FLOAT_EQ(shape->GetShape()->GetMax(1), 2000.0f);
}

TEST_F(SceneGraphProps, AnAddedPropIsOneUndoStepThatTakesItOutAndPutsItBack)
{
    const QString path = Path("box.obj");
    ASSERT_TRUE(WriteFile(path, kBoxObj));
    // Has to exist before the load, since it collects the undo records that are made while it is
    // in place.
    RecordingUndoStack stack;
    const size_t childrenBefore = PropRootCount();
    Transformer3D* root = Load(path);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    // Refers to a record held by the stack, so it must not be used once records is cleared below.
    UnReFunction& record = *stack.records[0];
    EXPECT_EQ(record.GetText(), QStringLiteral("Add Scenes & Props"));

    // Undo only detaches the root. The object stays alive, which is why root can still be read
    // here and Redo can attach the same one again.
    record.Undo(nullptr);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(PropRootCount(), childrenBefore);
    record.Redo(nullptr);
    EXPECT_EQ(root->GetParent(), scene.GetSimulationRoot());

    // Undone and then dropped from the stack, the record deletes the root
    // that only it still reaches.
    record.Undo(nullptr);
    // Fetched before the stack is cleared, because root's ID cannot be read after the root is
    // deleted.
    SceneProp* prop = Library::GetInstance()->GetScenePropById(root->GetID());
    ASSERT_NE(prop, nullptr);
    stack.records.clear();
    // The Library's record outlives the root, and its pointer must have become null instead of
    // dangling.
    EXPECT_EQ(prop->GetTransformer(), nullptr);
    EXPECT_EQ(PropRootCount(), childrenBefore);
}

// A mesh file imported as a 3D trim: it stands at the point, takes the
// file's name and joins the garment as the step "Add Trim"; a file that
// yields no mesh adds nothing and says so, and other endings add nothing.
TEST_F(SceneGraphProps, AMeshFileImportedAsATrimStandsAtThePointAsOneStep)
{
    DocumentPatternEditor editor;
    ASSERT_TRUE(WriteFile(Path("Rivet.Gold.obj"), kBoxObj));
    ASSERT_TRUE(WriteZip(Path("Buckle.zip"), {{"inner.obj", kBoxObj}}));
    ASSERT_TRUE(WriteFile(Path("empty.obj"), "# nothing\n"));
    // These two hold a valid OBJ under other endings, so their rejection further down depends on
    // the ending and not on the contents.
    ASSERT_TRUE(WriteFile(Path("box.goz"), kBoxObj));
    ASSERT_TRUE(WriteFile(Path("box.stl"), kBoxObj));
    // A reference to the editor's own list, so it grows as trims are imported.
    std::vector<TrimObject*>& trims = editor.GetKindItems<TrimObject>();
    // Deletes the imported trims when the test ends, also when a fatal assertion returns early. It
    // is declared after the editor and so runs before the editor is destroyed; clearing the list
    // keeps deleted pointers out of it.
    struct Free {
        std::vector<TrimObject*>& trims;
        ~Free()
        {
            for (TrimObject* trim : trims)
                delete trim;
            trims.clear();
        }
    } free{trims};

    const int steps = editor.GetCurrentStackPosition();
    TrimObject* rivet = scene.ImportTrim(Path("Rivet.Gold.obj"), 10.0f, ObjLoader::TrimMode, vec3(5, 6, 7));
    ASSERT_NE(rivet, nullptr);
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_EQ(trims[0], rivet);
    // The name ends at the first dot of the file name; cutting at the last one would give
    // Rivet.Gold.
    EXPECT_EQ(rivet->GetTrimName(), QStringLiteral("Rivet"));
    EXPECT_NEAR(rivet->GetExtent(1), 20.0f, 1e-4f) << "positions times the scale";
    // The pair holds the maximum first and the minimum second. The box has a corner at its origin,
    // so its minimum lands on the given point (5, 6, 7), which is not multiplied by the scale of
    // 10.
    const auto [maximum, minimum] = rivet->GetBoundingBox();
    EXPECT_NEAR(minimum.x, 5.0f, 1e-4f);
    EXPECT_NEAR(minimum.y, 6.0f, 1e-4f);
    EXPECT_NEAR(minimum.z, 7.0f, 1e-4f);
    EXPECT_EQ(editor.GetCurrentStackPosition(), steps + 1);
    EXPECT_EQ(editor.GetUndoStack().back()->GetText(), QStringLiteral("Add Trim"));

    TrimObject* buckle = scene.ImportTrim(Path("Buckle.zip"), 1.0f, ObjLoader::TrimMode, vec3(0, 0, 0));
    ASSERT_NE(buckle, nullptr);
    // Named after the archive, not after the entry inner.obj inside it.
    EXPECT_EQ(buckle->GetTrimName(), QStringLiteral("Buckle"));

    Messages().Reset();
    EXPECT_EQ(scene.ImportTrim(Path("empty.obj"), 1.0f, ObjLoader::TrimMode, vec3(0, 0, 0)), nullptr);
    // The reader may tell its own reason first.
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to load OBJ."));
    for (const char* name : {"box.goz", "box.stl"}) {
        Messages().Reset();
        EXPECT_EQ(scene.ImportTrim(Path(name), 1.0f, ObjLoader::TrimMode, vec3(0, 0, 0)), nullptr) << name;
        EXPECT_EQ(Messages().Count(), 0) << name;
    }
    // Just the rivet and the buckle; the three refused files left nothing in the list.
    EXPECT_EQ(trims.size(), 2u);
}
