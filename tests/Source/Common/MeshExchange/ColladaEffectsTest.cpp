/*
 * Loads small COLLADA documents and checks what their effects turn into: colour, opacity,
 * blending, glossiness, textures and the material of each mesh. DocumentText joins the pieces of a
 * document, the fixture's Read writes it to a temporary folder and loads it, and the test inspects
 * the material called "m". Materials and textures are registered in the process-wide Library, so
 * Read looks only at those added by its own load. Messages of the loader are collected in
 * logLines, where Logged looks for them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"

using namespace Quilvane;

namespace {

// The recorder is a plain function without a context pointer, so the lines go to a variable
// outside the fixture. SetUp and Read empty it.
std::vector<std::string> logLines;
void RecordLine(const char* line)
{
    logLines.emplace_back(line);
}

// The two source blend factors tell the modes apart: the first belongs to blending by opacity, the
// second to blending by a constant colour.
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusConstantColor = 0x8002;

// One effect "e" with the given profile_COMMON content (newparams and
// technique) used by material "m"; two triangles with the material
// symbols "a" and "b", instanced with the given bind_material.
std::string DocumentText(const std::string& profile, const std::string& bind = std::string(),
                         const std::string& images = std::string(), const std::string& tool = std::string(),
                         const std::string& instanceEffect = "<instance_effect url=\"#e\"/>")
{
    // The mesh has three primitives with the symbols a, b and a, in this order, and
    // BindMaterialAssignsBySymbol counts on it. The instanceEffect text goes into "m" alone; "m2"
    // always uses the effect as it is. Empty tool and images texts leave out their elements
    // altogether.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\"><asset>" +
           (tool.empty() ? std::string() : "<contributor><authoring_tool>" + tool + "</authoring_tool></contributor>") +
           "<unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>" +
           (images.empty() ? std::string() : "<library_images>" + images + "</library_images>") +
           "<library_effects><effect id=\"e\"><profile_COMMON>" + profile +
           "</profile_COMMON></effect></library_effects>"
           "<library_materials><material id=\"m\" name=\"m\">" +
           instanceEffect +
           "</material><material id=\"m2\" name=\"m2\"><instance_effect url=\"#e\"/></material></library_materials>"
           "<library_geometries><geometry id=\"g\"><mesh>"
           "<source id=\"pos\"><float_array id=\"pos-a\" count=\"12\">0 0 0 1 0 0 1 1 0 0 1 0</float_array>"
           "<technique_common><accessor source=\"#pos-a\" count=\"4\" stride=\"3\">"
           "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
           "</accessor></technique_common></source>"
           "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
           "<triangles count=\"1\" material=\"a\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p>"
           "</triangles><triangles count=\"1\" material=\"b\"><input semantic=\"VERTEX\" source=\"#v\" "
           "offset=\"0\"/><p>0 2 3</p></triangles>"
           "<triangles count=\"1\" material=\"a\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>1 2 3</p>"
           "</triangles></mesh></geometry></library_geometries>"
           "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\"><instance_geometry url=\"#g\">" +
           bind +
           "</instance_geometry></node></visual_scene></library_visual_scenes>"
           "<scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>";
}

std::string Phong(const std::string& channels)
{
    return "<technique sid=\"t\"><phong>" + channels + "</phong></technique>";
}

// A texture finds its image in three steps: "samp" names the surface "surf", which names the image
// "img". The images text must therefore use the id "img", as ImageText does.
std::string SamplerParams(const std::string& samplerContent = std::string())
{
    return "<newparam sid=\"surf\"><surface type=\"2D\"><init_from>img</init_from></surface></newparam>"
           "<newparam sid=\"samp\"><sampler2D><source>surf</source>" +
           samplerContent + "</sampler2D></newparam>";
}

// Holds the temporary folder with a real picture, skin.png, and the hierarchy of the latest read.
// The fixture owns that hierarchy and gives it up through ColladaLoader::DiscardHierarchy.
class ColladaEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        logLines.clear();
        Logger::SetRecorder(RecordLine);
        // Texture tests need a picture that can really be decoded; two by two pixels are enough.
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("skin.png"))));
    }
    void TearDown() override
    {
        Logger::SetRecorder(nullptr);
        // The root is null when a test made none or its read failed, so DiscardHierarchy has to
        // accept null.
        ColladaLoader::DiscardHierarchy(root);
        root = nullptr;
    }
    // Reads the document; the material "m" made by the read, or null.
    Material* Read(const std::string& text)
    {
        // Dropping the earlier hierarchy and its log lines here lets a test read several documents
        // in a row.
        ColladaLoader::DiscardHierarchy(root);
        logLines.clear();
        const QString path = folder.filePath(QStringLiteral("look.dae"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        // Closing writes out what is still buffered, so the loader sees the whole document.
        file.close();
        auto& materials = Library::GetInstance()->GetMaterials();
        // The Library may still hold an "m" from an earlier document. Searching from the old size
        // on finds only a material made by this load.
        const size_t before = materials.size();
        ColladaLoader loader;
        root = loader.LoadAvatarRoot(path, false, 1.0f, true, false);
        for (size_t i = before; i < materials.size(); ++i)
            if (materials[i]->GetName() == QLatin1String("m"))
                return materials[i];
        return nullptr;
    }
    std::string ImageText(const std::string& uri) const
    {
        return "<image id=\"img\"><init_from>" + uri + "</init_from></image>";
    }
    std::string LocalImage() const { return ImageText(folder.filePath(QStringLiteral("skin.png")).toStdString()); }
    static bool Logged(const std::string& line)
    {
        // The whole line is compared, so the expected text has to include its leading spaces and
        // the newline at its end.
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    QTemporaryDir folder;
    AvatarRoot* root = nullptr;
};

TEST_F(ColladaEffectsTest, DiffuseColourIsClampedAndGivesTheOpacity)
{
    // Red 1.2 is cut to 1 and blue -0.1 is raised to 0, while the alpha of 0.8 becomes the
    // opacity.
    Material* material = Read(DocumentText(Phong("<diffuse><color>1.2 0.5 -0.1 0.8</color></diffuse>"
                                                 "<shininess><float>20</float></shininess>")));
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetColor().x, 1.0f);
    EXPECT_FLOAT_EQ(material->GetColor().y, 0.5f);
    EXPECT_FLOAT_EQ(material->GetColor().z, 0.0f);
    EXPECT_FLOAT_EQ(material->GetOpacity(), 0.8f);
    // The expected glossiness comes from Material itself. The test thus checks that the exponent
    // 20 is passed on unchanged, not how glossiness is worked out from it.
    Material phong;
    phong.SetGlossinessFromShininess(20.0f);
    EXPECT_FLOAT_EQ(material->GetGlossiness(), phong.GetGlossiness());
}

TEST_F(ColladaEffectsTest, BlinnShininessIsAFractionOfTheFullExponent)
{
    Material* material =
        Read(DocumentText("<technique sid=\"t\"><blinn><shininess><float>0.5</float></shininess></blinn></technique>"));
    ASSERT_NE(material, nullptr);
    Material expected;
    // The blinn value is a fraction of 128, so 0.5 must act like the exponent 0.5 * 128 = 64.
    expected.SetGlossinessFromShininess(64.0f);
    EXPECT_FLOAT_EQ(material->GetGlossiness(), expected.GetGlossiness());
}

TEST_F(ColladaEffectsTest, TransparencyGivesOpacityOrConstantColourBlending)
{
    struct Case {
        const char* what;
        std::string channels;
        std::string tool;
        int mode;
        float opacity;
        vec4 blend;
    };
    const vec4 none(0, 0, 0, 0);
    // A_ONE multiplies alpha by transparency: 0.5 * 0.5 = 0.25. For a SketchUp document the
    // transparency counts the other way round, giving 0.5 * (1 - 0.2) = 0.4. RGB_ZERO reverses the
    // colour, so white is fully transparent and black opaque. A grey cannot be told by one opacity
    // alone in this mode, so it turns on constant colour blending with 0.5 * 0.5 = 0.25.
    const std::vector<Case> cases = {
        {"A_ONE",
         "<transparent opaque=\"A_ONE\"><color>0 0 0 0.5</color></transparent>"
         "<transparency><float>0.5</float></transparency>",
         "", 0, 0.25f, none},
        {"A_ONE by SketchUp",
         "<transparent opaque=\"A_ONE\"><color>0 0 0 0.5</color></transparent>"
         "<transparency><float>0.2</float></transparency>",
         "Google SketchUp 8", 0, 0.4f, none},
        {"RGB_ZERO white", "<transparent opaque=\"RGB_ZERO\"><color>1 1 1 1</color></transparent>", "", 0, 0.0f, none},
        {"RGB_ZERO black", "<transparent opaque=\"RGB_ZERO\"><color>0 0 0 1</color></transparent>", "", 0, 1.0f, none},
        {"RGB_ZERO grey",
         "<transparent opaque=\"RGB_ZERO\"><color>0.5 0.5 0.5 1</color></transparent>"
         "<transparency><float>0.5</float></transparency>",
         "", 1, 1.0f, vec4(0.25f, 0.25f, 0.25f, 0.25f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material* material = Read(DocumentText(Phong(c.channels), "", "", c.tool));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetOpaqueMode(), c.mode);
        EXPECT_NEAR(material->GetOpacity(), c.opacity, 1e-6f);
        if (c.mode == 1) {
            EXPECT_EQ(material->GetBlendFuncSrc(), kOneMinusConstantColor);
            EXPECT_NEAR(material->GetBlendColor().x, c.blend.x, 1e-6f);
            // The fourth component follows the grey level, 0.25. The alpha of the colour times the
            // transparency would give 1 * 0.5 = 0.5 instead.
            EXPECT_NEAR(material->GetBlendColor().w, c.blend.w, 1e-5f);
        } else {
            // With plain opacity the blend colour plays no part, so only the source factor is
            // checked.
            EXPECT_EQ(material->GetBlendFuncSrc(), kSrcAlpha);
        }
    }
}

TEST_F(ColladaEffectsTest, SetparamOfTheInstanceOverridesTheEffectsParameter)
{
    // The diffuse channel holds no colour of its own but refers to the parameter "col", so
    // whatever value "col" has at the end decides the colour.
    const std::string profile = "<newparam sid=\"col\"><float4>0.1 0.2 0.3 1</float4></newparam>" +
                                Phong("<diffuse><param ref=\"col\"/></diffuse>");
    Material* own = Read(DocumentText(profile));
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->GetColor().x, 0.1f);
    // The effect is the same as before and only the instance differs. The alpha of the new value
    // counts too and gives the opacity 0.6.
    Material* overridden = Read(
        DocumentText(profile, "", "", "",
                     "<instance_effect url=\"#e\"><setparam ref=\"col\"><float4>0.9 0.8 0.7 0.6</float4></setparam>"
                     "</instance_effect>"));
    ASSERT_NE(overridden, nullptr);
    EXPECT_FLOAT_EQ(overridden->GetColor().x, 0.9f);
    EXPECT_FLOAT_EQ(overridden->GetOpacity(), 0.6f);
}

TEST_F(ColladaEffectsTest, DiffuseTextureTakesTheSamplerState)
{
    // The sampler sets each wrap direction differently, so a mix-up of S and T would be noticed.
    Material* material = Read(DocumentText(
        SamplerParams("<wrap_s>CLAMP</wrap_s><wrap_t>MIRROR</wrap_t><minfilter>NONE</minfilter>"
                      "<magfilter>NONE</magfilter>") +
            Phong("<diffuse><texture texture=\"samp\" texcoord=\"uv0\"><extra><technique profile=\"MAX3D\">"
                  "<amount>0.35</amount></technique></extra></texture></diffuse>"),
        "", LocalImage()));
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetTextures().size(), 1u);
    const Texture* texture = material->GetTextures()[0];
    EXPECT_EQ(texture->GetWrapS(), 0x2900);
    EXPECT_EQ(texture->GetWrapT(), 0x8370);
    // NONE in the document still gives definite filter values, and they differ between minifying
    // and magnifying.
    EXPECT_EQ(texture->GetMinFilter(), 0x2702);
    EXPECT_EQ(texture->GetMagFilter(), 0x2601);
    EXPECT_EQ(texture->GetTexCoordSetName(), QStringLiteral("uv0"));
    // The document has no transparency channel, so the opacity comes from the amount inside the
    // texture's MAX3D extra.
    EXPECT_FLOAT_EQ(material->GetOpacity(), 0.35f);
    // The material's texture must be the very object listed in the Library, hence the search by
    // pointer.
    const auto& textures = Library::GetInstance()->GetTextures();
    EXPECT_NE(std::find(textures.begin(), textures.end(), texture), textures.end());
}

// An image named by file name only is found in the document's folder; a
// direct image link works with default sampling; other schemes, missing
// files and folders give no texture and keep the opacity.
TEST_F(ColladaEffectsTest, TextureImagesMustBeRegularFiles)
{
    const std::string diffuse = Phong("<diffuse><texture texture=\"samp\" texcoord=\"uv\"/></diffuse>"
                                      "<transparency><float>1</float></transparency>");
    struct Case {
        const char* what;
        std::string profile;
        std::string images;
        size_t textures;
        const char* line;
    };
    // The folder has a picture's name, so going by the extension would not be enough to refuse it.
    QDir(folder.path()).mkdir(QStringLiteral("dir.png"));
    // The expected line tells the failures apart: a wrong scheme, a file that gives no texture, a
    // texture name that leads to no image, and a sampler whose source names no parameter. The
    // direct link is reported as wrong data and still gives its texture.
    const std::vector<Case> cases = {
        {"beside the document", SamplerParams() + diffuse, ImageText("elsewhere/skin.png"), 1, "Create Texture \n"},
        {"direct image link", Phong("<diffuse><texture texture=\"img\" texcoord=\"uv\"/></diffuse>"), LocalImage(), 1,
         "Direct image link found. Data is incorrect but will continue to load texture\n"},
        {"web address", SamplerParams() + diffuse, ImageText("http://example.invalid/skin.png"), 0,
         "Only images with a \"file\" scheme URI are supported in this version\n"},
        {"missing file", SamplerParams() + diffuse, ImageText("gone.png"), 0, "Error: texture creation\n"},
        {"a folder", SamplerParams() + diffuse, ImageText(folder.filePath("dir.png").toStdString()), 0,
         "Error: texture creation\n"},
        {"no sampler", Phong("<diffuse><texture texture=\"nothing\" texcoord=\"uv\"/></diffuse>"), "", 0,
         "Could not locate image for texture\n"},
        {"sampler names no surface",
         "<newparam sid=\"samp\"><sampler2D><source>none</source></sampler2D></newparam>" + diffuse, LocalImage(), 0,
         "Could not locate newparam for source\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material* material = Read(DocumentText(c.profile, "", c.images));
        // A texture that fails does not cost the material, which is still made without it.
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetTextures().size(), c.textures);
        EXPECT_TRUE(Logged(c.line));
        if (c.textures == 0)
            EXPECT_FLOAT_EQ(material->GetOpacity(), 1.0f);
    }
}

TEST_F(ColladaEffectsTest, BindMaterialAssignsBySymbol)
{
    // The symbol "a" is bound twice, and the second target does not exist. That entry is only
    // logged and must not undo the first one.
    ASSERT_NE(
        Read(DocumentText(Phong(""), "<bind_material><technique_common><instance_material symbol=\"a\" target=\"#m\"/>"
                                     "<instance_material symbol=\"b\" target=\"#m2\"/>"
                                     "<instance_material symbol=\"a\" target=\"#nothing\"/>"
                                     "</technique_common></bind_material>")),
        nullptr);
    ASSERT_NE(root, nullptr);
    std::map<unsigned int, MatShape*> shapes;
    root->CollectMatShapes(shapes, false);
    // The single geometry gives one shape, whose three meshes stand in the order of the primitives
    // in the document.
    ASSERT_EQ(shapes.size(), 1u);
    MatShape* shape = shapes.begin()->second;
    ASSERT_EQ(shape->GetMatMeshCount(), 3u);
    EXPECT_EQ(shape->GetMatMeshAt(0)->GetMaterial()->GetName(), QStringLiteral("m"));
    EXPECT_EQ(shape->GetMatMeshAt(1)->GetMaterial()->GetName(), QStringLiteral("m2"));
    // The third primitive repeats the symbol "a", so one binding must serve each mesh with that
    // symbol.
    EXPECT_EQ(shape->GetMatMeshAt(2)->GetMaterial()->GetName(), QStringLiteral("m"));
    EXPECT_TRUE(Logged(" Failed to locate material\n "));
}

} // namespace
