// The material's element of the tech-pack XML: it names the files the
// export writes for the material's maps; copying them is the export's.

#include "Source/Ingredient/Material/Material.h"

#include <cmath>

#include <QXmlStreamWriter>

#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

namespace {

// Six significant digits without trailing zeros, so a whole value goes out bare: 255.0f becomes
// "255". The file names and the XML attributes both rely on this form.
QString Number(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

// The name without the text from its last "." on.
QString WithoutExtension(const QString& path)
{
    // Both searches give -1 when nothing is found, so a path without a dot comes back whole. A dot
    // inside a folder name, as in "a.b/cloth", lies before the last slash and is not taken for an
    // extension.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? path.left(dot) : path;
}

// The image's own file name goes before the texture's path; where the two differ, WriteMetaData
// treats the picture as derived.
QString ImageFileName(const Texture& texture)
{
    return texture.GetImage() != nullptr ? GetPathFileName(ToForwardSlashes(texture.GetImage()->GetFileName()))
                                         : GetPathFileName(ToForwardSlashes(texture.GetFilePath()));
}

// A map's file with its angle and size in pixels.
struct MapFile {
    QString path;
    float angle = 0.0f;
    int width = 0;
    int height = 0;
};

MapFile MapOf(const Texture& texture, const QString& path)
{
    return MapFile{path, texture.GetAngle(), texture.GetImageWidth(), texture.GetImageHeight()};
}

// Adds attributes to the element opened last, so it must run before the next element is started.
void WritePlacement(QXmlStreamWriter& writer, const MapFile& map)
{
    writer.writeAttribute(QStringLiteral("Angle"), Number(map.angle));
    writer.writeAttribute(QStringLiteral("AngleUnit"), QStringLiteral("degree"));
    writer.writeAttribute(QStringLiteral("Width"), QString::number(map.width));
    writer.writeAttribute(QStringLiteral("WidthUnit"), QStringLiteral("px"));
    writer.writeAttribute(QStringLiteral("Height"), QString::number(map.height));
    writer.writeAttribute(QStringLiteral("HeightUnit"), QStringLiteral("px"));
}

} // namespace

// Works out every path first and writes afterwards. The folder is put before the names as it
// stands, so it must bring its own trailing separator.
void Material::WriteMetaData(QXmlStreamWriter& writer, const QString& folder) const
{
    // Truncated, not rounded: 0.5 gives 127. Only a full 1.0 reaches 255, which the test for a
    // white colour below depends on.
    const float red = std::trunc(v4Color.x * 255.0f);
    const float green = std::trunc(v4Color.y * 255.0f);
    const float blue = std::trunc(v4Color.z * 255.0f);

    MapFile global;
    QString original;
    QString combined;
    if (const Texture* base = GetBaseColorTexture()) {
        const QString source = GetPathFileName(ToForwardSlashes(base->GetFilePath()));
        global = MapOf(*base, folder + ImageFileName(*base));
        original = folder + source;
        // A derived picture is written as PNG under the source's name.
        if (global.path != original)
            global.path = folder + WithoutExtension(source) + QStringLiteral(".png");
        // White leaves the texture as it is, so no combined file is named. Otherwise the colour
        // goes into the name: "cloth.jpg" with 1.0, 0.5, 0.0 becomes "cloth_R255_G127_B0.jpg", or
        // ".png" when the picture is derived.
        if (red != 255.0f || green != 255.0f || blue != 255.0f) {
            const QString extension = global.path == original ? GetFileExtension(global.path) : QStringLiteral("png");
            combined = folder + WithoutExtension(source) + QStringLiteral("_R") + Number(red) + QStringLiteral("_G") +
                       Number(green) + QStringLiteral("_B") + Number(blue) + QLatin1Char('.') + extension;
        }
    }
    MapFile normal;
    if (const Texture* texture = GetNormalTexture()) {
        normal = MapOf(*texture, folder + ImageFileName(*texture));
        // Compared after the base map's path has its final form, so that two maps never share one
        // file: "cloth.png" becomes "cloth_NRM.png".
        if (normal.path == global.path)
            normal.path = WithoutExtension(normal.path) + QStringLiteral("_NRM.") + GetFileExtension(normal.path);
    }
    MapFile specular;
    // The roughness texture supplies the SpecularMap element. Its name gets "_SPEC" unless it
    // already holds that text, in this case, anywhere.
    if (const Texture* texture = GetRoughnessTexture()) {
        const QString name = ImageFileName(*texture);
        specular = MapOf(*texture, folder + name);
        if (!name.contains(QStringLiteral("_SPEC")))
            specular.path =
                WithoutExtension(specular.path) + QStringLiteral("_SPEC.") + GetFileExtension(specular.path);
    }

    writer.writeStartElement(QStringLiteral("Material"));
    // Opacity is a whole percentage, rounded where the colours are truncated.
    writer.writeAttribute(QStringLiteral("Opacity"), Number(std::round(v4Color.w * 100.0f)));
    writer.writeEmptyElement(QStringLiteral("globalColor"));
    writer.writeAttribute(QStringLiteral("Name"), colorName);
    writer.writeAttribute(QStringLiteral("R"), Number(red));
    writer.writeAttribute(QStringLiteral("G"), Number(green));
    writer.writeAttribute(QStringLiteral("B"), Number(blue));
    writer.writeAttribute(QStringLiteral("Intensity"), QStringLiteral("1"));
    writer.writeEmptyElement(QStringLiteral("SpecularColor"));
    writer.writeAttribute(QStringLiteral("Shininess"), QString::number(static_cast<int>(GetShininess())));
    // An empty path means the material has no such texture, and the element is left out.
    if (!global.path.isEmpty()) {
        writer.writeEmptyElement(QStringLiteral("globalMap"));
        writer.writeAttribute(QStringLiteral("FilePath"), global.path);
        if (original != global.path)
            writer.writeAttribute(QStringLiteral("OrignalFilePath"), original);
        if (!combined.isEmpty())
            writer.writeAttribute(QStringLiteral("globalColorCombinedFilePath"), combined);
        WritePlacement(writer, global);
    }
    if (!normal.path.isEmpty()) {
        writer.writeEmptyElement(QStringLiteral("NormalMap"));
        writer.writeAttribute(QStringLiteral("FilePath"), normal.path);
        WritePlacement(writer, normal);
        // The strength comes from the material, not from the texture.
        writer.writeAttribute(QStringLiteral("NormalIntensityInPercentage"),
                              QString::number(iNormalIntensityInPercentage));
    }
    if (!specular.path.isEmpty()) {
        writer.writeEmptyElement(QStringLiteral("SpecularMap"));
        writer.writeAttribute(QStringLiteral("FilePath"), specular.path);
        WritePlacement(writer, specular);
    }
    // Closes "Material"; the elements inside were written as empty ones and need no end of their
    // own.
    writer.writeEndElement();
}

} // namespace Quilvane
