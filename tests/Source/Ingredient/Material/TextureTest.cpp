// Textures: defaults and placement matrices, the value-map record and the
// older records, ownership of images (shared and own), the derived-image
// range checks, binding through the install point and the MTL lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"

using namespace Quilvane;

namespace {

// Writes a solid-colour PNG of the given size into the temporary folder and returns its path. A
// dotsPerMeter of 0 leaves the resolution at QImage's default. The save is checked with
// EXPECT_TRUE because ASSERT macros need a function that returns void.
QString WritePng(const QTemporaryDir& dir, const QString& name, int width, int height, int dotsPerMeter = 0)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(qRgb(200, 100, 50));
    if (dotsPerMeter > 0) {
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// Gathers the keys in the map's own entry order, so a test can count what a Save wrote.
std::vector<std::string> KeysOf(const KqVariantMap& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.push_back(entry.first);
    return keys;
}

// Records the bindings that reach the render layer.
class RecordingBinder : public TextureBinder {
public:
    // Keeps only the unit and the shader flag. The texture reference is dropped, so recorded calls
    // stay readable after the texture is gone.
    void Bind(const Texture&, int unit, bool forShader) override { calls.emplace_back(unit, forShader); }
    std::vector<std::pair<int, bool>> calls;
};

} // namespace

// The placement half checks that each setter refreshes the matrices at once, since no separate
// update call stands between a set and a read.
TEST(Texture, DefaultsAndPlacementMatrices)
{
    Texture texture;
    EXPECT_EQ(texture.GetName(), QStringLiteral("Texture"));
    EXPECT_EQ(texture.GetTextureType(), 0);
    EXPECT_EQ(texture.GetSize().x, 1.0f);
    EXPECT_EQ(texture.GetSize().y, 1.0f);
    EXPECT_EQ(texture.GetAngle(), 0.0f);
    EXPECT_EQ(texture.GetWrapS(), 0x2901);
    EXPECT_EQ(texture.GetMinFilter(), 0x2703);
    EXPECT_EQ(texture.GetMagFilter(), 0x2601);
    EXPECT_TRUE(texture.IsColorInverted());
    EXPECT_EQ(texture.GetIntensity(), 1.0f);

    // The scale matrix holds reciprocals of the size: 1/200 = 0.005 in x, 1/50 = 0.02 in y, and z
    // stays 1.
    texture.SetSize(vec2(200.0f, 50.0f));
    EXPECT_FLOAT_EQ(texture.GetScaleMatrix()[0], 0.005f);
    EXPECT_FLOAT_EQ(texture.GetScaleMatrix()[5], 0.02f);
    EXPECT_FLOAT_EQ(texture.GetScaleMatrix()[10], 1.0f);

    // Angles are folded into one turn of 0 to 360 degrees: −30 + 360 = 330, and further down 725 −
    // 2 × 360 = 5.
    texture.SetAngle(-30.0f);
    EXPECT_FLOAT_EQ(texture.GetAngle(), 330.0f);
    // Rotation by −330°, i.e. +30°, about z (column-major).
    EXPECT_NEAR(texture.GetRotationMatrix()[0], std::cos(-330.0 * M_PI / 180.0), 1e-6);
    EXPECT_NEAR(texture.GetRotationMatrix()[1], std::sin(-330.0 * M_PI / 180.0), 1e-6);
    texture.SetAngle(725.0f);
    EXPECT_FLOAT_EQ(texture.GetAngle(), 5.0f);

    // The texture matrix maps the translated corner to the origin and one
    // repeat to 1.
    texture.SetPlacement(vec2(10.0f, 20.0f), 0.0f, vec2(100.0f, 50.0f));
    // With a zero angle only the diagonal and the translation count. In x, 10/100 − 10/100 = 0; in
    // y, 70 is the corner 20 plus one repeat of 50, so 70/50 − 20/50 = 1.
    const mat4 m = texture.GetTextureMatrix();
    EXPECT_FLOAT_EQ(m[0] * 10.0f + m[12], 0.0f);
    EXPECT_FLOAT_EQ(m[5] * 70.0f + m[13], 1.0f);
}

// Saving and reading back must keep type, placement and intensity, and the reader must end up with
// the very same Image object as the writer, not a second copy of it.
TEST(Texture, RecordRoundTripAndLegacyKinds)
{
    QTemporaryDir dir;
    const QString path = WritePng(dir, QStringLiteral("weave.png"), 8, 4);
    Texture written(path, QString());
    ASSERT_NE(written.GetImage(), nullptr);
    written.SetTextureType(6);
    written.SetPlacement(vec2(1.0f, 2.0f), 45.0f, vec2(30.0f, 40.0f));
    written.SetIntensity(0.5f);
    KqVariantMap map;
    written.Save(map);

    // Read from another folder: the file is found under its name.
    Texture read(map, dir.path());
    EXPECT_EQ(read.GetImage(), written.GetImage());
    EXPECT_EQ(read.GetTextureType(), 6);
    EXPECT_FLOAT_EQ(read.GetAngle(), 45.0f);
    EXPECT_FLOAT_EQ(read.GetTranslation().y, 2.0f);
    // The angle was stored along with the size, so the matrices are rebuilt on reading: 1/30 for a
    // width of 30.
    EXPECT_FLOAT_EQ(read.GetScaleMatrix()[0], 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(read.GetIntensity(), 0.5f);
    // Two textures now hold the one image, the written and the read one, so the count is 2.
    EXPECT_EQ(written.GetImage()->GetReferCount(), 2u);

    // Without an image exactly the eleven placement and sampler keys.
    Texture bare;
    KqVariantMap bareMap;
    bare.Save(bareMap);
    EXPECT_EQ(KeysOf(bareMap).size(), 11u);
    EXPECT_FALSE(KqVariantMapContains(bareMap, "qsFileName"));

    struct Case {
        int stored;
        int kind;
        bool inverted;
    };
    // Type numbers in such a record are translated on reading: 3 becomes 11 and turns the colour
    // inversion off, 1 becomes 0, and 12 passes through unchanged. Both of the latter keep the
    // default inversion.
    for (const Case c : {Case{3, 11, false}, Case{1, 0, true}, Case{12, 12, true}}) {
        KqVariantMap legacy;
        KqVariantMapInsert(legacy, "enType", KqVariantFromInt(c.stored));
        const Texture t(legacy, QString());
        EXPECT_EQ(t.GetTextureType(), c.kind) << c.stored;
        EXPECT_EQ(t.IsColorInverted(), c.inverted) << c.stored;
    }

    // A size without an angle leaves the matrices alone; a key of another
    // kind keeps its field.
    KqVariantMap sizeOnly;
    KqVariantMapInsert(sizeOnly, "v2Size", KqVariantFromVec2(vec2(10.0f, 20.0f)));
    // A float is stored where a whole number is expected; the reader must skip it instead of
    // converting it, so the wrap keeps its default.
    KqVariantMapInsert(sizeOnly, "enWrapS", KqVariantFromFloat(3.0f));
    const Texture t(sizeOnly, QString());
    EXPECT_FLOAT_EQ(t.GetSize().x, 10.0f);
    // The size field did change to 10, yet the scale is still 1 and not 0.1, because the matrices
    // are rebuilt only when an angle comes with the size.
    EXPECT_FLOAT_EQ(t.GetScaleMatrix()[0], 1.0f);
    EXPECT_EQ(t.GetWrapS(), 0x2901);
}

// Covers the text form, read with 49, and the binary form, read with 50. In both cases the caller
// opens and closes the file; the texture only reads from it or writes to it.
TEST(Texture, OlderRecordsTextAndBinary)
{
    QTemporaryDir dir;
    const QString textPath = dir.filePath(QStringLiteral("t.txt"));
    {
        FILE* file = OpenFileWide(textPath, "wb");
        ASSERT_NE(file, nullptr);
        // The quoted file name comes first, then the numbers. The last three, 10 20 45, come back
        // as the size and the angle.
        std::fputs("\"missing.png\"\n0 10497 10497 9987 9729 0 0 0 0 0 0 10 20 45\n", file);
        std::fclose(file);
    }
    FILE* file = OpenFileWide(textPath, "rb");
    Texture text(file, dir.path(), 49, false);
    std::fclose(file);
    EXPECT_FLOAT_EQ(text.GetSize().x, 10.0f);
    EXPECT_FLOAT_EQ(text.GetSize().y, 20.0f);
    EXPECT_FLOAT_EQ(text.GetAngle(), 45.0f);
    EXPECT_EQ(text.GetWrapT(), 10497);
    // An image that cannot be found does not spoil the record: the placement above is still taken
    // and just the image stays null.
    EXPECT_EQ(text.GetImage(), nullptr);

    const QString image = WritePng(dir, QStringLiteral("b.png"), 4, 4);
    Texture written(image, QString());
    // Written as 3 and expected back as 11, so the binary reader applies the same translation of
    // types as the map reader.
    written.SetTextureType(3);
    written.SetPlacement(vec2(5.0f, 6.0f), 90.0f, vec2(7.0f, 8.0f));
    const QString binaryPath = dir.filePath(QStringLiteral("b.bin"));
    file = OpenFileWide(binaryPath, "wb");
    ASSERT_TRUE(written.WriteBinaryRecord(file));
    // Closing flushes the record to disk; without it the reader opened next could see a partial
    // file.
    std::fclose(file);

    file = OpenFileWide(binaryPath, "rb");
    Texture read(file, QString(), 50, false);
    std::fclose(file);
    EXPECT_EQ(read.GetImage(), written.GetImage());
    EXPECT_EQ(read.GetTextureType(), 11);
    EXPECT_FLOAT_EQ(read.GetAngle(), 90.0f);
    EXPECT_FLOAT_EQ(read.GetTranslation().x, 5.0f);

    // A record cut short changes nothing.
    QFile whole(binaryPath);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cutPath = dir.filePath(QStringLiteral("cut.bin"));
    QFile cut(cutPath);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Two bytes are missing from the end, so most of the record is still readable. The read has to
    // return false and leave image and type untouched, not apply the fields it got before the end.
    cut.write(bytes.left(bytes.size() - 2));
    // Closed before the file is opened again below, so that the shortened bytes are really on
    // disk.
    cut.close();
    file = OpenFileWide(cutPath, "rb");
    Texture shortRecord;
    EXPECT_FALSE(shortRecord.ReadBinaryRecord(file, QString()));
    std::fclose(file);
    EXPECT_EQ(shortRecord.GetImage(), nullptr);
    EXPECT_EQ(shortRecord.GetTextureType(), 0);
}

// Shared images carry a reference count that follows the textures holding them, while an image
// built from a description stays at count 0 and belongs to a single texture.
TEST(Texture, ImagesAreCountedAndDescriptionImagesOwned)
{
    QTemporaryDir dir;
    Texture first(WritePng(dir, QStringLiteral("a.png"), 4, 4), QString());
    Image* a = first.GetImage();
    ASSERT_NE(a, nullptr);
    {
        // The inner scope ends the copy's life: copying raises the count to 2 and the destructor
        // brings it back to 1.
        Texture copy(first);
        EXPECT_EQ(a->GetReferCount(), 2u);
    }
    EXPECT_EQ(a->GetReferCount(), 1u);

    // The image made from a description is the texture's own: replacing it
    // deletes it, and it is never counted nor shared.
    Texture target(Texture2DDescription(16, 8, 2), 0, 2);
    ASSERT_NE(target.GetImage(), nullptr);
    EXPECT_EQ(target.GetImage()->GetReferCount(), 0u);
    EXPECT_EQ(target.GetImage()->GetSourceKind(), Image::kRenderTarget);
    EXPECT_EQ(target.GetImage()->GetWidth(), 16);
    // The helper takes the pointer by reference and may delete through it. The target lives on the
    // stack, so this is valid only because it has an image and is therefore kept.
    Texture* kept = &target;
    DeleteTextureIfImageMissing(kept);
    EXPECT_EQ(kept, &target);
    // A copy cannot share an image that has one owner, so it gets none; otherwise both textures
    // would delete it.
    Texture notShared(target);
    EXPECT_EQ(notShared.GetImage(), nullptr);
    // Replaces the owned image by a counted one. The count goes to 2 here and back to 1 when the
    // image is set to null.
    target.SetImage(a);
    EXPECT_EQ(a->GetReferCount(), 2u);
    target.SetImage(nullptr);
    EXPECT_EQ(a->GetReferCount(), 1u);
    EXPECT_EQ(Texture(Texture2DDescription(), 5, 0).GetImage(), nullptr);

    // Made with new because the helper deletes it: the file does not exist, the image is null, and
    // the caller's pointer is reset to null.
    auto* missing = new Texture(QStringLiteral("nowhere.png"), QString());
    DeleteTextureIfImageMissing(missing);
    EXPECT_EQ(missing, nullptr);
}

// The Library is shared by the whole test program, and the image counts below hold only if no
// other image is listed when this test starts.
TEST(Texture, ASecondBaseTextureReplacesTheFirstWithBalancedCounts)
{
    QTemporaryDir dir;
    Library* library = Library::GetInstance();
    auto* first = new Texture(WritePng(dir, QStringLiteral("one.png"), 4, 4), QString());
    auto* second = new Texture(WritePng(dir, QStringLiteral("two.png"), 4, 4), QString());
    library->AppendTexture(first);
    library->AppendTexture(second);
    Image* one = first->GetImage();
    Image* two = second->GetImage();
    {
        Material material;
        material.AddTexture(first);
        // A material keeps one base colour texture, so the second takes the first one's place and
        // the first one's count drops to 0.
        material.AddTexture(second);
        ASSERT_EQ(material.GetTextures().size(), 1u);
        EXPECT_EQ(material.GetBaseColorTexture(), second);
        EXPECT_EQ(first->GetReferCount(), 0u);
        EXPECT_EQ(second->GetReferCount(), 1u);
        // Purged while the material still lives, so just the replaced texture goes. From here on
        // first and one must not be dereferenced.
        library->PurgeUnreferencedTextures();
        // The first texture went, and with it its reference of its image.
        EXPECT_EQ(library->GetImages().size(), 1u);
        EXPECT_EQ(library->GetImages()[0], two);
        EXPECT_EQ(two->GetReferCount(), 1u);
    }
    // The material has gone out of scope and released the second texture, so this purge takes it
    // and its image too.
    library->PurgeUnreferencedTextures();
    EXPECT_TRUE(library->GetImages().empty());
    (void)one;
}

// A refused call must leave the texture on its present image, which comparing the pointers proves.
TEST(Texture, DerivedImagesRefuseValuesOutOfRange)
{
    QTemporaryDir dir;
    Texture texture(WritePng(dir, QStringLiteral("c.png"), 8, 8), QString());
    Image* plain = texture.GetImage();
    // Each row breaks one limit by a single step: 256 for a colour channel that ends at 255, then
    // 51 and −51 for the last two values, which run from −50 to 50.
    for (const auto& values : {std::array<int, 5>{256, 0, 0, 0, 0}, std::array<int, 5>{0, 0, 0, 51, 0},
                               std::array<int, 5>{0, 0, 0, 0, -51}}) {
        texture.SetTextureColor(values[0], values[1], values[2], values[3], values[4]);
        EXPECT_EQ(texture.GetImage(), plain);
    }
    // The limits themselves are accepted, so this call does switch to a derived image.
    texture.SetTextureColor(0, 0, 0, -50, 50);
    ASSERT_NE(texture.GetImage(), plain);
    EXPECT_TRUE(texture.IsColorChangedImage());
    // Going back to the default restores the original Image object, so it must have been kept
    // while the derived one was in use.
    texture.SetTextureDefault();
    EXPECT_EQ(texture.GetImage(), plain);

    EXPECT_FALSE(texture.SetNormalMap(201));
    EXPECT_FALSE(texture.SetNormalMap(-201));
    EXPECT_EQ(texture.GetImage(), plain);
}

TEST(Texture, FixedFunctionBindingShowsOnlyItsChannels)
{
    RecordingBinder binder;
    // Installs the recorder as the place where bindings without an explicit binder end up.
    SetTextureBinder(&binder);
    for (int kind : {0, 3, 4, 6, 7, 11, 12}) {
        Texture texture(QString(), kind);
        // Each kind is bound twice, first through the installed binder and then with the binder
        // passed in, which is the shader route.
        texture.Bind(0, nullptr);
        texture.Bind(2, &binder);
    }
    // The recorder is a local object, so it has to be uninstalled before the test returns or the
    // install point would keep a dangling pointer.
    SetTextureBinder(nullptr);
    // Seven shader bindings; the fixed path only for 0, 4, 6 and 11.
    int fixed = 0;
    for (const auto& call : binder.calls)
        fixed += call.second ? 0 : 1;
    // Seven kinds on the shader route plus four on the fixed one make 11 calls.
    EXPECT_EQ(binder.calls.size(), 11u);
    EXPECT_EQ(fixed, 4);
}

TEST(Texture, SizeInMillimetresAndTransparency)
{
    QTemporaryDir dir;
    // 2000 dots per metre: 2 pixels per millimetre.
    Texture texture(WritePng(dir, QStringLiteral("d.png"), 100, 50, 2000), QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    const vec2 size = texture.GetImageSizeMM();
    // 100 pixels at 2 per millimetre give 50 mm, and 50 pixels give 25 mm.
    EXPECT_NEAR(size.x, 50.0f, 0.1f);
    EXPECT_NEAR(size.y, 25.0f, 0.1f);
    EXPECT_FALSE(texture.HasTransparency());
    texture.SetTextureType(6);
    // The PNG has no alpha channel, so the answer comes from the type alone: 6 counts as
    // transparent, 0 and 4 do not.
    EXPECT_TRUE(texture.HasTransparency());
    texture.SetTextureType(4);
    EXPECT_FALSE(texture.HasTransparency());
    // Without an image the size is 0, so callers that divide by it must check first.
    EXPECT_EQ(Texture().GetImageSizeMM().x, 0.0f);
}

TEST(Texture, MtlLinesByKind)
{
    QTemporaryDir dir;
    const QString path = WritePng(dir, QStringLiteral("cloth.png"), 4, 4);
    const QString out = dir.filePath(QStringLiteral("out.mtl"));
    FILE* file = OpenFileWide(out, "wb");
    std::set<QString> generated;
    std::set<Image*> images;
    Texture base(path, QString());
    // The colour change is there to give the texture a derived image, which has no file of its own
    // and must be written out during export.
    base.SetTextureColor(255, 255, 255, 0, 0);
    ASSERT_TRUE(base.IsColorChangedImage());
    // The colour goes into the generated file's name as whole numbers cut down, not rounded: 0.5 ×
    // 255 = 127.5 becomes G127.
    base.WriteMtlLines(file, false, true, true, vec3(1.0f, 0.5f, 0.0f), generated, images);
    Texture normal(path, QString(), 4, QString());
    normal.WriteMtlLines(file, false, true, false, vec3(1.0f, 1.0f, 1.0f), generated, images);
    // The two calls for the normal map differ in their flags and together yield a single map_Bump
    // line, as the total of four lines shows.
    normal.WriteMtlLines(file, true, false, false, vec3(1.0f, 1.0f, 1.0f), generated, images);
    Texture opacity(path, QString(), 6, QString());
    opacity.WriteMtlLines(file, false, false, false, vec3(1.0f, 1.0f, 1.0f), generated, images);
    std::fclose(file);

    QFile read(out);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // Empty parts are skipped because the newline after the last entry would otherwise count as a
    // fifth line.
    const QStringList lines = QString::fromUtf8(read.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("map_Ka cloth_R255_G127_B0_DESATURATION.png"));
    EXPECT_EQ(lines[1], QStringLiteral("map_Kd cloth_R255_G127_B0_DESATURATION.png"));
    EXPECT_EQ(lines[2], QStringLiteral("map_Bump ") + path);
    EXPECT_EQ(lines[3], QStringLiteral("map_d ") + path);
    // Both map_Ka and map_Kd name the same generated file, so it is listed once.
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_TRUE(QFile::exists(*generated.begin()));
    EXPECT_EQ(images.size(), 2u);
}

// The unique name a texture was saved under comes from the file: it finds
// the image beside the document, never one outside that folder.
TEST(Texture, SavedUniqueNameIsLookedUpOnlyInsideTheDocumentFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The trailing slash matters, since file names are appended to this folder directly.
    const QString folder = temp.path() + "/garment/";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : {folder + "wood_7.png", temp.path() + "/secret.png"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte that is no image is enough, because resolving a path looks for the file and
        // does not decode it.
        file.write("x");
    }
    // This link lies inside the folder but leads out of it, so judging by the name alone would
    // accept it; the link's target has to be considered.
    ASSERT_TRUE(QFile::link(temp.path() + "/secret.png", folder + "linked.png"));

    const QString missing = "/elsewhere/wood.png";
    EXPECT_EQ(Texture::ResolveImagePath(missing, folder, "wood_7.png"), folder + "wood_7.png");
    // Just the last part of a stored absolute path is used, so a document moved from another
    // machine still finds its image.
    EXPECT_EQ(Texture::ResolveImagePath(missing, folder, "/old/machine/wood_7.png"), folder + "wood_7.png");
    for (const QString& hostile :
         {QStringLiteral("../secret.png"), temp.path() + "/secret.png", QStringLiteral("linked.png")})
        EXPECT_EQ(Texture::ResolveImagePath(missing, folder, hostile), missing) << qPrintable(hostile);
}
