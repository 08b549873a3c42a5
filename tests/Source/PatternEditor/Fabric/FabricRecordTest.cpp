/*
 * Saves fabrics and reads them back by two routes, a variant-map record and a fabric file, and
 * checks that unreadable files change nothing. MakeFabric builds the reference fabric and
 * ExpectSameFabric compares it with what was read; the legacy tests feed bodies built byte by byte
 * instead. Colourways live in the shared Library, so each test calls AddColorways before it
 * creates a fabric, and the number given there is the number of rows the fabric is expected to
 * have. The file tests also watch the process's work folders, because reading a zipped fabric
 * extracts into one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/ColorwayTestBytes.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/ZipBuilder.h"
#include "support/layouts/FabricFileLayout.h"

using namespace Quilvane;
using QuilvanixTest::AddColorways;
using QuilvanixTest::Bytes;
using QuilvanixTest::TextureWithImage;

namespace {

// The work folders of this process; a ".zfab" read extracts into one.
QStringList WorkFolders()
{
    // Returns names rather than a count, so a caller can compare the lists before and after a read
    // and notice a replaced folder as well as an added one.
    return QDir(GetProcessDataFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// A fabric with two colourway rows of front and back faces, a base texture
// on the second row's front, and values off their defaults.
std::shared_ptr<Fabric> MakeFabric(const QString& imagePath)
{
    // Needs two colourways in the library already, since the loop below switches to rows 0 and 1
    // and the texture goes on row 1.
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QStringLiteral("Twill"));
    fabric->SetFabricType(QStringLiteral("Woven"));
    fabric->SetFabricContent(QStringLiteral("Cotton 100%"));
    fabric->SetEditable(false);
    // The face calls act on the current colourway, so the switch has to come before them. The
    // colours differ by row to expose swapped or repeated rows: front green is 0.3 in row 0 and
    // 0.6 in row 1, back blue 0.1 and 0.2.
    for (int i = 0; i < 2; ++i) {
        Library::GetInstance()->SwitchColorwayQuietly(i);
        fabric->SetFaceOwnMaterial(true, kFaceBack);
        fabric->GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.2f, 0.3f * static_cast<float>(i + 1), 0.4f, 1.0f));
        fabric->GetFaceMaterialRaw(kFaceBack)->SetColor(vec4(0.7f, 0.1f, 0.1f * static_cast<float>(i + 1), 1.0f));
    }
    // The current colourway is library-wide state that outlives this function. Tests that later
    // ask for the front face without naming a row expect row 0, for example the green of 0.3.
    Library::GetInstance()->SwitchColorwayQuietly(0);
    if (!imagePath.isEmpty()) {
        // GetMaterial2D takes the row by index, so row 1 gets its texture while row 0 stays
        // current.
        FaceMaterial* front = fabric->GetMaterial2D(1)->GetFaceRaw(kFaceFront);
        front->AddTexture(TextureWithImage(imagePath, kTextureBaseColor));
        front->SetTextureSize(vec2(150.0f, 75.0f), kTextureBaseColor);
    }
    PatternPhysicalProperty physical;
    physical.qsPhysicalPropertyName = QStringLiteral("Twill");
    physical.fSuK = 123456.0f;
    physical.fThickness = 0.7f;
    physical.enFabricType = FabricTypeDenim;
    physical.listNonlinearHK = {NonlinearStiffness(1.0f, 1.0f), NonlinearStiffness(1.5f, 2.5f)};
    fabric->SetPhysicalProperty(physical);
    return fabric;
}

// The property's name is left out on purpose of the comparison: a file read renames it, and Equals
// is still expected to hold between "Wool" and "Twill". The ASSERT on the row count leaves only
// this helper, not the calling test, but it keeps the loop from asking for rows that one side
// lacks.
void ExpectSameFabric(const Fabric& read, const Fabric& written)
{
    EXPECT_EQ(read.GetFabricName(), written.GetFabricName());
    EXPECT_EQ(read.GetFabricType(), written.GetFabricType());
    EXPECT_EQ(read.GetFabricContent(), written.GetFabricContent());
    EXPECT_EQ(read.HasBackFaceMaterial(), written.HasBackFaceMaterial());
    EXPECT_EQ(read.HasSideFaceMaterial(), written.HasSideFaceMaterial());
    EXPECT_EQ(read.IsEditable(), written.IsEditable());
    EXPECT_EQ(read.GetWidth(), written.GetWidth());
    EXPECT_EQ(read.GetHeight(), written.GetHeight());
    EXPECT_EQ(read.GetPhysicalProperty().fSuK, written.GetPhysicalProperty().fSuK);
    EXPECT_EQ(read.GetPhysicalProperty().fThickness, written.GetPhysicalProperty().fThickness);
    EXPECT_TRUE(read.GetPhysicalProperty().Equals(written.GetPhysicalProperty()));
    EXPECT_EQ(read.GetPhysicalProperty().enFabricType, written.GetPhysicalProperty().enFabricType);
    ASSERT_EQ(read.GetRowCount(), written.GetRowCount());
    EXPECT_TRUE(read.IsEqual(written));
    for (int i = 0; i < read.GetRowCount(); ++i)
        EXPECT_NE(read.GetMaterial2D(i)->GetFaceRaw(kFaceBack), nullptr) << i;
}

// The body of an older fabric file, as a file's bytes.
QByteArray LegacyBody(int version, uint8_t flags)
{
    return QuilvanixTest::LegacyFabricBody(version, flags).ToByteArray();
}

} // namespace

TEST(FabricRecord, RecordWithTwoColorwaysComesBack)
{
    AddColorways(2);
    QTemporaryDir dir;
    std::shared_ptr<Fabric> written = MakeFabric(dir.filePath("twill.png"));
    KqVariantMap map;
    written->Save(map);
    // The record must not use this key, yet the fabric's name still has to come back in the
    // comparison below.
    EXPECT_FALSE(KqVariantMapContains(map, "qsName"));
    std::vector<uint8_t> bytes;
    // Going through bytes and back checks that the values survive serialisation, not just the copy
    // held in memory.
    ASSERT_TRUE(KqVariantMapToByteVector(map, bytes));
    KqVariantMap stored;
    ASSERT_TRUE(KqVariantMapFromByteVector(stored, bytes));

    Fabric read;
    // The folder passed is the one in which the path of twill.png lies.
    read.LoadFromRecord(stored, dir.path(), 1000);
    ExpectSameFabric(read, *written);
    const FaceMaterial* front = read.GetMaterial2D(1)->GetFaceRaw(kFaceFront);
    // An ASSERT, because the texture size below is only meaningful once the base texture has come
    // back.
    ASSERT_NE(front->GetBaseTexture(), nullptr);
    EXPECT_EQ(front->GetTextureSize(kTextureBaseColor).x, 150.0f);
}

TEST(FabricRecord, AbsentKeysKeepDefaultsAndFaceFlagsLimitTheFacesRead)
{
    AddColorways(2);
    std::shared_ptr<Fabric> written = MakeFabric(QString());
    KqVariantMap colorways;
    // The qualified call saves the colourway part alone, so the record assembled below lacks the
    // fabric's other keys and the read has to fall back on defaults for them.
    written->ColorwayInfoList::Save(colorways);
    KqVariantMap map;
    // The saved rows do contain back faces. The flag decides, so the read must leave them out and
    // GetFaceRaw gives null for the back.
    KqVariantMapInsert(map, "bIsBackFaceMaterial", KqVariantFromBool(false));
    KqVariantMapInsert(map, "mapColorwayInfo", KqVariantFromMap(colorways));
    // A negative height must not be taken over; the fabric is expected to end up with 10000.
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(-5.0f));

    Fabric read;
    read.LoadFromRecord(map, QString(), 1000);
    EXPECT_EQ(read.GetWidth(), 1117.6f);
    EXPECT_EQ(read.GetHeight(), 10000.0f);
    EXPECT_TRUE(read.IsEditable());
    EXPECT_EQ(read.GetFabricType(), "None");
    ASSERT_EQ(read.GetRowCount(), 2);
    EXPECT_EQ(read.GetMaterial2D(0)->GetFaceRaw(kFaceBack), nullptr);
    // Row 0 is current, so the green is 0.3 × (0 + 1).
    EXPECT_FLOAT_EQ(read.GetFaceMaterial(kFaceFront)->GetColor().y, 0.3f);
}

TEST(FabricRecord, FabricFileRoundTripLeavesNoBodyBesideIt)
{
    AddColorways(2);
    QTemporaryDir images;
    QTemporaryDir out;
    std::shared_ptr<Fabric> written = MakeFabric(images.filePath("weave.png"));
    // The capital extension checks that the file type is recognised whatever its case. A body
    // written beside the package would be named Wool.fab, which is why that name is occupied
    // first.
    const QString path = out.filePath("Wool.ZFAB");
    // Someone's own body file of the same name stays as it is.
    QuilvanixTest::WriteTestFile(out.filePath("Wool.fab"), QByteArray("mine"));

    ASSERT_TRUE(written->WriteFabricFile(path));
    QFile own(out.filePath("Wool.fab"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));
    // Wool.ZFAB and the foreign Wool.fab; a third file would be a leftover of the writing.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);

    // The container carries a text summary of the fabric. Its colour is that of the front in row
    // 0, the current row: (0.2, 0.3, 0.4).
    KqFile container(path, KQFILE_USING_FILEPATH);
    ASSERT_TRUE(container.IsHeaderValid());
    EXPECT_EQ(container.GetFabricInfo().value("Type"), "Woven");
    EXPECT_EQ(container.GetFabricInfo().value("Thickness"), "0.7 mm");
    EXPECT_EQ(container.GetFabricInfo().value("ColorCode"), QColor::fromRgbF(0.2f, 0.3f, 0.4f).name());

    Fabric read;
    // Counted before the read, since folders from earlier reads in this process may still be
    // there.
    const qsizetype workFolders = WorkFolders().size();
    ASSERT_TRUE(read.ReadFabricFile(path, false));
    EXPECT_EQ(WorkFolders().size(), workFolders + 1) << "the images stay for the textures, the content copy goes";
    ExpectSameFabric(read, *written);
    // The property takes the file's base name, whereas the fabric keeps its stored name "Twill",
    // as ExpectSameFabric has just checked.
    EXPECT_EQ(read.GetPhysicalProperty().qsPhysicalPropertyName, "Wool");
    EXPECT_EQ(read.GetFilePath(), path);
    const Texture* base = read.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetBaseTexture();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(QFile::exists(base->GetImage()->GetFileName()));
    // The source image's folder still exists at this point, so the existence check alone would
    // also pass for a texture pointing back at the original.
    EXPECT_NE(base->GetImage()->GetFileName(), images.filePath("weave.png"));

    // Preset mode takes the physical property only.
    Fabric preset;
    ASSERT_TRUE(preset.ReadFabricFile(path, true));
    EXPECT_EQ(preset.GetPhysicalProperty().fSuK, 123456.0f);
    EXPECT_NE(preset.GetFabricType(), "Woven");
}

TEST(FabricRecord, OlderFabricFileBodies)
{
    AddColorways(1);
    QTemporaryDir dir;
    // Each row gives a version and the flag byte written into the body, then the values expected
    // from them. The same byte 1 means a fixed aspect ratio in versions 1 and 2 but back and side
    // faces in 3 and 13. Version 99 is not refused: it gives the same widths and ratios as 13.
    const struct {
        int version;
        uint8_t flags;
        bool back;
        bool aspect;
        float bucklingV;
        float width;
    } cases[] = {
        {1, 1, false, true, 0.6f, 1117.6f}, // with the pieces' pressure
        {2, 1, false, true, 0.6f, 1117.6f}, // the byte is the front face's aspect flag
        {3, 1, true, false, 0.6f, 1117.6f}, // one byte for both face flags
        {4, 0, false, false, 0.6f, 1117.6f}, // one buckling ratio for both
        {13, 1, true, false, 1.1f, 1500.0f}, {99, 0, false, false, 1.1f, 1500.0f},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("Old%1.fab").arg(c.version));
        QuilvanixTest::WriteTestFile(path, LegacyBody(c.version, c.flags));
        Fabric fabric;
        ASSERT_TRUE(fabric.ReadFabricFile(path, false)) << c.version;
        EXPECT_EQ(fabric.HasBackFaceMaterial(), c.back) << c.version;
        EXPECT_EQ(fabric.HasSideFaceMaterial(), c.back) << c.version;
        EXPECT_EQ(fabric.GetFaceFixedAspectRatio(kFaceFront), c.aspect) << c.version;
        // These bodies take the fabric's name from the file as well: version 4 is read from
        // Old4.fab and becomes "Old4".
        EXPECT_EQ(fabric.GetFabricName(), QStringLiteral("Old%1").arg(c.version));
        EXPECT_EQ(fabric.GetPhysicalProperty().qsPhysicalPropertyName, QStringLiteral("Old%1").arg(c.version));
        EXPECT_EQ(fabric.GetPhysicalProperty().fBuLR, 0.6f) << c.version;
        // Before version 13 the cases expect 0.6 in both directions; from 13 on the second ratio
        // has its own value, 1.1.
        EXPECT_EQ(fabric.GetPhysicalProperty().fBvLR, c.bucklingV) << c.version;
        EXPECT_EQ(fabric.GetWidth(), c.width) << c.version;
        EXPECT_EQ(fabric.GetLegacyPressure(), c.version < 2 ? 2.5f : 0.0f) << c.version;
        EXPECT_FLOAT_EQ(fabric.GetFaceMaterial(kFaceFront)->GetColor().x, 0.5f * 1.2248803f);
        if (c.version >= 13) {
            // Stretch curves never fall.
            const auto& curve = fabric.GetPhysicalProperty().listNonlinearSuK;
            ASSERT_EQ(curve.size(), 2u);
            EXPECT_EQ(curve[1].fStiffnessRatio, 2.0f);
        }
    }
}

TEST(FabricRecord, BadFilesAreRefusedAndLeaveTheFabricAlone)
{
    AddColorways(1);
    QTemporaryDir dir;
    const QByteArray legacy = LegacyBody(13, 1);
    QByteArray hugeCurve = LegacyBody(12, 0);
    // Several ways to fail: too few bytes for a version number, a body cut near its end or early
    // on, a count of 0xFFFFFF with nothing behind it, and bytes that are no package. The last case
    // is a complete body that is refused for its extension alone.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.fab", QByteArray()},
        {"short.fab", QByteArray("\x05\x00", 2)},
        {"cut.fab", legacy.left(legacy.size() - 3)},
        {"cutRow.fab", legacy.left(60)},
        {"rows.fab", Bytes().U32(10).Text("x").U8(0).U8(0).U32(0).U32(0xFFFFFF).ToByteArray()},
        {"map.fab", Bytes().U32(0x0C13090C).U32(7).ToByteArray()},
        {"noise.zfab", QByteArray(300, '\x42')},
        {"empty.zfab", QByteArray()},
        {"other.txt", legacy},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QuilvanixTest::WriteTestFile(path, c.bytes);
        Fabric fabric;
        // Name, colour and row are set and noted before the read, so a reader that filled the
        // fabric while still parsing would be caught.
        fabric.SetFabricName(QStringLiteral("Kept"));
        fabric.GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.1f, 0.2f, 0.3f, 1.0f));
        const ColorwayInfoList::Row row = fabric.GetColorwayInfo(0);
        EXPECT_FALSE(fabric.ReadFabricFile(path, false)) << c.name;
        EXPECT_EQ(fabric.GetFabricName(), "Kept") << c.name;
        EXPECT_EQ(fabric.GetColorwayInfo(0), row) << c.name;
        EXPECT_FALSE(fabric.HasBackFaceMaterial()) << c.name;
        // A successful read names the property after the file, so the renaming must wait until the
        // body has been accepted.
        EXPECT_EQ(fabric.GetPhysicalProperty().qsPhysicalPropertyName, "Default") << c.name;
        EXPECT_EQ(fabric.GetFilePath(), QString()) << c.name;
    }
    EXPECT_FALSE(Fabric().ReadFabricFile(dir.filePath("absent.fab"), false));
}

TEST(FabricRecord, FailedZippedFabricReadsLeaveNoWorkFolder)
{
    using QuilvanixTest::BuildZip;
    using QuilvanixTest::MakeZipEntry;
    AddColorways(1);
    QTemporaryDir dir;
    const QuilvanixTest::ZipEntry image = MakeZipEntry("weave.png", "png");
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The false checksum set next makes this entry fail although the archive's structure is
    // intact.
    QuilvanixTest::ZipEntry damaged = MakeZipEntry("Twill.fab", QByteArray("\x64\0\0\0body", 8));
    damaged.declaredCrc = 1;
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"damaged.zfab", BuildZip({image, damaged})},
        {"nobody.zfab", BuildZip({image})},
        {"badbody.zfab", BuildZip({image, MakeZipEntry("Twill.fab", QByteArray("\x05", 1))})},
        {"folders.zfab", BuildZip({MakeZipEntry("images/", {})})},
        // A package is flat: a readable body inside a folder is refused.
        {"nested.zfab", BuildZip({MakeZipEntry("sub/Twill.fab", LegacyBody(13, 1))})},
        {"climbing.zfab", BuildZip({MakeZipEntry("../Twill.fab", LegacyBody(13, 1))})},
        {"nozip.zfab", QByteArray("no zip at all")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // The zip data is wrapped in a properly written container, so the refusal has to come from
        // the content and not from a bad header.
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeZippedFabric);
        ASSERT_TRUE(writer.SetContent(c.content)) << c.name;
        ASSERT_TRUE(writer.SaveFile()) << c.name;
        // Taken anew for each case and after saving, so neither the writer nor an earlier case can
        // affect the comparison.
        const QStringList before = WorkFolders();
        Fabric fabric;
        EXPECT_FALSE(fabric.ReadFabricFile(path, false)) << c.name;
        EXPECT_EQ(WorkFolders(), before) << c.name;
    }
}
