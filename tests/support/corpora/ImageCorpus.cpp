// Raster pictures read as texture images, and material records: the
// pictures written by Qt's writers and by the image code's own writer, the
// records by the material's save.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/ByteLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kImage = QStringLiteral("Image");
const QString kMaterial = QStringLiteral("MaterialRecord");
const QString kMaterialText = QStringLiteral("MaterialText");

// A picture whose pixel (x, y) is (40 x, 60 y, 90), with alpha 128 in the
// formats that have one.
QImage Gradient(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(40 * x, 60 * y, 90, 128));
    }
    return picture.convertToFormat(format);
}

QByteArray PngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A copy tinted red only, written by the image code.
QByteArray TintedCopy()
{
    return WrittenBy(QStringLiteral("tinted.png"), [](const QString& path) {
        const QString source = path + QStringLiteral(".source.png");
        if (!Gradient(6, 3, QImage::Format_RGB888).save(source, "PNG"))
            return false;
        Image image;
        const bool written = image.Load(source) && image.SaveDiffuseCombinedImage(path, 1.0f, 0.0f, 0.0f);
        QFile::remove(source);
        return written;
    });
}

// The nine bytes of an icon file's header and the start of its directory:
// the directory entry and the bitmap header it points to lie past the end.
QByteArray CutIconHeader()
{
    return ByteLayout().U16(0).U16(1).U16(1).Zeros(3).ToByteArray();
}

// A bitmap file whose header states 16384 x 11000 pixels of 24 bits (more
// than an image may decode to), followed by six bytes of pixels.
QByteArray OversizedBitmap()
{
    ByteLayout layout;
    layout.Raw("BM").U32(60).U16(0).U16(0).U32(54);
    layout.U32(40).I32(16384).I32(11000).U16(1).U16(24).U32(0).U32(0).I32(2835).I32(2835).U32(0).U32(0);
    return layout.Zeros(6).ToByteArray();
}

// An uncompressed PCX of four one-bit planes that states 1600 x 2800
// pixels and ends after its header: its rows would be read past the end of
// the file.
QByteArray CutPlanarPcx()
{
    ByteLayout layout;
    layout.U8(0x0A).U8(0).U8(0).U8(1).U16(0).U16(0).U16(1599).U16(2799).U16(72).U16(72).Zeros(48);
    layout.U8(0).U8(4).U16(1028).U16(1).Zeros(58);
    return layout.U8(0xFF).ToByteArray();
}

// A whole run-length PCX of 2 x 2 pixels in three 8-bit planes, each row red
// then blue, or one whose header states rows of 16384 bytes a plane.
QByteArray RunLengthPcx(uint16_t rowBytes)
{
    ByteLayout layout;
    layout.U8(0x0A).U8(5).U8(1).U8(8).U16(0).U16(0).U16(1).U16(1).U16(72).U16(72).Zeros(48);
    layout.U8(0).U8(3).U16(rowBytes).U16(1).Zeros(58);
    // Bytes below 0xC0 stand for themselves: red 0xB0 0x00, green 0 0, blue 0 0xB0.
    for (int row = 0; row < 2; ++row)
        layout.U8(0xB0).U8(0).U8(0).U8(0).U8(0).U8(0xB0);
    return layout.ToByteArray();
}

// A run-length grey TGA of one run of four pixels, stating 2 x 2 pixels or
// 4096 x 4096, which the run cannot fill.
QByteArray RunLengthTga(uint16_t side)
{
    ByteLayout layout;
    layout.U8(0).U8(0).U8(11).Zeros(5).U16(0).U16(0).U16(side).U16(side).U8(8).U8(0);
    return layout.U8(0x83).U8(0x80).ToByteArray();
}

// A binary PPM stating 2 x 2 pixels with its twelve bytes, or stating
// 2255 x 2255 with the same bytes.
QByteArray BinaryPpm(int side)
{
    QByteArray bytes = "P6\n" + QByteArray::number(side) + ' ' + QByteArray::number(side) + "\n255\n";
    for (int pixel = 0; pixel < 4; ++pixel)
        bytes += QByteArray("\x10\x20\x30", 3);
    return bytes;
}

