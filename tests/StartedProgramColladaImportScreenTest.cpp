// The started program's avatar load of a COLLADA document through its own
// menu action: the file comes from the window's open asker, the options
// from its import asker, and the document's skinned box becomes the current
// avatar with the document's joints and weights; a broken document changes
// nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;

namespace {

// A box of side 2 skinned to two joints, every corner 0.25 to the hip and
// 0.75 to the knee.
std::string SkinnedBox()
{
    // One entry per corner of the box. vcount says each corner has two influences, and v gives
    // them as pairs of joint index and weight index: "0 0" is hip with 0.25, "1 1" is knee with
    // 0.75. The two strings must grow together, since eight corners of two pairs need 32 indices
    // in v.
    std::string vcount;
    std::string v;
    for (int i = 0; i < 8; ++i) {
        vcount += "2 ";
        v += "0 0 1 1 ";
    }
    // The trailing space keeps the numbers apart when the matrix is written twice in a row; two
    // times 16 values fill the array's declared count of 32.
    const std::string identity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
           "<asset><unit name=\"centimeter\" meter=\"0.01\"/><up_axis>Y_UP</up_axis></asset>"
           "<library_geometries><geometry id=\"box\" name=\"box\"><mesh>"
           "<source id=\"p\"><float_array id=\"p-a\" count=\"24\">"
           "-1 0 -1 1 0 -1 1 2 -1 -1 2 -1 -1 0 1 1 0 1 1 2 1 -1 2 1</float_array>"
           "<technique_common><accessor source=\"#p-a\" count=\"8\" stride=\"3\"><param name=\"X\" type=\"float\"/>"
           "<param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common>"
           "</source><vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices>"
           "<triangles count=\"12\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
           "<p>0 2 1 0 3 2 4 5 6 4 6 7 0 1 5 0 5 4 3 7 6 3 6 2 0 4 7 0 7 3 1 2 6 1 6 5</p></triangles>"
           "</mesh></geometry></library_geometries>"
           "<library_controllers><controller id=\"skin\"><skin source=\"#box\">"
           "<source id=\"j\"><Name_array id=\"j-a\" count=\"2\">hip knee</Name_array><technique_common>"
           "<accessor source=\"#j-a\" count=\"2\"><param name=\"JOINT\" type=\"name\"/></accessor>"
           "</technique_common></source>"
           "<source id=\"ibm\"><float_array id=\"ibm-a\" count=\"32\">" +
           identity + identity +
           "</float_array><technique_common><accessor source=\"#ibm-a\" count=\"2\" stride=\"16\">"
           "<param name=\"TRANSFORM\" type=\"float4x4\"/></accessor></technique_common></source>"
           "<source id=\"w\"><float_array id=\"w-a\" count=\"2\">0.25 0.75</float_array><technique_common>"
           "<accessor source=\"#w-a\" count=\"2\"><param name=\"WEIGHT\" type=\"float\"/></accessor>"
           "</technique_common></source>"
           "<joints><input semantic=\"JOINT\" source=\"#j\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#ibm\"/>"
           "</joints><vertex_weights count=\"8\"><input semantic=\"JOINT\" source=\"#j\" offset=\"0\"/>"
           "<input semantic=\"WEIGHT\" source=\"#w\" offset=\"1\"/><vcount>" +
           vcount + "</vcount><v>" + v +
           "</v></vertex_weights></skin></controller></library_controllers>"
           "<library_visual_scenes><visual_scene id=\"s\">"
           "<node id=\"hip\" name=\"hip\" sid=\"hip\" type=\"JOINT\"><node id=\"knee\" name=\"knee\" sid=\"knee\" "
           "type=\"JOINT\"><translate>0 1 0</translate></node></node>"
           "<node id=\"body\" name=\"body\"><instance_controller url=\"#skin\"><skeleton>#hip</skeleton>"
           "</instance_controller></node></visual_scene></library_visual_scenes>"
           "<scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>";
}

// Returns false when the file can't be opened or when fewer bytes than the whole text were taken.
// The file closes as the function returns, so the import that follows reads the complete text.
bool WriteFile(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// Sums the library's shapes, materials, controllers and material shapes, so that one number taken
// before and after a load shows whether the load left entries behind.
size_t Registered()
{
    Library* library = Library::GetInstance();
    return library->GetShapes().size() + library->GetMaterials().size() + library->GetControllers().size() +
           library->GetMaterialShapes().size();
}

using StartedProgramColladaImport = QuilvanixTest::StartedProgramTest;

} // namespace

TEST_F(StartedProgramColladaImport, ASkinnedBoxLoadsAsTheAvatarWithItsJointsAndWeights)
{
    const QString path = program.home.filePath(QStringLiteral("box.dae"));
    ASSERT_TRUE(WriteFile(path, SkinnedBox()));
    // The answers have to be in place before the action is triggered, because the load asks for
    // its file and options while it runs.
    QuilvanixTest::AnswerImportWith(*window, path);
    // A fatal failure inside a helper only leaves that helper; the wrapper ends the test here as
    // well.
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::TriggerAction(*window, "action_LoadAvatar"));

    EXPECT_TRUE(QuilvanixTest::NoMessageShown());
    AvatarRoot* root = QuilvanixTest::CurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), QStringLiteral("box"));
    root->FindMainSkinController();
    // The cast gives null both for a missing controller and for one of another type, so the next
    // check covers both cases.
    const auto* skin = dynamic_cast<const SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    // The count is asserted first because the lines below index joints 0 and 1.
    ASSERT_EQ(skin->GetJointCount(), 2u);
    ASSERT_NE(skin->GetJoints()[0], nullptr);
    ASSERT_NE(skin->GetJoints()[1], nullptr);
    // The order matters as much as the names: the weights refer to joints by their index in the
    // document's list, hip 0 and knee 1.
    EXPECT_EQ(skin->GetJoints()[0]->GetName(), QStringLiteral("hip"));
    EXPECT_EQ(skin->GetJoints()[1]->GetName(), QStringLiteral("knee"));
    // One record per corner of the box, not one per triangle corner, which would give 36.
    ASSERT_EQ(skin->GetWeights().size(), 8u);
    for (const JointWeight& weight : skin->GetWeights()) {
        ASSERT_EQ(weight.uiInfluenceCount, 2u);
        EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.25f);
        EXPECT_FLOAT_EQ(weight.arrWeight[1], 0.75f);
    }
    // The document's centimetres are millimetres in the scene.
    EXPECT_NEAR(skin->GetJoints()[1]->GetLocalMatrix()[13], 10.0f, 1e-4f);
}

TEST_F(StartedProgramColladaImport, ABrokenDocumentChangesNothing)
{
    const std::string box = SkinnedBox();
    const QString path = program.home.filePath(QStringLiteral("broken.dae"));
    // Half of the text ends long before the closing root tag, so the XML is not well formed.
    ASSERT_TRUE(WriteFile(path, box.substr(0, box.size() / 2)));
    QuilvanixTest::AnswerImportWith(*window, path);
    Avatar* avatar = QuilvanixTest::InstalledAvatar();
    ASSERT_NE(avatar, nullptr);
    // The root and the count are taken before the load; the root is compared by address, so even
    // an equal replacement would be noticed.
    const Transformer3D* before = avatar->GetCurrentAvatarRoot();
    const size_t registered = Registered();
    // Clears the messages counted so far, so that the count below comes from this load alone.
    QuilvanixTest::Messages().Reset();
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::TriggerAction(*window, "action_LoadAvatar"));

    EXPECT_GE(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(avatar->GetCurrentAvatarRoot(), before);
    EXPECT_EQ(Registered(), registered);
}
