/*
 * Checks how the materials of a document's colourways are written and read back, row by row and
 * face by face, in the variant-map form and in the older binary stream forms. AddColorways has to
 * fill the Library first, because a ColorwayInfoList takes its number of rows from the colourways
 * listed there. The map tests send a record through Save and Load, while the stream tests assemble
 * bytes by hand and load them through a StreamFile. Rows are mostly told apart by the red of their
 * front face, which FrontRed reads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QTemporaryDir>

#include "ColorwayTestBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddColorways;
using QuilvanixTest::Bytes;
using QuilvanixTest::LegacyMaterial;
using QuilvanixTest::StreamFile;
using QuilvanixTest::TextureWithImage;

namespace {

// The map as a file carries it: through its byte form.
KqVariantMap ThroughBytes(const KqVariantMap& map)
{
    KqVariantMap copy;
    // A failed conversion is reported here but does not stop the test, which then goes on with
    // whatever the copy holds.
    EXPECT_TRUE(KqVariantFromMap(map).toMap(copy));
    return copy;
}

KqVariantMap RowRecord(const vec4& frontColor)
{
    // A new row already has its front face, so it can be coloured without a SetFace call first.
    Material2D row;
    row.GetFaceRaw(kFaceFront)->SetColor(frontColor);
    KqVariantMap map;
    row.Save(map);
    return map;
}

// A "listColorwayInfo" or "listMaterial2D" record of rows with the given
// front reds; a negative red stands for a map entry whose bytes are damaged.
KqVariantMap ListRecord(const char* key, const std::vector<float>& reds)
{
    KqVariantArray list;
    for (float red : reds) {
        // The damaged entry still takes its place in the list, so the rows after it keep their
        // positions. The marker works because stored reds are never negative.
        if (red < 0.0f)
            list.push_back(KqVariant(KQVARIANT_MAP, "\x05\x01", 2));
        else
            list.push_back(KqVariantFromMap(RowRecord(vec4(red, 0.5f, 0.5f, 1.0f))));
    }
    KqVariantMap map;
    KqVariantMapInsert(map, key, KqVariantFromList(list));
    return map;
}

float FrontRed(const Material2D* row)
{
    return row->GetFaceRaw(kFaceFront)->GetColor().x;
}

// The front red of a row into which nothing was read. The stored reds in the row count table stay
// below it, so a default row cannot pass for a stored one.
const float kFreshRed = 1.0f;

} // namespace

TEST(ColorwayRecord, EveryFaceOfEveryRowComesBack)
{
    AddColorways(2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ColorwayInfoList list;
    for (int i = 0; i < 2; ++i) {
        Material2D* row = list.GetMaterial2D(i);
        // Back and side have to be set before the loop below, which dereferences every face of the
        // row.
        row->SetFace(kFaceBack, new FaceMaterial());
        row->SetFace(kFaceSide, new FaceMaterial());
        for (unsigned int f = 0; f < kFaceCount; ++f) {
            FaceMaterial* face = row->GetFaceRaw(f);
            // Red follows the face and green the row, so a swapped face or row breaks the
            // comparison: face 1 of row 1 gets 0.2 and 0.4, face 1 of row 0 gets 0.2 and 0.2. The
            // alpha of 0.75 is what GetOpacity must give back later.
            face->SetColor(vec4(0.1f * static_cast<float>(f + 1), 0.2f * static_cast<float>(i + 1), 0.3f, 0.75f));
            face->SetFixedAspectRatio(f == kFaceBack);
        }
    }
    FaceMaterial* front = list.GetMaterial2D(1)->GetFaceRaw(kFaceFront);
    front->AddTexture(TextureWithImage(dir.filePath(QStringLiteral("base.png")), kTextureBaseColor));
    front->AddTexture(TextureWithImage(dir.filePath(QStringLiteral("bump.png")), kTextureNormalMap));
    front->SetTextureSize(vec2(120.0f, 80.0f), kTextureBaseColor);
    front->SetTextureAngle(30.0f, kTextureBaseColor);

    KqVariantMap map;
    list.Save(map);
    // Starts at a value the record does not hold, so reading 0 shows that the entry was really
    // written.
    unsigned int current = 99;
    EXPECT_TRUE(KqVariantMapGetUInt(map, "uiCurrentCoordinationIndex", current));
    EXPECT_EQ(current, 0u);

    ColorwayInfoList read;
    read.Load(ThroughBytes(map), dir.path(), 1000, true, true);
    ASSERT_EQ(read.GetRowCount(), 2);
    // The whole comparison comes first; the checks after it name single properties, so a failure
    // points at the one that was lost.
    EXPECT_TRUE(read.IsEqual(list));
    for (int i = 0; i < 2; ++i) {
        for (unsigned int f = 0; f < kFaceCount; ++f) {
            const FaceMaterial* face = read.GetMaterial2D(i)->GetFaceRaw(f);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->GetFixedAspectRatio(), f == kFaceBack);
            EXPECT_EQ(face->GetOpacity(), 0.75f);
        }
    }
    const FaceMaterial* readFront = read.GetMaterial2D(1)->GetFaceRaw(kFaceFront);
    ASSERT_NE(readFront->GetNormalMapTexture(), nullptr);
    // The angle was set through the base colour kind only, yet the normal map of the same face has
    // to report it too.
    EXPECT_EQ(readFront->GetTextureAngle(kTextureNormalMap), 30.0f);
    EXPECT_EQ(readFront->GetBaseTexture()->GetImage()->GetFileName(), dir.filePath("base.png"));
    // Loading makes a texture of its own instead of handing back the one the saved face uses.
    EXPECT_NE(readFront->GetBaseTexture(), front->GetBaseTexture());
}

// Saves two textures, then reads the record with a folder that holds only one of the images. The
// base texture must be found there by its file name, and the roughness texture must vanish instead
// of staying without an image.
TEST(ColorwayRecord, TexturesWhoseImageIsMissingAreDroppedAndStoredFoldersYieldToTheReadersFolder)
{
    AddColorways(1);
    QTemporaryDir written;
    QTemporaryDir moved;
    ColorwayInfoList list;
    FaceMaterial* front = list.GetMaterial2D(0)->GetFaceRaw(kFaceFront);
    front->AddTexture(TextureWithImage(written.filePath(QStringLiteral("Weave.PNG")), kTextureBaseColor));
    front->AddTexture(TextureWithImage(written.filePath(QStringLiteral("gone.png")), kTextureRoughness));
    KqVariantMap map;
    list.Save(map);
    // The unpack folder holds the base image under another letter case and
    // no roughness image; the written folder is gone.
    ASSERT_TRUE(QFile::copy(written.filePath("Weave.PNG"), moved.filePath("weave.png")));
    // Has to come after the copy above. With the folder gone, the stored paths lead nowhere and
    // only the reader's folder can supply an image.
    written.remove();

    ColorwayInfoList read;
    read.Load(ThroughBytes(map), moved.path(), 1000, false, false);
    const FaceMaterial* readFront = read.GetMaterial2D(0)->GetFaceRaw(kFaceFront);
    ASSERT_NE(readFront->GetBaseTexture(), nullptr);
    EXPECT_EQ(readFront->GetBaseTexture()->GetImage()->GetFileName(), moved.filePath("weave.png"));
    EXPECT_EQ(readFront->FindTextureByType(kTextureRoughness), nullptr);
}

TEST(ColorwayRecord, RowCountFollowsTheColorways)
{
    // Surplus stored rows are dropped, and missing ones are filled with copies of the first row. A
    // damaged entry becomes a default row in its own place: with three colourways and stored reds
    // 0.1 and damaged, the result is 0.1, default, 0.1. With nothing stored, every row is a
    // default one.
    const struct {
        int colorways;
        std::vector<float> stored;
        std::vector<float> expected;
    } cases[] = {
        {2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.1f, 0.2f}},
        {3, {0.1f}, {0.1f, 0.1f, 0.1f}},
        {2, {0.1f, 0.2f}, {0.1f, 0.2f}},
        {3, {}, {kFreshRed, kFreshRed, kFreshRed}},
        {2, {-1.0f, 0.2f, 0.3f}, {kFreshRed, 0.2f}},
        {3, {0.1f, -1.0f}, {0.1f, kFreshRed, 0.1f}},
    };
    for (const auto& c : cases) {
        // AddColorways appends, so without a new Library the second case would count 2 + 3 = 5
        // colourways instead of 3.
        Library::DestroyInstance();
        AddColorways(c.colorways);
        ColorwayInfoList infos;
        infos.Load(ListRecord("listColorwayInfo", c.stored), QString(), 1000, false, false);
        // Both list classes must follow the same rules, each reading the record under its own key.
        Material2DList rows;
        rows.Load(ListRecord("listMaterial2D", c.stored), QString(), 1000, false, false);
        ASSERT_EQ(infos.GetRowCount(), static_cast<int>(c.expected.size()));
        ASSERT_EQ(rows.GetRowCount(), static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(FrontRed(infos.GetMaterial2D(static_cast<int>(i))), c.expected[i]) << i;
            EXPECT_FLOAT_EQ(FrontRed(rows.GetRow(static_cast<int>(i)).get()), c.expected[i]) << i;
        }
        // Copies of the first row have materials of their own.
        for (int i = 1; i < infos.GetRowCount(); ++i)
            EXPECT_NE(infos.GetMaterial2D(i)->GetFaceRaw(kFaceFront), infos.GetMaterial2D(0)->GetFaceRaw(kFaceFront));
    }
}

TEST(ColorwayRecord, FaceFlagsChooseWhichStoredFacesAreRead)
{
    AddColorways(1);
    Material2D row;
    row.GetFaceRaw(kFaceFront)->SetColor(vec4(0.1f, 0.1f, 0.1f, 1.0f));
    row.SetFace(kFaceBack, new FaceMaterial());
    row.GetFaceRaw(kFaceBack)->SetColor(vec4(0.2f, 0.2f, 0.2f, 1.0f));
    KqVariantMap map;
    row.Save(map);

    Material2D frontOnly;
    // The back face is in the record, but with both flags off it is not even created.
    frontOnly.Load(map, QString(), 1000, false, false);
    EXPECT_FLOAT_EQ(FrontRed(&frontOnly), 0.1f);
    EXPECT_EQ(frontOnly.GetFaceRaw(kFaceBack), nullptr);

    // A side face asked for beyond the stored records keeps its defaults.
    Material2D all;
    all.Load(map, QString(), 1000, true, true);
    EXPECT_FLOAT_EQ(all.GetFaceRaw(kFaceBack)->GetColor().x, 0.2f);
    ASSERT_NE(all.GetFaceRaw(kFaceSide), nullptr);
    EXPECT_FLOAT_EQ(all.GetFaceRaw(kFaceSide)->GetColor().x, 1.0f);
}

// Each case must end with two rows, one per colourway, however many the stream stores: version 9
// stores three and loses one, while versions 10, 248 and 7 store one and have it copied. An index
// of 9 also exposes a header read in the wrong order, since it would then ask for nine rows.
TEST(ColorwayRecord, LegacyListHeadersOfGarmentStreamsAndFabricFiles)
{
    AddColorways(2);
    const float d = 0.5f;
    // The material conversion scales the diffuse value, so 0.5 comes back as about 0.612.
    const float expected = 0.5f * 1.2248803f;
    const struct {
        int version;
        bool fabricFile;
        uint32_t first;
        uint32_t second;
        bool header;
        int storedRows;
    } cases[] = {
        {250, false, 2, 9, true, 2}, // row count, then the current index
        {270, false, 9, 2, true, 2}, // current index, then the row count
        {248, false, 0, 0, false, 1}, // one row, no header
        {9, true, 3, 9, true, 3},     {10, true, 9, 1, true, 1}, {7, true, 0, 0, false, 1},
    };
    for (const auto& c : cases) {
        Bytes stream;
        if (c.header)
            stream.U32(c.first).U32(c.second);
        for (int r = 0; r < c.storedRows; ++r) {
            if (c.fabricFile) {
                if (c.version >= 3)
                    stream.U8(1);
                stream.Append(LegacyMaterial(d, d, d, true));
            } else {
                stream.U8(1).Append(LegacyMaterial(d, d, d, c.version >= 203));
            }
        }
        stream.U32(0xDEADBEEF); // what follows the rows
        StreamFile file(stream.ToByteArray());
        ColorwayInfoList list;
        const bool read = c.fabricFile ? list.LoadLegacyFabric(file.get(), QString(), c.version, false, false)
                                       : list.LoadLegacy(file.get(), QString(), c.version, false, false);
        ASSERT_TRUE(read) << c.version;
        ASSERT_EQ(list.GetRowCount(), 2) << c.version;
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(FrontRed(list.GetMaterial2D(i)), expected) << c.version;
            EXPECT_TRUE(list.GetMaterial2D(i)->GetFaceRaw(kFaceFront)->GetFixedAspectRatio() || c.version < 3);
        }
        // The next four bytes match only if the reader stopped right behind the last stored row.
        // In version 9 that includes the third row, which must be read even though it is not kept.
        uint32_t tail = 0;
        ASSERT_EQ(std::fread(&tail, 4, 1, file.get()), 1u) << c.version;
        EXPECT_EQ(tail, 0xDEADBEEFu) << c.version;
    }
}

// The row starts with an angle of 45, a size of 10 by 20 and the aspect byte, all of which belong
// to the face in the stream but end up on its textures. The images are saved first because a
// texture needs its file in the reader's folder; the old absolute path is matched by file name
// alone.
TEST(ColorwayRecord, LegacyFaceMappingGoesToTheTextures)
{
    AddColorways(1);
    QTemporaryDir dir;
    for (const char* name : {"base.png", "bump.png"}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(dir.filePath(QString::fromLatin1(name))));
    }
    // Stored kind 1 is the older base-colour kind.
    const std::vector<std::pair<QByteArray, int>> textures = {{"C:\\old\\base.png", 1}, {"bump.png", 4}};
    const struct {
        int version;
        bool fabricFile;
        float expectedNormalAngle;
    } cases[] = {
        {220, false, 0.0f}, // garment streams turn the base texture only
        {5, true, 45.0f}, // fabric files turn every map
    };
    for (const auto& c : cases) {
        Bytes row;
        row.F32(45.0f).F32(10.0f).F32(20.0f).U8(1).Append(LegacyMaterial(0.2f, 0.2f, 0.2f, true, textures));
        StreamFile file(row.ToByteArray());
        ColorwayInfoList list;
        const bool read = c.fabricFile ? list.LoadLegacyFabric(file.get(), dir.path(), c.version, false, false)
                                       : list.LoadLegacy(file.get(), dir.path(), c.version, false, false);
        ASSERT_TRUE(read) << c.version;
        const FaceMaterial* front = list.GetMaterial2D(0)->GetFaceRaw(kFaceFront);
        EXPECT_TRUE(front->GetFixedAspectRatio());
        ASSERT_NE(front->GetBaseTexture(), nullptr) << c.version;
        EXPECT_EQ(front->GetTextureAngle(kTextureBaseColor), 45.0f);
        EXPECT_EQ(front->GetTextureSize(kTextureBaseColor).x, 10.0f);
        EXPECT_EQ(front->GetTextureSize(kTextureBaseColor).y, 20.0f);
        EXPECT_EQ(front->GetTextureAngle(kTextureNormalMap), c.expectedNormalAngle) << c.version;
    }
}

// A load must succeed as a whole or change nothing. At version 260 the row count comes first, so
// the cuts fall in the current index, in the last byte of the second row, and inside the material
// of a single announced row.
TEST(ColorwayRecord, DamagedLegacyStreamsLeaveTheRowsAlone)
{
    AddColorways(2);
    Bytes full;
    full.U32(2).U32(0).U8(0).Append(LegacyMaterial(0.2f, 0.2f, 0.2f)).U8(0).Append(LegacyMaterial(0.3f, 0.3f, 0.3f));
    const QByteArray cases[] = {
        QByteArray(),
        full.ToByteArray().left(6),
        full.ToByteArray().left(full.ToByteArray().size() - 1),
        Bytes().U32(0xFFFFFFFF).U32(0).ToByteArray(), // more rows than the stream holds
        Bytes().U32(1).U32(0).U8(0).Append(Bytes().F32(0.0f)).ToByteArray(),
    };
    for (const QByteArray& bytes : cases) {
        ColorwayInfoList list;
        // Differs from the reds in the stream and from the default, so a row that was partly
        // overwritten or reset would show.
        list.GetMaterial2D(0)->GetFaceRaw(kFaceFront)->SetColor(vec4(0.9f, 0.9f, 0.9f, 1.0f));
        const ColorwayInfoList::Row first = list.GetColorwayInfo(0);
        StreamFile file(bytes);
        EXPECT_FALSE(list.LoadLegacy(file.get(), QString(), 260, false, false)) << bytes.size();
        ASSERT_EQ(list.GetRowCount(), 2);
        EXPECT_EQ(list.GetColorwayInfo(0), first);
        EXPECT_FLOAT_EQ(FrontRed(list.GetMaterial2D(0)), 0.9f);
    }
}

// The old fabric-shape form: each existing row's front face takes a
// material record and its aspect byte; a stream that ends early changes no
// row.
TEST(ColorwayRecord, LegacyFrontFacesFillEveryRowsFrontFace)
{
    // Here the aspect byte follows the material, and no row count is stored: the rows already in
    // the list decide how many records are read. Cutting the last byte loses only the second row's
    // aspect flag, yet the first row must keep its 0.9.
    AddColorways(2);
    Bytes full;
    full.Append(LegacyMaterial(0.2f, 0.2f, 0.2f)).U8(1).Append(LegacyMaterial(0.3f, 0.3f, 0.3f)).U8(0);
    const QByteArray bytes = full.ToByteArray();
    for (const QByteArray& damaged : {bytes.left(bytes.size() - 1), bytes.left(4), QByteArray()}) {
        ColorwayInfoList list;
        list.GetMaterial2D(0)->GetFaceRaw(kFaceFront)->SetColor(vec4(0.9f, 0.9f, 0.9f, 1.0f));
        StreamFile file(damaged);
        EXPECT_FALSE(list.LoadLegacyFrontFaces(file.get(), QString(), 260)) << damaged.size();
        EXPECT_FLOAT_EQ(FrontRed(list.GetMaterial2D(0)), 0.9f);
    }
    // Each front face reads as the material record alone reads.
    auto readAlone = [](float grey) {
        // Reading the same record at the same version through Material gives the expected red, so
        // the test does not repeat the colour conversion.
        Material material;
        StreamFile file(Bytes().Append(LegacyMaterial(grey, grey, grey)).ToByteArray());
        EXPECT_TRUE(material.ReadLegacy(file.get(), QString(), 260));
        return material.GetColor().x;
    };
    ColorwayInfoList list;
    ASSERT_EQ(list.GetRowCount(), 2);
    StreamFile file(bytes);
    ASSERT_TRUE(list.LoadLegacyFrontFaces(file.get(), QString(), 260));
    EXPECT_FLOAT_EQ(FrontRed(list.GetMaterial2D(0)), readAlone(0.2f));
    EXPECT_FLOAT_EQ(FrontRed(list.GetMaterial2D(1)), readAlone(0.3f));
    // Guards against both rows being filled from the same record, or both conversions ending at
    // one value.
    EXPECT_NE(FrontRed(list.GetMaterial2D(0)), FrontRed(list.GetMaterial2D(1)));
    EXPECT_TRUE(list.GetMaterial2D(0)->GetFaceRaw(kFaceFront)->GetFixedAspectRatio());
    EXPECT_FALSE(list.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetFixedAspectRatio());
}

TEST(ColorwayRecord, MaterialRecordsOfEarlierVersionsConvertTheirColour)
{
    // In the first case the diffuse value is about 0.4098, and 0.4098 × 1.2248803 gives about
    // 0.502, not exactly the stored base of 0.5. In the second the base does not match, so red is
    // 0.6 + 0.6 = 1.2, clamped to 1, and green is 0.1 + 0.2 = 0.3.
    const struct {
        vec4 ambient;
        vec4 diffuse;
        vec3 base;
        vec3 expected;
    } cases[] = {
        // Ambient and diffuse are the base colour's shares: diffuse × 1.2248803.
        {{0.25713187f * 0.5f, 0.25713187f * 0.5f, 0.25713187f * 0.5f, 1.0f},
         {0.81960785f * 0.5f, 0.81960785f * 0.5f, 0.81960785f * 0.5f, 1.0f},
         {0.5f, 0.5f, 0.5f},
         {0.81960785f * 0.5f * 1.2248803f, 0.81960785f * 0.5f * 1.2248803f, 0.81960785f * 0.5f * 1.2248803f}},
        // Otherwise their sum, clamped.
        {{0.6f, 0.1f, 0.0f, 1.0f}, {0.6f, 0.2f, 0.1f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.1f}},
    };
    for (const auto& c : cases) {
        KqVariantMap map;
        KqVariantMapInsert(map, "v4Ambient", KqVariantFromVec4(c.ambient));
        KqVariantMapInsert(map, "v4Diffuse", KqVariantFromVec4(c.diffuse));
        KqVariantMapInsert(map, "v3BaseColor", KqVariantFromVec3(c.base));
        KqVariantMapInsert(map, "fAmbientIntensity", KqVariantFromFloat(0.25713187f));
        KqVariantMapInsert(map, "fDiffuseIntensity", KqVariantFromFloat(0.81960785f));
        Material material;
        material.Load(map, QString(), 1000);
        EXPECT_FLOAT_EQ(material.GetColor().x, c.expected.x);
        EXPECT_FLOAT_EQ(material.GetColor().y, c.expected.y);
        EXPECT_FLOAT_EQ(material.GetColor().z, c.expected.z);
    }
    // Values that are no numbers are refused.
    KqVariantMap bad;
    KqVariantMapInsert(bad, "iVersion", KqVariantFromInt(1));
    KqVariantMapInsert(bad, "v3BaseColor", KqVariantFromVec3(vec3(std::nanf(""), 0.0f, 0.0f)));
    Material material;
    material.Load(bad, QString(), 1000);
    // The red keeps its default. A NaN that slipped through would fail here too, as it equals
    // nothing.
    EXPECT_EQ(material.GetColor().x, 1.0f);
}