// A GIF of a 2 x 1 logical screen and a two-colour palette (red, blue)
// whose one frame is 2 x 1 pixels ("red, blue"), or states 40000 x 40000
// pixels while the data holds the same two.
QByteArray PaletteGif(uint16_t frameWidth, uint16_t frameHeight)
{
    ByteLayout layout;
    layout.Raw("GIF89a").U16(2).U16(1).U8(0x80).U8(0).U8(0);
    layout.U8(255).U8(0).U8(0).U8(0).U8(0).U8(255);
    layout.Raw(",").U16(0).U16(0).U16(frameWidth).U16(frameHeight).U8(0);
    // Minimum code size 2; the codes clear, 0, 1, end in 3-bit codes.
    return layout.U8(2).U8(2).U8(0x44).U8(0x0A).U8(0).Raw(";").ToByteArray();
}

KqVariantMap SavedMaterial()
{
    Material material;
    material.SetColorName(QStringLiteral("Navy"));
    material.SetColor(vec4(0.1f, 0.2f, 0.6f, 0.8f));
    material.SetMaterialType(4);
    material.SetOpaqueMode(3, 1, 0, vec4(0.2f, 0.3f, 0.4f, 1.0f));
    material.SetNormalIntensityValue(40);
    KqVariantMap map;
    material.Save(map);
    return map;
}

void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// A record as written before the record version: the colour only as the
// ambient and diffuse colours, no base colour, no reflection intensity.
KqVariantMap VersionZeroMaterial()
{
    KqVariantMap map = SavedMaterial();
    for (const char* key : {"iVersion", "mapBaseColor", "v3BaseColor", "fReflectionIntensity",
                            "bUseMetalnessRoughnessPBR", "iRoughnessUIType"})
        KqVariantMapRemove(map, key);
    KqVariantMapRemove(map, "mapAmbientColor");
    KqVariantMapRemove(map, "mapDiffuseColor");
    Replace(map, "v4Ambient", KqVariantFromVec4(vec4(0.2f, 0.1f, 0.0f, 1.0f)));
    Replace(map, "v4Diffuse", KqVariantFromVec4(vec4(0.5f, 0.4f, 0.3f, 0.9f)));
    Replace(map, "iMaterialType", KqVariantFromInt(1));
    return map;
}

// Keys of other kinds, an opaque mode out of range and non-finite numbers.
KqVariantMap DamagedMaterial()
{
    KqVariantMap map = SavedMaterial();
    Replace(map, "fGlossiness", KqVariantFromInt(3));
    Replace(map, "fShininess", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    Replace(map, "enOpaqueMode", KqVariantFromInt(17));
    Replace(map, "v4BlendColor", KqVariantFromFloat(1.0f));
    Replace(map, "fIOR", KqVariantFromFloat(std::numeric_limits<float>::infinity()));
    Replace(map, "listTexture", KqVariantFromInt(4));
    return map;
}

} // namespace

std::vector<CorpusFile> ImageCorpus()
{
    return {
        {kImage, QStringLiteral("rgb-6x3.png"), [] { return PngBytes(Gradient(6, 3, QImage::Format_RGB888)); }},
        {kImage, QStringLiteral("alpha-4x4.png"), [] { return PngBytes(Gradient(4, 4, QImage::Format_ARGB32)); }},
        {kImage, QStringLiteral("palette-5x2.png"), [] { return PngBytes(Gradient(5, 2, QImage::Format_Indexed8)); }},
        {kImage, QStringLiteral("tinted-6x3.png"), TintedCopy},
        {kImage, QStringLiteral("truncated.png"),
         [] {
             const QByteArray whole = PngBytes(Gradient(6, 3, QImage::Format_RGB888));
             return whole.left(whole.size() / 2);
         }},
        {kImage, QStringLiteral("not-an-image.png"), [] { return QByteArray("this is text, not a picture\n"); }},
        {kImage, QStringLiteral("cut-icon-header.ico"), CutIconHeader},
        {kImage, QStringLiteral("oversized-16384x11000.bmp"), OversizedBitmap},
        {kImage, QStringLiteral("cut-planar-1600x2800.pcx"), CutPlanarPcx},
        {kImage, QStringLiteral("run-length-2x2.pcx"), [] { return RunLengthPcx(2); }},
        {kImage, QStringLiteral("wide-rows-2x2.pcx"), [] { return RunLengthPcx(16384); }},
        {kImage, QStringLiteral("run-length-2x2.tga"), [] { return RunLengthTga(2); }},
        {kImage, QStringLiteral("cut-run-length-4096x4096.tga"), [] { return RunLengthTga(4096); }},
        {kImage, QStringLiteral("binary-2x2.ppm"), [] { return BinaryPpm(2); }},
        {kImage, QStringLiteral("cut-binary-2255x2255.ppm"), [] { return BinaryPpm(2255); }},
        {kImage, QStringLiteral("palette-2x1.gif"), [] { return PaletteGif(2, 1); }},
        {kImage, QStringLiteral("frame-past-screen.gif"), [] { return PaletteGif(40000, 40000); }},
    };
}

