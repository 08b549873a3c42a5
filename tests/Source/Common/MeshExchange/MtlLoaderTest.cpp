/*
 * Checks the reading of OBJ material libraries, from single statements up to the texture files
 * they name. The first tests pass text to MtlLoader through ReadText and look at colours, opacity
 * and map names without touching the disk. The MtlFileTest ones write files into a temporary
 * folder and go through ObjLoader, Load and ResolveMapPath. Reading again with the same MtlLoader
 * adds to its materials, and each material keeps the folder given with its own text, since map
 * names are later resolved against that folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/MtlLoader.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

MtlLoader Read(const char* text)
{
    MtlLoader library;
    // The folder is only passed on to the materials as text; the tests that use this helper look
    // for no files in it.
    library.ReadText(QByteArray(text), QStringLiteral("/folder/"));
    return library;
}

// ASSERT needs a void function and leaves only this one, so a failed write is recorded but the
// calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(MtlLoaderTest, StatementsSetColourOpacityAndMaps)
{
    // The map_Kd value has extra blanks around it, a space inside it and a carriage return at the
    // end: the outer whitespace has to go and the inner space has to stay. Statements without a
    // check below still have to be passed over without stopping the read.
    const MtlLoader library = Read("# a library\n"
                                   "newmtl skin\nKd 0.8 0.6 0.5\nd 0.5\nNs 96\n"
                                   "illum 2\nNi 1.45\nKe 0 0 0\nmap_Bump b.png\nbump b.png\nKa 1 1 1\nKs 0 0 0\n"
                                   "map_Kd   textures/skin diffuse.png  \r\n"
                                   "map_Ka a.png\nmap_Ks s.png\nmap_d o.png\n");
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_EQ(library.GetMaterials().size(), 1u);
    const MtlMaterial& skin = library.GetMaterials()[0];
    EXPECT_EQ(skin.name, QStringLiteral("skin"));
    EXPECT_EQ(skin.material.GetName(), QStringLiteral("skin"));
    EXPECT_EQ(skin.folder, QStringLiteral("/folder/"));
    EXPECT_FLOAT_EQ(skin.material.GetColorRGB().x, 0.8f);
    EXPECT_FLOAT_EQ(skin.material.GetColorRGB().y, 0.6f);
    EXPECT_FLOAT_EQ(skin.material.GetColorRGB().z, 0.5f);
    EXPECT_FLOAT_EQ(skin.material.GetOpacity(), 0.5f);
    EXPECT_GT(skin.material.GetGlossiness(), 0.0f);
    EXPECT_EQ(skin.diffuseMap, QStringLiteral("textures/skin diffuse.png"));
    EXPECT_EQ(skin.ambientMap, QStringLiteral("a.png"));
    EXPECT_EQ(skin.specularMap, QStringLiteral("s.png"));
    EXPECT_EQ(skin.opacityMap, QStringLiteral("o.png"));
    EXPECT_EQ(library.FindMaterial(QStringLiteral("skin")), 0);
    // Material names match by exact case, unlike the file names in the tests further down.
    EXPECT_EQ(library.FindMaterial(QStringLiteral("Skin")), -1);
}

TEST(MtlLoaderTest, ColourClampsAndOpacityRules)
{
    struct Case {
        const char* text;
        float red;
        float opacity;
        bool opacitySet;
    };
    // Taken from a fresh Material, so the table holds whatever the defaults are.
    const float defaultOpacity = Material().GetOpacity();
    // In the second row d comes first, and the later Tr does not replace its 0.3. Tr alone sets
    // the opacity to its number as it stands. Tf 0 0 0 gives opacity 0, while Tf 1 1 1 leaves the
    // opacity unset and at its default.
    const std::vector<Case> cases = {
        {"newmtl m\nKd 1.5 -0.2 0.5\n", 1.0f, defaultOpacity, false},
        {"newmtl m\nd 0.3\nTr 0.9\n", Material().GetColorRGB().x, 0.3f, true},
        {"newmtl m\nTr 0.9\n", Material().GetColorRGB().x, 0.9f, true},
        {"newmtl m\nTf 0 0 0\n", Material().GetColorRGB().x, 0.0f, true},
        {"newmtl m\nTf 1 1 1\n", Material().GetColorRGB().x, defaultOpacity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MtlLoader library = Read(c.text);
        ASSERT_TRUE(library.IsLoaded());
        ASSERT_EQ(library.GetMaterials().size(), 1u);
        const Material& material = library.GetMaterials()[0].material;
        EXPECT_FLOAT_EQ(material.GetColorRGB().x, c.red);
        EXPECT_FLOAT_EQ(material.GetOpacity(), c.opacity);
        EXPECT_EQ(material.IsOpacitySet(), c.opacitySet);
    }
    // The table compares red only; here -0.2 has to rise to 0 and 0.5, already in range, has to
    // stay.
    const MtlLoader clamped = Read("newmtl m\nKd 1.5 -0.2 0.5\n");
    EXPECT_FLOAT_EQ(clamped.GetMaterials()[0].material.GetColorRGB().y, 0.0f);
    EXPECT_FLOAT_EQ(clamped.GetMaterials()[0].material.GetColorRGB().z, 0.5f);
}

// A missing number stops the read: what came before stays, loaded is clear.
TEST(MtlLoaderTest, MissingNumbersStopTheRead)
{
    // Too few numbers, none at all, a word and nan are treated alike.
    for (const char* statement : {"Ka 1 1", "Kd 1", "Ks", "Ns", "d x", "Tr", "Tf 0 0", "Kd nan 1 1"}) {
        SCOPED_TRACE(statement);
        // The statement stands between two materials: one material in the result shows that b was
        // not reached, and red still at 0.25 shows that the failed Kd changed nothing.
        const std::string text = std::string("newmtl a\nKd 0.25 0.25 0.25\n") + statement + "\nnewmtl b\n";
        const MtlLoader library = Read(text.c_str());
        EXPECT_FALSE(library.IsLoaded());
        ASSERT_EQ(library.GetMaterials().size(), 1u);
        EXPECT_FLOAT_EQ(library.GetMaterials()[0].material.GetColorRGB().x, 0.25f);
    }
}

// Statements before the first newmtl have no material to apply to: they are
// ignored, and the materials of an earlier file are not changed by them.
TEST(MtlLoaderTest, StatementsBeforeTheFirstMaterialAreIgnored)
{
    MtlLoader library;
    library.ReadText("newmtl first\nKd 0.5 0.5 0.5\n", QStringLiteral("/a/"));
    // The first material is already in the list here, so a reader that applied stray statements to
    // the last known material would change it.
    library.ReadText("Kd 1 0 0\nd 0.1\nmap_Kd stray.png\nnewmtl second\n", QStringLiteral("/b/"));
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_EQ(library.GetMaterials().size(), 2u);
    const MtlMaterial& first = library.GetMaterials()[0];
    EXPECT_FLOAT_EQ(first.material.GetColorRGB().x, 0.5f);
    EXPECT_FALSE(first.material.IsOpacitySet());
    EXPECT_TRUE(first.diffuseMap.isEmpty());
    EXPECT_EQ(library.GetMaterials()[1].folder, QStringLiteral("/b/"));
}

TEST(MtlLoaderTest, LongNamesAreKeptUpToTheBound)
{
    const std::string name(2000, 'n');
    // 100 characters over the bound, so the map name has to be cut to exactly kMaxLineLength.
    const std::string tooLong(MtlLoader::kMaxLineLength + 100, 'p');
    const std::string text = "newmtl " + name + "\nmap_Kd " + tooLong + "\nd 0.5\n";
    const MtlLoader library = Read(text.c_str());
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_EQ(library.GetMaterials().size(), 1u);
    EXPECT_EQ(library.GetMaterials()[0].name.size(), qsizetype(2000));
    EXPECT_EQ(library.GetMaterials()[0].diffuseMap.size(), qsizetype(MtlLoader::kMaxLineLength));
    // The statement after the overlong line still counts, so the cut-off rest is dropped and not
    // read as a line of its own.
    EXPECT_FLOAT_EQ(library.GetMaterials()[0].material.GetOpacity(), 0.5f);
}

TEST(MtlLoaderTest, CopiesKeepNamesAndValues)
{
    const MtlLoader library = Read("newmtl skin\nKd 0.1 0.2 0.3\nmap_Kd d.png\n");
    MtlMaterial copy(library.GetMaterials()[0]);
    // Assignment into an existing object is checked apart from copy construction. The name is held
    // both in the entry and in its Material, so both are compared after each kind of copy.
    MtlMaterial assigned;
    assigned = copy;
    for (const MtlMaterial* m : {&copy, &assigned}) {
        EXPECT_EQ(m->name, QStringLiteral("skin"));
        EXPECT_EQ(m->material.GetName(), QStringLiteral("skin"));
        EXPECT_FLOAT_EQ(m->material.GetColorRGB().z, 0.3f);
        EXPECT_EQ(m->diffuseMap, QStringLiteral("d.png"));
    }
}

class MtlFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Ends in a slash, as the folder stored in a material does; the two are compared as text.
    QString Folder() const { return folder.path() + QLatin1Char('/'); }

    QTemporaryDir folder;
};

// mtllib statements add up in one library; each mesh gets the index of the
// material of its usemtl name, or -1.
TEST_F(MtlFileTest, ObjFilesReadTheirLibraries)
{
    WriteFile(Path("one.mtl"), "newmtl skin\nKd 0.8 0.6 0.5\n");
    // The OBJ asks for two.mtl, so the library has to be found whatever the case of its name, also
    // on a file system that tells case apart.
    WriteFile(Path("Two.MTL"), "newmtl cloth\nd 0.5\n");
    // The same face three times, each under another usemtl, gives three meshes. Cloth is used
    // first but read second, so its index 1 cannot come from the order of use.
    WriteFile(Path("model.obj"), "mtllib one.mtl\nmtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                 "usemtl cloth\nf 1 2 3\nusemtl skin\nf 1 2 3\nusemtl none\nf 1 2 3\n");
    const ObjLoader loader(Path("model.obj"));
    ASSERT_TRUE(loader.IsLoaded());
    const MtlLoader& library = loader.GetMaterialLibrary();
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_EQ(library.GetMaterials().size(), 2u);
    EXPECT_EQ(library.GetMaterials()[0].name, QStringLiteral("skin"));
    EXPECT_EQ(library.GetMaterials()[0].folder, Folder());
    ASSERT_EQ(loader.GetMeshes().size(), 3u);
    EXPECT_EQ(loader.GetMeshes()[0].materialIndex, 1);
    EXPECT_EQ(loader.GetMeshes()[1].materialIndex, 0);
    EXPECT_EQ(loader.GetMeshes()[2].materialIndex, -1);

    // Without loadMaterials nothing is read.
    const ObjLoader plain(Path("model.obj"), 1.0f, ObjLoader::GeneralMode, false);
    EXPECT_TRUE(plain.GetMaterialLibrary().GetMaterials().empty());
    // With no materials read, the usemtl name has nothing to match.
    EXPECT_EQ(plain.GetMeshes()[0].materialIndex, -1);

    // A broken last library: no mesh gets a material.
    WriteFile(Path("broken.obj"), "mtllib one.mtl\nmtllib bad.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl skin\nf 1 2 3\n");
    // Ns without a number stops the read after x was added. It has to be on disk before the loader
    // below runs.
    WriteFile(Path("bad.mtl"), "newmtl x\nNs\n");
    const ObjLoader broken(Path("broken.obj"));
    ASSERT_TRUE(broken.IsLoaded());
    // skin from the first library and x from the broken one; skin is in the list, yet the mesh
    // below gets -1 because the last read failed.
    EXPECT_EQ(broken.GetMaterialLibrary().GetMaterials().size(), 2u);
    EXPECT_EQ(broken.GetMeshes()[0].materialIndex, -1);
}

// Only regular files are read or resolved: a device would never end, a pipe
// never open; paths stay in the folder of the file that names them.
TEST_F(MtlFileTest, PathsResolveToRegularFilesInTheFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("textures")));
    // A directory with the name of an image, to show that the name alone is not enough.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("folder.png")));
    WriteFile(Path("textures/skin diffuse.png"), "x");
    WriteFile(Path("Flat.PNG"), "x");
    MtlMaterial material;
    material.folder = Folder();
    EXPECT_EQ(material.ResolveMapPath(QStringLiteral("textures/skin diffuse.png")), Path("textures/skin diffuse.png"));
    // Backslashes count as folder separators here too.
    EXPECT_EQ(material.ResolveMapPath(QStringLiteral("textures\\skin diffuse.png")), Path("textures/skin diffuse.png"));
    EXPECT_EQ(material.ResolveMapPath(QStringLiteral("flat.png")), Path("Flat.PNG"));
    // A path from another machine is looked up by its file name here.
    EXPECT_EQ(material.ResolveMapPath(QStringLiteral("C:\\\\work\\\\flat.png")), Path("Flat.PNG"));
    // In turn: a device outside the folder, a step up out of it, a directory named like an image,
    // a file that is not there, an empty name and a plain directory. Each gives an empty path.
    for (const char* refused : {"/dev/zero", "../escape.png", "folder.png", "missing.png", "", "textures"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(material.ResolveMapPath(QString::fromUtf8(refused)).isEmpty());
    }
    MtlMaterial noFolder;
    // Flat.PNG exists, but without a folder there is nothing to look it up in.
    EXPECT_TRUE(noFolder.ResolveMapPath(QStringLiteral("Flat.PNG")).isEmpty());

    // An mtllib naming a device is not read (and does not hang).
    WriteFile(Path("device.obj"), "mtllib /dev/zero\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const ObjLoader loader(Path("device.obj"));
    // The geometry loads although its library was refused.
    ASSERT_TRUE(loader.IsLoaded());
    EXPECT_FALSE(loader.GetMaterialLibrary().IsLoaded());
    // One library goes through three refusals, a device, a directory and a missing file, and must
    // hold no material after them.
    MtlLoader library;
    EXPECT_FALSE(library.Load(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(library.Load(folder.path()));
    EXPECT_FALSE(library.Load(Path("missing.mtl")));
    EXPECT_TRUE(library.GetMaterials().empty());
}

} // namespace
