/*
 * Checks how a Material turns presets, records and streams into its values, and how it writes
 * itself out as an MTL block. Most tests set values through the setters and read the getters back;
 * the record tests send a material through a KqVariantMap with Save and Load, and the last test
 * reads text and byte streams from a temporary FILE. That last test also registers a texture in
 * the shared Library and follows its reference count, which has to be back at 0 before the purge
 * at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include <QBuffer>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

using namespace Quilvane;

namespace {

// Writes into a QBuffer that owns its bytes, so no file is needed, and reads them back as UTF-8.
// Without a second argument the defaults of MtlExportOptions apply.
QString MtlOf(const Material& material, const MtlExportOptions& options = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    material.WriteMtl(buffer, options);
    return QString::fromUtf8(buffer.data());
}

TEST(Material, DefaultsAndTypePresets)
{
    Material material;
    EXPECT_FLOAT_EQ(material.GetGlossiness(), 0.5f);
    EXPECT_FLOAT_EQ(material.GetReflectionIntensity(), 0.15f);
    EXPECT_FLOAT_EQ(material.GetIOR(), 1.5f);
    EXPECT_TRUE(material.UsesMetalnessRoughnessPBR());
    EXPECT_EQ(material.GetNormalMapMode(), 1);
    EXPECT_EQ(material.GetColorName(), QStringLiteral("(None)"));
    EXPECT_EQ(material.GetBlendFuncSrc(), 770u);
    EXPECT_EQ(material.GetBlendFuncDst(), 771u);

    // Choosing a type overwrites shading values with that type's presets, so a value set by hand
    // has to come after this call.
    material.SetMaterialType(5);
    EXPECT_FLOAT_EQ(material.GetGlossiness(), 0.65f);
    EXPECT_FALSE(material.UsesMetalnessRoughnessPBR());
    // List positions and type numbers are two different orders: type 5 sits at position 2, while
    // type 2 sits at position 6. One can't be passed where the other is expected.
    EXPECT_EQ(material.GetMaterialTypeUIIndex(), 2);
    // Above 7: Glass presets, while the list shows the last position.
    material.SetMaterialType(9);
    EXPECT_FLOAT_EQ(material.GetOpacity(), 0.2f);
    EXPECT_FLOAT_EQ(material.GetGlossiness(), 0.95f);
    EXPECT_EQ(material.GetMaterialTypeUIIndex(), 7);
    // The type was 9 before, so the 3 shows that a position past the last one, 7, is turned into a
    // real type instead of being ignored.
    material.SetMaterialTypeByUIIndex(9);
    EXPECT_EQ(material.GetMaterialType(), 3);
    material.SetMaterialTypeByUIIndex(6);
    EXPECT_EQ(material.GetMaterialType(), 2);
    EXPECT_FLOAT_EQ(material.GetMetalness(), 1.0f);
    EXPECT_EQ(Material::GetMaterialTypeNames().at(material.GetMaterialTypeUIIndex()), QStringLiteral("Metal"));
}

TEST(Material, ShininessAndGlossinessInvertEachOther)
{
    Material material;
    material.SetGlossiness(0.65f);
    const float shininess = material.GetShininess();
    // For 0.65 the exponent is 0.65 * 10 / 1.3 + 1 = 6, so the shininess is 64, and setting 64 has
    // to lead back to 0.65.
    EXPECT_NEAR(shininess, std::pow(2.0f, 0.65f * 10.0f / 1.3f + 1.0f), 1e-3f);
    material.SetGlossinessFromShininess(shininess);
    EXPECT_NEAR(material.GetGlossiness(), 0.65f, 1e-5f);
    // Shininess stops at 128, the seventh power of 2, which the same formula ties to a glossiness
    // of 0.78. At the other end 2 is the first power and gives 0.
    material.SetGlossinessFromShininess(500.0f);
    EXPECT_FLOAT_EQ(material.GetShininess(), 128.0f);
    material.SetGlossinessFromShininess(2.0f);
    EXPECT_FLOAT_EQ(material.GetGlossiness(), 0.0f);
    material.SetGlossinessFromShininessOrRoughness(1.0f, false);
    EXPECT_FLOAT_EQ(material.GetGlossiness(), 0.0f);
}

TEST(Material, OpaqueModesDecideBlendingAndVisibility)
{
    Material material;
    EXPECT_FALSE(material.IsTransparent());
    // The two calls with mode 2 differ in the fourth component alone: 1 makes the material
    // transparent and fully so, 0 makes it neither.
    material.SetOpaqueMode(2, 770, 771, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(material.IsTransparent());
    EXPECT_TRUE(material.IsFullyTransparent());
    material.SetOpaqueMode(2, 770, 771, vec4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(material.IsFullyTransparent());
    EXPECT_FALSE(material.IsTransparent());
    material.SetOpaqueMode(1, 770, 771, vec4(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(material.IsTransparent());
    EXPECT_FALSE(material.IsFullyTransparent());
}

TEST(MaterialRecord, SaveAndLoadKeepEveryValue)
{
    Material source;
    source.SetColorName(QStringLiteral("Navy"));
    source.SetColor(vec4(0.1f, 0.2f, 0.6f, 0.8f));
    source.SetMaterialType(4);
    // Set after the type, since a type's presets can include the metalness, as type 2 shows by
    // setting it to 1.
    source.SetMetalness(0.3f);
    source.SetOpaqueMode(3, 1, 0, vec4(0.2f, 0.3f, 0.4f, 1.0f));
    source.SetNormalIntensityValue(40);
    source.SetShadowIntensityValue(-5);
    source.SetShadowGrayValue(7);
    KqVariantMap map;
    source.Save(map);

    Material read;
    read.Load(map, QString(), 0);
    EXPECT_TRUE(read.IsEqual(source));
    // Read one by one, so that the test does not depend on IsEqual comparing these values.
    EXPECT_EQ(read.GetColorName(), QStringLiteral("Navy"));
    EXPECT_EQ(read.GetShadowIntensity(), -5);
    EXPECT_EQ(read.GetShadowGray(), 7);
    EXPECT_EQ(read.GetNormalIntensityPercent(), 40);
    EXPECT_EQ(read.GetRoughnessUIType(), 0);
}

TEST(MaterialRecord, AbsentKeysFallBack)
{
    Material source;
    source.SetMaterialType(1);
    KqVariantMap map;
    source.Save(map);
    // Keys are removed before a new value is inserted, so the map holds one value for a key
    // however the insert treats an existing one.
    KqVariantMapRemove(map, "fReflectionIntensity");
    KqVariantMapRemove(map, "bUseMetalnessRoughnessPBR");
    KqVariantMapRemove(map, "iMaterialType");
    KqVariantMapInsert(map, "iMaterialType", KqVariantFromInt(5));
    // fBumpMode 2 without a normal texture gives mode 1.
    KqVariantMapRemove(map, "fBumpMode");
    KqVariantMapInsert(map, "fBumpMode", KqVariantFromFloat(2.0f));
    // An opaque mode outside the four is refused.
    KqVariantMapRemove(map, "enOpaqueMode");
    KqVariantMapInsert(map, "enOpaqueMode", KqVariantFromInt(9));

    Material read;
    read.Load(map, QString(), 0);
    EXPECT_EQ(read.GetMaterialType(), 5);
    // The absent intensity comes out as 0.75, not as the 0.15 a new material starts with.
    EXPECT_FLOAT_EQ(read.GetReflectionIntensity(), 0.75f);
    // The presets of type 5 are applied, then the flag's absence turns the
    // metalness/roughness shading on.
    EXPECT_TRUE(read.UsesMetalnessRoughnessPBR());
    EXPECT_EQ(read.GetNormalMapMode(), 1);
    EXPECT_EQ(read.GetOpaqueMode(), 0);
    EXPECT_FALSE(read.IsTransparent());
}

TEST(MaterialMtl, BlockLinesAndOptions)
{
    Material material;
    material.SetName(QStringLiteral("Cotton"));
    material.SetColor(vec4(1.0f, 0.5f, 0.0f, 0.5f));
    // Ka is Kd times 0.257132, and Ks is half the default reflection intensity of 0.15. Ns is the
    // shininess for glossiness 0.5: 2 to the power 0.5 * 10 / 1.3 + 1, about 28.76. The last line
    // carries the colour's fourth component.
    EXPECT_EQ(MtlOf(material).toStdString(), std::string("newmtl Cotton\n"
                                                         "Ka 0.257132 0.128566 0.000000\n"
                                                         "Kd 1.000000 0.500000 0.000000\n"
                                                         "Ks 0.075000 0.075000 0.075000\n"
                                                         "Ns 28.763239\n"
                                                         "illum 2\n"
                                                         "d 0.500000\n"));
    material.SetOpaqueMode(1, 770, 771, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    MtlExportOptions options;
    options.excludeAmbient = true;
    const QString block = MtlOf(material, options);
    EXPECT_FALSE(block.contains(QStringLiteral("Ka ")));
    // The line end in front matters: "d " alone would also be found inside the "Kd " line.
    EXPECT_FALSE(block.contains(QStringLiteral("\nd ")));
}

TEST(MaterialMtl, NamesCannotInjectLines)
{
    Material material;
    material.SetName(QStringLiteral("Evil\nmap_Kd /etc/passwd\tx\r"));
    const QString block = MtlOf(material);
    // The line end, space, tab and carriage return each become one underscore, while the slashes
    // stay.
    EXPECT_TRUE(block.startsWith(QStringLiteral("newmtl Evil_map_Kd_/etc/passwd_x_\nKa ")));
    // Seven line ends are the seven lines of a normal block, from newmtl to d, so the name has
    // added none.
    EXPECT_EQ(block.count(QLatin1Char('\n')), 7);
}

} // namespace

namespace {

// A stream holding the text; closed with the pointer.
std::unique_ptr<FILE, int (*)(FILE*)> StreamOf(const char* text)
{
    // A tmpfile is deleted by the system when it is closed, so the deleter is all the cleanup
    // needed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
    std::fputs(text, file.get());
    // Without this the reader would start at the end of the text; C also requires a repositioning
    // between writing to a stream and reading from it.
    std::rewind(file.get());
    return file;
}

// A text record of version 45: diffuse (0.2, 0.4, 0.6, 0.5), shininess 2,
// opaque mode 0, no textures.
constexpr const char* kTextRecord =
    "Material: 0 0 0 1 0 0 0 1 0.2 0.4 0.6 0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 0 770 771 0 0 0 1 0\n"
    "TextureCount: 0\n";

} // namespace

TEST(Material, NamedConstructors)
{
    Library* library = Library::GetInstance();
    auto* texture = new Texture(QStringLiteral("overlay.png"), kTextureOpacity);
    // The Library's list does not count as a reference: the count of 1 checked below comes from
    // the material.
    library->AppendTexture(texture);
    std::unique_ptr<Material> withTexture(Material::MaterialFromTexture(texture));
    ASSERT_EQ(withTexture->GetTextures().size(), 1u);
    EXPECT_EQ(texture->GetReferCount(), 1u);
    // The kind is the texture's own: no kind handling.
    EXPECT_EQ(withTexture->GetTextures()[0]->GetTextureType(), kTextureOpacity);
    EXPECT_EQ(withTexture->GetName(), QStringLiteral("Material%1").arg(withTexture->GetID()));
    std::unique_ptr<Material> plain(Material::MaterialFromTexture(nullptr));
    EXPECT_TRUE(plain->GetTextures().empty());

    auto file = StreamOf(kTextRecord);
    std::unique_ptr<Material> read(Material::MaterialFromLegacyFile(file.get(), QString(), 45));
    ASSERT_NE(read, nullptr);
    // The diffuse colour is scaled by 1.2248803 on reading, so 0.6 becomes about 0.735, while the
    // opacity stays at the 0.5 of the record.
    EXPECT_NEAR(read->GetColor().z, 0.6f * 1.2248803f, 1e-5f);
    EXPECT_FLOAT_EQ(read->GetOpacity(), 0.5f);
    auto shortFile = StreamOf("Material: 0 0 0 1\n");
    EXPECT_EQ(Material::MaterialFromLegacyFile(shortFile.get(), QString(), 45), nullptr);

    // A record that ends early, read into a used material, leaves it as it
    // was: its values and the textures it holds.
    withTexture->SetMaterialType(7);
    auto cut = StreamOf("Material: 0 0 0 1\n");
    EXPECT_FALSE(withTexture->LoadFromLegacyFile(cut.get(), QString(), 45));
    // The byte form of version 260, cut inside its colour block.
    auto cutBytes = StreamOf("0123456789012345678901234567890123456789");
    // The version chooses the form: 45 is read as text, 260 as bytes. These 40 bytes end before
    // the colour block does.
    EXPECT_FALSE(withTexture->LoadFromLegacyFile(cutBytes.get(), QString(), 260));
    EXPECT_EQ(withTexture->GetMaterialType(), 7);
    ASSERT_EQ(withTexture->GetTextures().size(), 1u);
    EXPECT_EQ(texture->GetReferCount(), 1u);

    // Reading into a used material starts from the defaults and gives back
    // the counts of the textures it held.
    auto again = StreamOf(kTextRecord);
    ASSERT_TRUE(withTexture->LoadFromLegacyFile(again.get(), QString(), 45));
    EXPECT_TRUE(withTexture->GetTextures().empty());
    EXPECT_EQ(texture->GetReferCount(), 0u);
    EXPECT_EQ(withTexture->GetMaterialType(), 0);
    EXPECT_FLOAT_EQ(withTexture->GetReflectionIntensity(), 0.15f);
    EXPECT_FLOAT_EQ(withTexture->GetOpacity(), 0.5f);
    // Comes last because the purge is for textures with a count of 0, which this one now has; the
    // pointer must not be used afterwards.
    library->PurgeUnreferencedTextures();
}
