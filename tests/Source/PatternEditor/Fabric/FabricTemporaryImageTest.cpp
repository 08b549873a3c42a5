/*
 * Checks the temporary picture that a Fabric can show on its base texture, the XML written for its
 * faces, and its physical property copy and own-face flags. The picture tests put Begin and End
 * around a material set up in different ways, then compare picture pointers, reference counts and
 * the normal map mode. Textures and pictures sit in the Library's lists, and the counts tell who
 * uses them. The XML tests read the output back with a stream reader, which also proves it well
 * formed.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

using namespace Quilvane;

namespace {

// A library-held texture of the kind on the material, showing a library-held
// picture of the file.
Texture* AddPicturedTexture(FaceMaterial& material, int kind, const QString& file)
{
    auto* image = new Image(file);
    Library::GetInstance()->GetImages().push_back(image);
    auto* texture = new Texture(file, kind);
    // EndTemporaryImageWithSize is later expected to report exactly this size.
    texture->SetSize(vec2(120.0f, 80.0f));
    texture->SetImage(image);
    Library::GetInstance()->AppendTexture(texture);
    material.AddTexture(texture);
    return texture;
}

// The picture is on no texture yet, so its reference count shows just what the temporary display
// adds: 1 while shown, 0 after the end.
Image* AddImage(const QString& file)
{
    auto* image = new Image(file);
    Library::GetInstance()->GetImages().push_back(image);
    return image;
}

// (element name, attribute value) of every element with the attribute.
std::vector<std::pair<QString, QString>> Elements(const QByteArray& xml, const QString& attribute)
{
    std::vector<std::pair<QString, QString>> out;
    QXmlStreamReader reader(xml);
    // On malformed input atEnd() turns true as well, so the loop cannot hang, and the check after
    // it reports the error.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.attributes().hasAttribute(attribute))
            out.emplace_back(reader.name().toString(), reader.attributes().value(attribute).toString());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}

} // namespace

// The temporary picture hides the texture's own picture; the end puts the
// picture back, and a separate normal map comes back as a separate map.
TEST(FabricTemporaryImage, EndPutsTheOwnPictureAndNormalMapBack)
{
    Fabric fabric;
    FaceMaterial& front = *fabric.GetFaceMaterialRaw(kFaceFront);
    Texture* base = AddPicturedTexture(front, kTextureBaseColor, QStringLiteral("weave.png"));
    // The normal map has a picture of its own, different from the base picture. That is what
    // brings it back as a separate map at the end.
    Texture* normal = AddPicturedTexture(front, kTextureNormalMap, QStringLiteral("weave_normal.png"));
    Image* own = base->GetImage();
    Image* frame = AddImage(QStringLiteral("frame.png"));
    // Read before Begin, so the checks at the end show that a full round trip neither leaks nor
    // drops a reference.
    const unsigned int ownCount = own->GetReferCount();
    const unsigned int normalCount = normal->GetReferCount();

    fabric.EndTemporaryImage(); // nothing shown yet: nothing happens
    EXPECT_EQ(base->GetImage(), own);

    fabric.BeginTemporaryImage(frame);
    EXPECT_TRUE(fabric.IsShowingTemporaryImage());
    EXPECT_EQ(base->GetImage(), frame);
    EXPECT_EQ(frame->GetReferCount(), 1u);

    vec2 size;
    fabric.EndTemporaryImageWithSize(size);
    // Begin put another picture on the texture, yet the size reported is still the 120 by 80 given
    // by the helper.
    EXPECT_EQ(size.x, 120.0f);
    EXPECT_EQ(size.y, 80.0f);
    EXPECT_FALSE(fabric.IsShowingTemporaryImage());
    EXPECT_EQ(base->GetImage(), own);
    EXPECT_EQ(frame->GetReferCount(), 0u);
    EXPECT_EQ(own->GetReferCount(), ownCount);
    // Mode 2 goes with a separate normal map texture; the next test ends in mode 1, where the map
    // is made from the base picture.
    EXPECT_EQ(front.GetNormalMapMode(), 2);
    EXPECT_EQ(front.GetNormalMapTexture(), normal);
    EXPECT_EQ(normal->GetReferCount(), normalCount);
}

// A normal map made from the base picture is made again from it.
TEST(FabricTemporaryImage, NormalMapOfTheBasePictureIsMadeAgain)
{
    Fabric fabric;
    FaceMaterial& front = *fabric.GetFaceMaterialRaw(kFaceFront);
    Texture* base = AddPicturedTexture(front, kTextureBaseColor, QStringLiteral("weave.png"));
    auto* normal = new Texture(QStringLiteral("weave.png"), kTextureNormalMap);
    // Both textures share one Image, unlike in the test before, so there is no separate normal map
    // picture to bring back.
    normal->SetImage(base->GetImage());
    Library::GetInstance()->AppendTexture(normal);
    front.AddTexture(normal);
    // Starting from mode 2 makes the 1 expected at the end a real change and not a value left from
    // the start.
    front.SetNormalMapMode(2);

    fabric.BeginTemporaryImage(AddImage(QStringLiteral("frame.png")));
    fabric.EndTemporaryImage();
    EXPECT_EQ(front.GetNormalMapMode(), 1);
    EXPECT_EQ(normal->GetReferCount(), 1u) << "only the material holds it now";
}

// A texture without a picture of its own keeps no texture at the end.
TEST(FabricTemporaryImage, ATextureWithoutItsOwnPictureIsRemoved)
{
    Fabric fabric;
    FaceMaterial& front = *fabric.GetFaceMaterialRaw(kFaceFront);
    // The texture has a file name but no Image, so the end has nothing to put back and takes the
    // texture off the material.
    auto* base = new Texture(QStringLiteral("weave.png"), kTextureBaseColor);
    Library::GetInstance()->AppendTexture(base);
    front.AddTexture(base);
    fabric.BeginTemporaryImage(AddImage(QStringLiteral("frame.png")));
    fabric.EndTemporaryImage();
    EXPECT_TRUE(front.GetTextures().empty());
    EXPECT_FALSE(fabric.IsShowingTemporaryImage());

    // Without a base texture there is nothing to show a picture on.
    Fabric plain;
    plain.BeginTemporaryImage(AddImage(QStringLiteral("frame.png")));
    EXPECT_FALSE(plain.IsShowingTemporaryImage());
}

// The tech-pack block writes every face, a face without its own material
// with the front's values.
TEST(FabricMaterialXml, EveryFaceIsWrittenWithTheFrontFallback)
{
    Fabric fabric;
    fabric.GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));
    QByteArray xml;
    {
        // The inner block destroys the writer before the array is read.
        QXmlStreamWriter writer(&xml);
        fabric.WriteMaterialXml(writer, QStringLiteral("textures"));
    }
    const std::vector<std::pair<QString, QString>> faces = Elements(xml, QStringLiteral("Face"));
    ASSERT_EQ(faces.size(), 3u);
    // The letter case is part of the check: Front is mixed, BACK and SIDE are capitals.
    EXPECT_EQ(faces[0].second, "Front");
    EXPECT_EQ(faces[1].second, "BACK");
    EXPECT_EQ(faces[2].second, "SIDE");
    // One red material gives three red entries, because back and side have none of their own and
    // repeat the front.
    EXPECT_EQ(xml.count("<Color>#ff0000</Color>"), 3);
    EXPECT_TRUE(xml.startsWith("<Material2DList>"));

    FaceMaterial* back = fabric.SetFaceOwnMaterial(true, kFaceBack);
    ASSERT_NE(back, nullptr);
    back->SetColor(vec4(0.0f, 0.0f, 1.0f, 1.0f));
    QByteArray rowXml;
    {
        QXmlStreamWriter writer(&rowXml);
        // The enclosing element gives the fragment a single root. Rows standing side by side
        // without one would make the reader in Elements report an error.
        writer.writeStartElement(QStringLiteral("Stitch"));
        fabric.GetCurrentColorwayInfo()->GetMaterial2D()->WriteXml(writer, QString());
        writer.writeEndElement();
    }
    const std::vector<std::pair<QString, QString>> rows = Elements(rowXml, QStringLiteral("Index"));
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].first, "Material2D");
        EXPECT_EQ(rows[i].second, QString::number(i));
    }
    // Front and side still give the red, now twice, while the back writes its own blue once.
    EXPECT_EQ(rowXml.count("<Color>#ff0000</Color>"), 2);
    EXPECT_EQ(rowXml.count("<Color>#0000ff</Color>"), 1);
}

TEST(Fabric, PhysicalPropertyCopyAndOwnFaceFlags)
{
    Fabric fabric;
    fabric.SetStretchWeft(321.0f);
    const PatternPhysicalProperty copy = fabric.CopyPhysicalProperty();
    // SetStretchWeft writes to fSuK, so the two names stand for the same value in this test.
    EXPECT_EQ(copy.fSuK, 321.0f);
    fabric.SetStretchWeft(5.0f);
    EXPECT_EQ(copy.fSuK, 321.0f) << "a copy, not a view";
    EXPECT_FALSE(fabric.HasBackFaceMaterial());
    EXPECT_FALSE(fabric.HasFace(kFaceBack));
    fabric.SetFaceOwnMaterial(true, kFaceBack);
    EXPECT_TRUE(fabric.HasBackFaceMaterial());
    // Giving the back its own material must leave the flag of the side untouched.
    EXPECT_FALSE(fabric.HasSideFaceMaterial());

    // The defaults leave the physical property alone.
    fabric.SetFabricType(QStringLiteral("Knit"));
    fabric.ResetToDefaults();
    EXPECT_EQ(fabric.GetFabricType(), "None");
    // 5 is the value set after the copy was taken; the reset puts the type back to None but keeps
    // this.
    EXPECT_EQ(fabric.GetStretchWeft(), 5.0f);
    // The reset also gives the name a new fabric starts with, made from the ID: Fabric7 for ID 7.
    EXPECT_EQ(fabric.GetFabricName(), QStringLiteral("Fabric%1").arg(fabric.GetID()));
}