// The older text form of a material: the "Material:" line of 41 values (34
// colour and shininess values, two blend factors, the blend colour, the
// opaque mode), the texture count and the textures in their text layout.
QByteArray MaterialTextRecord(const std::vector<float>& colours, int blendSource, int blendDestination,
                              const vec4& blendColor, const QStringList& textures)
{
    QByteArray text = "Material:";
    for (float value : colours)
        text += ' ' + QByteArray::number(value, 'f', 6);
    text += ' ' + QByteArray::number(blendSource) + ' ' + QByteArray::number(blendDestination);
    for (float value : {blendColor.x, blendColor.y, blendColor.z, blendColor.w})
        text += ' ' + QByteArray::number(value, 'f', 6);
    text += " 0\nTextureCount: " + QByteArray::number(textures.size()) + '\n';
    for (const QString& texture : textures)
        text += texture.toUtf8() + '\n';
    // What follows the record in a file: the reader must stop before it.
    return text + "END\n";
}

// Ambient, an unused colour, diffuse, five unused colours, shininess and an
// unused value.
std::vector<float> MaterialTextColours(const vec4& ambient, const vec4& diffuse, float shininess)
{
    std::vector<float> values = {ambient.x, ambient.y, ambient.z, ambient.w, 0,         0,
                                 0,         1,         diffuse.x, diffuse.y, diffuse.z, diffuse.w};
    values.resize(32, 0.0f);
    values.push_back(shininess);
    values.push_back(0.0f);
    return values;
}

// The default grey of version 45 with a picture of the image corpus (older
// base-colour kind 1) and a texture whose file is nowhere.
QByteArray MaterialTextVersion45()
{
    return MaterialTextRecord(MaterialTextColours(vec4(0.4f, 0.4f, 0.4f, 1.0f), vec4(0.65f, 0.65f, 0.65f, 0.7f), 32.0f),
                              770, 771, vec4(0.0f, 0.0f, 0.0f, 1.0f),
                              {QStringLiteral("\"rgb-6x3.png\" 1 10497 10497 9987 9729 0 0 0 0 0 0 100 50 15"),
                               QStringLiteral("\"missing.png\" 4 10497 10497 9987 9729 0 0 0 0 0 0 100 100 0")});
}

std::vector<CorpusFile> MaterialTextCorpus()
{
    return {
        {kMaterialText, QStringLiteral("version-45.txt"), [] { return MaterialTextVersion45(); }},
        // Version 42 kept the opacity in the blend colour's alpha.
        {kMaterialText, QStringLiteral("version-42.txt"),
         [] {
             return MaterialTextRecord(
                 MaterialTextColours(vec4(0.1f, 0.1f, 0.1f, 1.0f), vec4(0.2f, 0.4f, 0.6f, 1.0f), 2.0f), 1, 0,
                 vec4(0.0f, 0.0f, 0.0f, 0.5f), {});
         }},
        {kMaterialText, QStringLiteral("truncated.txt"), [] { return MaterialTextVersion45().left(120); }},
    };
}

std::vector<CorpusFile> MaterialRecordCorpus()
{
    return {
        {kMaterial, QStringLiteral("current.map"), [] { return MapBytes(SavedMaterial()); }},
        {kMaterial, QStringLiteral("version-0.map"), [] { return MapBytes(VersionZeroMaterial()); }},
        {kMaterial, QStringLiteral("wrong-kinds.map"), [] { return MapBytes(DamagedMaterial()); }},
        {kMaterial, QStringLiteral("truncated.map"), [] { return MapBytes(SavedMaterial()).chopped(7); }},
    };
}

} // namespace QuilvanixTest
