/*
 * Checks how a Material manages its textures: adding and removing them, switching between
 * generated and file normal maps, desaturating the base picture, and carrying this through records
 * and metadata. The tests write small PNG files, register textures for them in the shared Library
 * and hand the raw pointers to materials, which raise and lower the reference counts. The fixture
 * installs fake pixel helpers before a test and takes them out after it, then purges the textures
 * no longer referenced. Normal maps can be generated only while such helpers are installed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

using namespace Quilvane;

namespace {

// Paints one flat colour and returns the path. The check is an EXPECT because an ASSERT can't be
// used in a function that returns a value. Writing the same name again replaces the file.
QString WritePng(const QTemporaryDir& dir, const QString& name, int width = 8, int height = 4)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(qRgb(200, 100, 50));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// A texture of the Library showing the file.
Texture* LibraryTexture(const QString& path, int type)
{
    // Makes a new texture on each call, even for a path used before, so two calls give separate
    // objects with their own kind and count. The pointer is good until the Library drops the
    // texture.
    auto* texture = new Texture(path, QString(), type, QString());
    Library::GetInstance()->AppendTexture(texture);
    return texture;
}

// Stands in for the texture layer's normal-map pixel work.
class FlatNormalHelpers : public ImagePixelHelpers {
public:
    // Reports success and leaves the pixels alone: the tests look at which kind of image results,
    // not at its contents.
    bool MakeNormalMap(uint8_t*, int, int, int, float) override { return true; }
    bool ApplyNormalIntensity(uint8_t*, int, int, int, float) override { return true; }
    std::vector<uint8_t> NormalMapFromPixels(const uint8_t*, int width, int height, float) override
    {
        // Three bytes a pixel, so an 8 by 4 picture gives 96. The cast comes first so that the
        // multiplication is done in size_t.
        return std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 128);
    }
};

// Keeps the helpers as a member and installs their address, so the address has to be taken out in
// TearDown, before the fixture and the member are destroyed. Materials local to a test body are
// already gone when TearDown purges the Library.
class MaterialTextures : public ::testing::Test {
protected:
    void SetUp() override { SetImagePixelHelpers(&helpers); }
    void TearDown() override
    {
        SetImagePixelHelpers(nullptr);
        Library::GetInstance()->PurgeUnreferencedTextures();
    }

    QTemporaryDir dir;
    FlatNormalHelpers helpers;
};

TEST_F(MaterialTextures, NamedByIdAndNormalMapModeFollowsTheList)
{
    Material material;
    EXPECT_EQ(material.GetName(), QStringLiteral("Material%1").arg(material.GetID()));

    Texture* base = LibraryTexture(WritePng(dir, QStringLiteral("base.png")), 0);
    Texture* normal = LibraryTexture(WritePng(dir, QStringLiteral("bump.png")), 4);
    Texture* rough = LibraryTexture(WritePng(dir, QStringLiteral("rough.png")), 11);
    material.AddTexture(base);
    material.AddTexture(base);
    // Adding the same texture twice leaves one reference, so a single removal is enough to release
    // it.
    EXPECT_EQ(base->GetReferCount(), 1u);
    material.SetNormalTexture(normal);
    material.SetRoughnessTexture(rough);
    EXPECT_EQ(material.GetNormalMapMode(), 2);
    // The path reported is that of the texture set last, not that of the base colour.
    EXPECT_EQ(material.GetTextureFilePath(), rough->GetFilePath());
    material.SetRoughnessMapInverted(false);
    EXPECT_TRUE(material.IsGlossinessMap());

    // Without a normal map the material is back to a generated one of 0.
    material.SetNormalTexture(nullptr);
    EXPECT_EQ(material.GetNormalMapMode(), 1);
    EXPECT_EQ(material.GetNormalIntensityPercent(), 0);
    EXPECT_EQ(normal->GetReferCount(), 0u);
    // The base colour takes every map with it.
    material.RemoveTexturesByType(0);
    EXPECT_TRUE(material.GetTextureList().empty());
    EXPECT_EQ(rough->GetReferCount(), 0u);
}

TEST_F(MaterialTextures, GeneratedNormalMapFollowsTheIntensity)
{
    Material material;
    const QString path = WritePng(dir, QStringLiteral("weave.png"));
    material.SetBaseColorTexture(LibraryTexture(path, 0));
    // The intensity is still 0, so a base texture alone does not bring a normal map.
    EXPECT_EQ(material.GetNormalTexture(), nullptr);

    material.SetNormalIntensityPercent(50);
    Texture* normal = material.GetNormalTexture();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(normal->GetImage(), nullptr);
    EXPECT_EQ(normal->GetImage()->GetSourceKind(), Image::kNormalMap);
    // The generated map carries the path of the base picture; its source kind, not its path, tells
    // it from a map read from a file.
    EXPECT_EQ(normal->GetFilePath(), path);
    EXPECT_EQ(material.GetNormalMapMode(), 1);
    EXPECT_EQ(material.GetNormalIntensityPercent(), 50);

    // Kept with a new strength, removed with none.
    material.SetNormalIntensityPercent(-30);
    // The same pointer as before: a new strength changes the existing texture instead of replacing
    // it. Negative strengths are kept with their sign.
    EXPECT_EQ(material.GetNormalTexture(), normal);
    EXPECT_EQ(material.GetNormalIntensityPercent(), -30);
    material.SetNormalIntensityPercent(0);
    EXPECT_EQ(material.GetNormalTexture(), nullptr);

    // A file normal map is replaced when switching to the generated one,
    // and comes back from its remembered path.
    material.SetNormalIntensityPercent(40);
    Texture* file = LibraryTexture(WritePng(dir, QStringLiteral("file-bump.png")), 4);
    // Adding a texture of kind 4 is enough to switch from the generated map, mode 1, to the
    // file's, mode 2.
    material.AddTexture(file);
    EXPECT_EQ(material.GetNormalMapMode(), 2);
    material.SetNormalMapFromFile(false);
    EXPECT_EQ(material.GetSavedNormalMapPath(), file->GetFilePath());
    ASSERT_NE(material.GetNormalTexture(), nullptr);
    EXPECT_EQ(material.GetNormalTexture()->GetImage()->GetSourceKind(), Image::kNormalMap);
    material.SetNormalMapFromFile(true);
    EXPECT_EQ(material.GetNormalMapMode(), 2);
    ASSERT_NE(material.GetNormalTexture(), nullptr);
    // Compared by path, not by pointer, as the map that comes back need not be the same texture
    // object.
    EXPECT_EQ(material.GetNormalTexture()->GetFilePath(), file->GetFilePath());

    // Without the pixel work no normal map can be made: none is added.
    SetImagePixelHelpers(nullptr);
    // A new material, so that no normal map made earlier can be found in it.
    Material plain;
    plain.SetBaseColorTexture(LibraryTexture(WritePng(dir, QStringLiteral("plain.png")), 0));
    plain.SetNormalIntensityPercent(20);
    EXPECT_EQ(plain.GetNormalTexture(), nullptr);
}

TEST_F(MaterialTextures, DesaturationReachesTheBaseTextureWhenItArrives)
{
    Material material;
    // Both values are set while there is no base texture; the material has to remember them and
    // apply them when one is added.
    material.SetShadowIntensity(10);
    material.SetDesaturated(true);
    EXPECT_TRUE(material.IsDesaturated());

    Texture* base = LibraryTexture(WritePng(dir, QStringLiteral("base.png")), 0);
    material.AddTexture(base);
    ASSERT_NE(base->GetImage(), nullptr);
    EXPECT_EQ(base->GetImage()->GetSourceKind(), Image::kColorChanged);
    EXPECT_EQ(base->GetImage()->GetShadowIntensity(), 10);
    EXPECT_TRUE(material.HasSwatch());

    material.SetShadowGray(-5);
    // With the texture in place a changed value reaches its image at once.
    EXPECT_EQ(base->GetImage()->GetShadowGray(), -5);
    material.SetDesaturated(false);
    EXPECT_FALSE(material.IsDesaturated());
    // The shadow values were not set back, yet the image returns to its file form, so the
    // desaturation switch alone decides this.
    EXPECT_EQ(base->GetImage()->GetSourceKind(), Image::kFromFile);
}

TEST_F(MaterialTextures, RecordsRestoreDesaturationAndNormalMaps)
{
    const QString basePath = WritePng(dir, QStringLiteral("base.png"));
    const QString bumpPath = WritePng(dir, QStringLiteral("bump.png"));
    auto record = [&](float bumpMode, bool withNormal) {
        // The source is gone when the lambda returns, so what Load restores has to come from the
        // map and the picture files.
        Material source;
        source.AddTexture(LibraryTexture(basePath, 0));
        if (withNormal)
            source.AddTexture(LibraryTexture(bumpPath, 4));
        KqVariantMap map;
        source.Save(map);
        // The three keys are replaced after Save, which gives combinations such as mode 2 without
        // a normal texture that the source itself was not in.
        for (const char* key : {"fBumpMode", "iNormalIntensityInPercentage", "fDesaturated"})
            KqVariantMapRemove(map, key);
        KqVariantMapInsert(map, "fBumpMode", KqVariantFromFloat(bumpMode));
        KqVariantMapInsert(map, "iNormalIntensityInPercentage", KqVariantFromInt(30));
        KqVariantMapInsert(map, "fDesaturated", KqVariantFromFloat(1.0f));
        return map;
    };

    Material generated;
    generated.Load(record(1.0f, false), dir.path(), 0);
    EXPECT_TRUE(generated.IsDesaturated());
    EXPECT_EQ(generated.GetBaseColorTexture()->GetImage()->GetSourceKind(), Image::kColorChanged);
    // Mode 1 with intensity 30 and no stored normal texture: Load makes the map from the base
    // picture.
    ASSERT_NE(generated.GetNormalTexture(), nullptr);
    EXPECT_EQ(generated.GetNormalTexture()->GetImage()->GetSourceKind(), Image::kNormalMap);
    EXPECT_EQ(generated.GetNormalIntensityPercent(), 30);

    Material fromFile;
    fromFile.Load(record(2.0f, true), dir.path(), 0);
    EXPECT_EQ(fromFile.GetNormalMapMode(), 2);
    EXPECT_EQ(fromFile.GetSavedNormalMapPath(), fromFile.GetNormalTexture()->GetFilePath());
    // For a map from a file, the stored 30 is handed on to the image of that map.
    EXPECT_EQ(fromFile.GetNormalTexture()->GetImage()->GetNormalIntensity(), 30);

    Material noFile;
    noFile.Load(record(2.0f, false), dir.path(), 0);
    // Mode 2 needs a normal texture; this record has none, so the mode falls back to 1.
    EXPECT_EQ(noFile.GetNormalMapMode(), 1);
}

QString MetaDataOf(const Material& material, const QString& folder)
{
    // The writer appends straight to the string and no document start is written, so the result is
    // the bare element.
    QString text;
    QXmlStreamWriter writer(&text);
    material.WriteMetaData(writer, folder);
    return text;
}

TEST_F(MaterialTextures, TechPackElementNamesTheMapFiles)
{
    Material white;
    // The shininess is cut to a whole number: a new material's 28.76 is written as 28. Opacity is
    // a percentage, and colour parts run to 255.
    EXPECT_EQ(MetaDataOf(white, QStringLiteral("F/")).toStdString(),
              std::string("<Material Opacity=\"100\"><globalColor Name=\"(None)\" R=\"255\" G=\"255\" B=\"255\" "
                          "Intensity=\"1\"/><SpecularColor Shininess=\"28\"/></Material>"));

    Material material;
    material.SetColorRGB(0.5f, 1.0f, 1.0f);
    const QString basePath = WritePng(dir, QStringLiteral("weave.png"), 8, 4);
    material.AddTexture(LibraryTexture(basePath, 0));
    material.AppendTexture(LibraryTexture(basePath, 4));
    material.AppendTexture(LibraryTexture(WritePng(dir, QStringLiteral("gloss.png")), 11));
    // The folder is put before the file name as it is, so it has to bring its own slash.
    const QString text = MetaDataOf(material, QStringLiteral("F/"));
    // The combined name holds the colour in whole parts of 255: 0.5 * 255 = 127.5 is cut to 127,
    // not rounded to 128. Width and height are those of the 8 by 4 picture.
    EXPECT_TRUE(text.contains(QStringLiteral("<globalMap FilePath=\"F/weave.png\" "
                                             "globalColorCombinedFilePath=\"F/weave_R127_G255_B255.png\" "
                                             "Angle=\"0\" AngleUnit=\"degree\" Width=\"8\" WidthUnit=\"px\" "
                                             "Height=\"4\" HeightUnit=\"px\"/>")))
        << text.toStdString();
    // The base and the normal texture share weave.png; the _NRM ending keeps their exported names
    // apart, as _SPEC does for kind 11.
    EXPECT_TRUE(text.contains(QStringLiteral("<NormalMap FilePath=\"F/weave_NRM.png\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("NormalIntensityInPercentage=\"0\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<SpecularMap FilePath=\"F/gloss_SPEC.png\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("OrignalFilePath")));
}

TEST_F(MaterialTextures, EqualityComparesTexturesPlaceByPlace)
{
    Material a;
    Material b;
    EXPECT_TRUE(a == b);
    a.AppendTexture(LibraryTexture(WritePng(dir, QStringLiteral("one.png")), 0));
    EXPECT_TRUE(a != b);
    // A second texture object for the same path: equality looks at what the textures hold, not at
    // their addresses.
    b.AppendTexture(LibraryTexture(WritePng(dir, QStringLiteral("one.png")), 0));
    EXPECT_TRUE(a == b);
    // The path is unchanged, so the kind alone makes the two materials differ.
    b.GetTextureList().front()->SetTextureType(6);
    EXPECT_FALSE(a == b);
}

} // namespace
