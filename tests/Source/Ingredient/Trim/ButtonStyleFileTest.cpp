// The button and buttonhole style packages: what the writers pack, what the
// readers rebuild from it, the older binary records, and the packages the
// readers refuse without changing the style they were applied to.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "ButtonStyleFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/ButtonStylePackages.h"
#include "support/DocumentPatternEditor.h"
#include "support/PresetPackages.h"
#include "support/TestEnvironment.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The program's shipped data folder is the read-only one while alive.
class ShippedData {
public:
    // The value from before is kept, so that the tests that follow find the variable as it was. An
    // object of this class has to be created before the data path is asked for and must live until
    // the last preset has been read.
    ShippedData() : previous(qgetenv("QV_DATA_DIR"))
    {
        qputenv("QV_DATA_DIR", QFile::encodeName(QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data"))));
    }
    ~ShippedData() { qputenv("QV_DATA_DIR", previous); }

private:
    QByteArray previous;
};

// Gives each test a temporary folder that is deleted with the fixture, and helpers that write
// packages into it and read them back. The readers are constructors, so they hand back a style
// even when reading failed, and the ok flag alone tells whether its content counts.
class ButtonStyleFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString At(const QString& name) const { return folder.filePath(name); }

    // The package reader with the argument set of LoadFromFile.
    static std::unique_ptr<ButtonHeadStyle> ReadHead(const QString& path, bool& ok)
    {
        return std::make_unique<ButtonHeadStyle>(path, false, false, 0, ok, false, true);
    }
    static std::unique_ptr<ButtonHoleStyle> ReadHole(const QString& path, bool& ok)
    {
        return std::make_unique<ButtonHoleStyle>(path, false, false, 0, ok, false, true);
    }

    // Takes a snapshot of a style as the map it would be saved as. Tests compare a snapshot from
    // before a call with one from after it to show that the call left the style alone.
    static KqVariantMap RecordOf(ButtonStyleBase& style)
    {
        KqVariantMap map;
        style.Save(map);
        return map;
    }

    // A bare archive (the older package form) of the record and files.
    QString WriteBarePackage(const QString& name, const std::vector<std::pair<QByteArray, QByteArray>>& entries)
    {
        const QString path = At(name);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a string. The caller gets the path even when writing failed.
        EXPECT_TRUE(WriteBytesTo(path, ArchiveOf(entries)));
        return path;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ButtonStyleFileTest, HeadPackageRoundTripRebuildsTheButtonFromItsModel)
{
    // The dot inside the name matters: cutting at the first dot instead of the last would name the
    // record Blue.bnd.
    const QString path = WriteHeadPackage(folder.path(), QStringLiteral("Blue.Coat"));
    ASSERT_FALSE(path.isEmpty());
    // The record is named after the package up to its last dot.
    EXPECT_EQ(ContainerEntryNames(path, KqFileTypeButton),
              (QStringList{"Blue.Coat-model.obj", "Blue.Coat-thumb.png", "Blue.Coat.bnd"}));

    bool ok = false;
    const std::unique_ptr<ButtonHeadStyle> read = ReadHead(path, ok);
    ASSERT_TRUE(ok);
    // The document remembers the package it read last.
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kButtonStyleFileRecord)->path, path);
    EXPECT_EQ(read->GetName(), QStringLiteral("Blue.Coat"));
    EXPECT_EQ(read->GetButtonType(), 3);
    EXPECT_EQ(read->GetFilePath(), path);
    // The model's extents: 15 wide, 3 thick; the unset sizes take them.
    EXPECT_NEAR(read->GetObjWidth(), 15.0f, 1e-3f);
    EXPECT_NEAR(read->GetObjThickness(), 3.0f, 1e-3f);
    EXPECT_NEAR(read->GetPlanarSize(), 15.0f, 1e-3f);
    EXPECT_NEAR(read->GetThickness(), 3.0f, 1e-3f);
    ASSERT_NE(read->GetMatShape(), nullptr);
    EXPECT_GT(read->GetVertexCount(), 0u);
    // The files it names are the unpacked ones, not the writer's.
    EXPECT_EQ(GetPathFileName(read->GetObjPath()), QStringLiteral("Blue.Coat-model.obj"));
    EXPECT_NE(GetPathFolder(read->GetObjPath()), GetPathFolder(ToForwardSlashes(path)));
    EXPECT_TRUE(QFileInfo(read->GetObjPath()).isFile());
    ASSERT_NE(read->GetPreviewPixmap(), nullptr);
    EXPECT_EQ(read->GetPreviewPixmap()->size(), QSize(8, 8));
    // The fabric of a button weighs something.
    ASSERT_TRUE(read->GetFabric());
    // The reader is expected to give the fabric a density of at least this much, so that a button
    // never ends up without weight.
    EXPECT_GE(read->GetFabric()->GetPhysicalProperty().fDensity, 1e-5f);

    // Written again from what was read, the package reads the same.
    QString error;
    const QString again = At(QStringLiteral("Again.btn"));
    // This time the package is written from the unpacked model and picture, not from the files the
    // first writer used.
    ASSERT_TRUE(read->SaveToFile(again, error)) << qUtf8Printable(error);
    bool okAgain = false;
    const std::unique_ptr<ButtonHeadStyle> reread = ReadHead(again, okAgain);
    ASSERT_TRUE(okAgain);
    // IsSameAs compares file names without their folders, so it does not matter that the two
    // packages were unpacked to different places.
    EXPECT_TRUE(reread->IsSameAs(*read));
}

TEST_F(ButtonStyleFileTest, HolePackageRoundTripKeepsThePrintAndItsSize)
{
    const QString path = WriteHolePackage(folder.path(), QStringLiteral("Slit"));
    ASSERT_FALSE(path.isEmpty());
    // A hole package carries the picture of the hole and the record, but no model.
    EXPECT_EQ(ContainerEntryNames(path, KqFileTypeButtonHole), (QStringList{"Slit-hole.png", "Slit.bnd"}));

    bool ok = false;
    const std::unique_ptr<ButtonHoleStyle> read = ReadHole(path, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kButtonHoleStyleFileRecord)->path, path);
    EXPECT_EQ(read->GetName(), QStringLiteral("Slit"));
    ASSERT_NE(read->GetPrintTexture(), nullptr);
    EXPECT_NEAR(read->GetPrintSize().x, 20.0f, 1e-4f);
    EXPECT_NEAR(read->GetPrintSize().y, 5.0f, 1e-4f);
    // The width of the style agrees with the width of its print, 20, as it does after SetWidth.
    EXPECT_NEAR(read->GetPlanarSize(), 20.0f, 1e-4f);
    EXPECT_TRUE(QFileInfo(read->GetButtonHoleImagePath()).isFile());
}

TEST_F(ButtonStyleFileTest, OlderHeadRecordOfVersionOneTakesItsWidthFromTheModel)
{
    LegacyButtonStyleFields fields;
    fields.name = QStringLiteral("Old");
    fields.buttonType = 2;
    // The width of 1 is wrong for the model on purpose. A disc of radius 5 is 10 wide, so a 10
    // read back can only have come from the model.
    fields.objWidth = 1.0f;
    // The text NULL in a name field means that there is no such file, which leaves the model as
    // the one file of this package.
    fields.thumbnailName = QStringLiteral("NULL");
    fields.objName = QStringLiteral("old.obj");
    fields.holeImageName = QStringLiteral("NULL");
    fields.holeMapName = QStringLiteral("NULL");
    // The last argument leaves the planar size out of the record, as version 1 has it. The reader
    // has to know that from the version, or it would take the bytes that follow for a size.
    const QByteArray record = LegacyRecord(1, false, fields, false);
    ASSERT_FALSE(record.isEmpty());
    // The older packages are the bare archive, without a container.
    const QString path =
        WriteBarePackage(QStringLiteral("Old.btn"), {{"Old.bnd", record}, {"old.obj", DiscObj(5.0f, 2.0f)}});

    bool ok = false;
    const std::unique_ptr<ButtonHeadStyle> read = ReadHead(path, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read->GetName(), QStringLiteral("Old"));
    EXPECT_EQ(read->GetButtonType(), 2);
    // Version 1 has no planar size: the model's width becomes it.
    EXPECT_NEAR(read->GetObjWidth(), 10.0f, 1e-3f);
    EXPECT_NEAR(read->GetPlanarSize(), 10.0f, 1e-3f);
    EXPECT_NEAR(read->GetThickness(), 2.0f, 1e-3f);
    ASSERT_NE(read->GetMatShape(), nullptr);
    // The older material went into the fabric's front face.
    ASSERT_NE(read->GetMaterial(0), nullptr);
}

TEST_F(ButtonStyleFileTest, ProjectVersionOverrideDecidesThePlanarSizeField)
{
    LegacyButtonStyleFields fields;
    fields.name = QStringLiteral("Kept");
    fields.objWidth = 4.0f;
    fields.planarSize = 12.5f;
    // With no model named, nothing can replace the sizes read from the record, so they show
    // directly what the reader took from it.
    fields.thumbnailName = fields.objName = fields.holeImageName = fields.holeMapName = QStringLiteral("NULL");
    struct Case {
        unsigned int projectVersion;
        bool withPlanarSize;
        float planarSize;
    };
    // The package claims version 1 (no planar size); the project's number
    // decides.
    for (const Case& c : {Case{243, false, 0.0f}, Case{244, true, 12.5f}}) {
        const QString name = QStringLiteral("Kept%1.btn").arg(c.projectVersion);
        const QString path = WriteBarePackage(name, {{"Kept.bnd", LegacyRecord(1, false, fields, c.withPlanarSize)}});
        bool ok = false;
        // The number is passed in place of the 0 that the other tests use, with which the version
        // in the record itself counts.
        ButtonHeadStyle read(path, false, false, c.projectVersion, ok, true, false);
        ASSERT_TRUE(ok) << c.projectVersion;
        EXPECT_EQ(read.GetName(), QStringLiteral("Kept")) << c.projectVersion;
        EXPECT_FLOAT_EQ(read.GetObjWidth(), 4.0f) << c.projectVersion;
        EXPECT_FLOAT_EQ(read.GetPlanarSize(), c.planarSize) << c.projectVersion;
        EXPECT_EQ(read.GetObjPath(), QStringLiteral("NULL")) << c.projectVersion;
    }
}

TEST_F(ButtonStyleFileTest, RefusedPackagesLeaveTheTargetStyleAsItWas)
{
    const QByteArray notAMap = QByteArray("\x20\x00\x00\x00", 4) + QByteArray(40, '\x7f');
    const QByteArray noStyleKey = [] {
        KqVariantMap map;
        SetValueMapString(map, "qsName", QStringLiteral("no style"));
        return MapBytes(map);
    }();
    // A style that names no model reads, but has no button to give.
    const QByteArray withoutModel = [] {
        ButtonHeadStyle bare;
        bare.SetName(QStringLiteral("bare"));
        KqVariantMap map;
        // The reader looks for the style under this key of the outer map, so the bare record is
        // wrapped in it. Without the wrapping, this row would repeat the one for a map without the
        // style.
        KqVariantMapInsert(map, "mapButtonStyleBase", KqVariantFromMap(RecordOf(bare)));
        return MapBytes(map);
    }();
    struct Case {
        const char* what;
        std::vector<std::pair<QByteArray, QByteArray>> entries;
        bool reads; // the package reader's ok flag
    };
    // The first four rows fail in the package reader already. The last one passes it and is
    // refused later, when LoadFromFile finds no model to take over, so its flag is true although
    // the load still fails.
    const Case cases[] = {
        {"a record that does not parse as a map", {{"Bad.bnd", notAMap}}, false},
        {"a map without the style", {{"Bad.bnd", noStyleKey}}, false},
        {"no record", {{"other.txt", QByteArray("x")}}, false},
        {"a cut older record", {{"Bad.bnd", QByteArray("\x01\x00\x00\x00\x05", 5)}}, false},
        {"a style without a model", {{"Bad.bnd", withoutModel}}, true},
    };
    for (const Case& c : cases) {
        const QString path = WriteBarePackage(QStringLiteral("Bad.btn"), c.entries);
        // The flag starts as true, so a reader that fails has to clear it itself for the check to
        // pass.
        bool ok = true;
        ReadHead(path, ok);
        EXPECT_EQ(ok, c.reads) << c.what;

        ButtonHeadStyle target;
        target.SetName(QStringLiteral("Held"));
        // The target gets a name and sizes of its own, so that a partial load would show as a
        // difference between the snapshots.
        target.StoreSize(11.0f, 2.0f);
        const KqVariantMap before = RecordOf(target);
        // The messages are shared between tests, so they are cleared here to make the last one
        // belong to this load.
        Messages().Reset();
        EXPECT_FALSE(target.LoadFromFile(path, true, true)) << c.what;
        EXPECT_TRUE(RecordOf(target) == before) << c.what;
        // The path of a refused package must not be remembered either.
        EXPECT_TRUE(target.GetFilePath().isEmpty()) << c.what;
        ASSERT_GE(Messages().Count(), 1) << c.what;
        EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14010")) << c.what;
        // The next row writes its package under the same name, so the old file is taken away
        // first.
        QFile::remove(path);
    }

    // A hole package without a picture reads, but has no look to give.
    const QByteArray holeRecord = [] {
        KqVariantMap style;
        SetValueMapString(style, "qsButtonHoleImageName", QStringLiteral("NULL"));
        KqVariantMap map;
        KqVariantMapInsert(map, "mapButtonStyleBase", KqVariantFromMap(style));
        return MapBytes(map);
    }();
    const QString holePath = WriteBarePackage(QStringLiteral("Plain.bth"), {{"Plain.bnd", holeRecord}});
    // Here the flag starts as false, so the true expected below has to come from the reader.
    bool ok = false;
    EXPECT_EQ(ReadHole(holePath, ok)->GetPrintTexture(), nullptr);
    EXPECT_TRUE(ok);
    ButtonHoleStyle target;
    target.SetName(QStringLiteral("Held"));
    const KqVariantMap before = RecordOf(target);
    Messages().Reset();
    EXPECT_FALSE(target.LoadFromFile(holePath, true, true));
    EXPECT_TRUE(RecordOf(target) == before);
    ASSERT_GE(Messages().Count(), 1);
    // Holes have an error code of their own, next to the W14010 of the button styles.
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14011"));
}

TEST_F(ButtonStyleFileTest, NamesFromAPackageStayInsideItsFolder)
{
    LegacyButtonStyleFields fields;
    fields.name = QStringLiteral("Sly");
    // The first three names lead out of the folder or into a subfolder, and the package holds no
    // file for any of them. Only fine.png is both a plain name and packed.
    fields.thumbnailName = QStringLiteral("../../outside.png");
    fields.objName = QStringLiteral("/etc/passwd");
    fields.holeImageName = QStringLiteral("sub/inner.png");
    fields.holeMapName = QStringLiteral("fine.png");
    // A capital extension is still the record.
    const QString path = WriteBarePackage(
        QStringLiteral("Sly.btn"), {{"SLY.BND", LegacyRecord(2, false, fields, true)}, {"fine.png", PngBytes()}});
    // A real picture with the name used in the record is placed next to the package, so a file of
    // that name does exist outside the unpacked folder.
    QFile outside(At(QStringLiteral("outside.png")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(PngBytes());
    outside.close();

    bool ok = false;
    const std::unique_ptr<ButtonHeadStyle> read = ReadHead(path, ok);
    ASSERT_TRUE(ok);
    // A name without an unpacked file behind it becomes NULL, so no path that leads elsewhere is
    // left in the style.
    EXPECT_EQ(read->GetThumbnailPath(), QStringLiteral("NULL"));
    EXPECT_EQ(read->GetObjPath(), QStringLiteral("NULL"));
    EXPECT_EQ(read->GetButtonHoleImagePath(), QStringLiteral("NULL"));
    EXPECT_EQ(GetPathFileName(read->GetButtonHoleMapPath()), QStringLiteral("fine.png"));
    EXPECT_EQ(read->GetPreviewPixmap(), nullptr);
    // Nothing was unpacked beside the package.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ButtonStyleFileTest, StyleFilesOfAProjectAreNamedUpToTheLastDotAndStayAligned)
{
    ButtonHeadStyleLibrary styles(true);
    auto* good = new ButtonHeadStyle();
    good->SetName(QStringLiteral("Good"));
    auto* broken = new ButtonHeadStyle();
    broken->SetName(QStringLiteral("Broken"));
    const QString notObj = At(QStringLiteral("broken.obj"));
    // The file exists but holds no model, so packing the second style fails while the styles
    // around it succeed.
    ASSERT_TRUE(WriteBytesTo(notObj, QByteArray("not a model")));
    broken->SetObjPath(notObj);
    styles.push_back(good);
    styles.push_back(broken);
    styles.push_back(new ButtonHeadStyle());

    KqVariantArray entries;
    std::set<QString> files;
    Messages().Reset();
    styles.SaveStyleFiles(entries, At(QStringLiteral("Coat.old.prj")), files);
    // The failed style still gets an entry, so entry 2 goes on belonging to style 2. Dropping it
    // would pair the third style's package with the second style.
    ASSERT_EQ(entries.size(), 3u);
    const QString base = At(QStringLiteral("Coat.old"));
    // The number in a file name is the position of the style in the list, so _1 is left out and
    // not given to the next style. The base is cut at the last dot, which keeps the .old.
    EXPECT_EQ(files, (std::set<QString>{base + QStringLiteral("_0.btn"), base + QStringLiteral("_2.btn")}));
    QStringList names;
    for (const KqVariant& entry : entries) {
        KqVariantMap map;
        ASSERT_TRUE(entry.toMap(map));
        // The text starts empty for each entry, so an entry without a name shows up as an empty
        // string in the list.
        QString name;
        GetValueMapString(map, "qsName", name);
        names << name;
    }
    EXPECT_EQ(names, (QStringList{"Coat.old_0.btn", "", "Coat.old_2.btn"}));
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12017"));
    EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("Invalid OBJ File. ")));
}

TEST_F(ButtonStyleFileTest, LoadFromFileReplacesTheContentAndResetComesBackToThePreset)
{
    const QString path = WriteHeadPackage(folder.path(), QStringLiteral("Loaded"));
    ASSERT_FALSE(path.isEmpty());
    ButtonHeadStyle target;
    target.SetName(QStringLiteral("Mine"));
    // With false as the last argument the style keeps its own name, while path, size and model
    // come from the package.
    ASSERT_TRUE(target.LoadFromFile(path, true, false));
    EXPECT_EQ(target.GetName(), QStringLiteral("Mine"));
    EXPECT_EQ(target.GetFilePath(), path);
    EXPECT_NEAR(target.GetPlanarSize(), 15.0f, 1e-3f);
    EXPECT_NE(target.GetMatShape(), nullptr);

    // The shipped preset: 15 mm, its name not taken.
    const ShippedData data;
    ButtonHeadStyle reset;
    reset.SetName(QStringLiteral("Mine"));
    reset.ResetToDefault();
    EXPECT_EQ(reset.GetName(), QStringLiteral("Mine"));
    EXPECT_NE(reset.GetMatShape(), nullptr);
    EXPECT_NEAR(reset.GetPlanarSize(), 15.0f, 1e-3f);
    ButtonHoleStyle hole;
    // This follows the same rule as CopyFrom, which changes nothing in a hole style that has no
    // print.
    hole.ResetToDefault();
    // A style without a print takes nothing from the preset.
    EXPECT_EQ(hole.GetPrintTexture(), nullptr);
}

TEST_F(ButtonStyleFileTest, ShippedPresetsRead)
{
    const ShippedData data;
    bool ok = false;
    const std::unique_ptr<ButtonHeadStyle> head =
        ReadHead(GetReadOnlyDataPath() + QStringLiteral("Preset/Button/Basic_Button.btn"), ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(head->GetMatShape(), nullptr);
    EXPECT_NEAR(head->GetPlanarSize(), 15.0f, 1e-3f);
    EXPECT_NE(head->GetPreviewPixmap(), nullptr);
    const std::unique_ptr<ButtonHoleStyle> hole =
        ReadHole(GetReadOnlyDataPath() + QStringLiteral("Preset/Button/ButtonHole01.bth"), ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(hole->GetPrintTexture(), nullptr);
    EXPECT_NEAR(hole->GetPrintSize().x, 20.0f, 1e-3f);
    EXPECT_NEAR(hole->GetPrintSize().y, 5.0f, 1e-3f);
}

namespace {

// The document holds a button style and a hole style read from packages; a
// panel of the editor carries a buttonhole of the hole style and the editor
// a button of the button style, so both are in use.
class ClothFileStyleLists : public ButtonStyleFileTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the packages below are written into its folder.
        ButtonStyleFileTest::SetUp();
        bool ok = false;
        const QString headPath = WriteHeadPackage(folder.path(), QStringLiteral("Horn"));
        const QString holePath = WriteHolePackage(folder.path(), QStringLiteral("Keyhole"));
        ASSERT_FALSE(headPath.isEmpty());
        ASSERT_FALSE(holePath.isEmpty());
        // The style leaves its unique_ptr here, because the library takes a plain pointer and goes
        // on holding it after the test.
        head = ReadHead(headPath, ok).release();
        ASSERT_TRUE(ok);
        library->AddButtonHeadStyle(head, false, false);
        hole = ReadHole(holePath, ok).release();
        ASSERT_TRUE(ok);
        library->AddButtonHoleStyle(hole, false, false);
        // These links are what makes the styles count as used. The writers skip a style that no
        // button or hole in the editor refers to.
        button.SetHeadStyle(head);
        buttonhole.SetHoleStyle(hole);
        panel.listPrintTexture.push_back(&buttonhole);
        editor.GetPatterns().push_back(&panel);
        // The button itself stands in the editor's list of patterns, whereas the buttonhole is
        // reached through the panel that carries it.
        editor.GetPatterns().push_back(&button);
    }
    void TearDown() override
    {
        // The panel and the button are members declared after the editor and are destroyed before
        // it, so the editor has to let go of them first. The same holds for the buttonhole in the
        // panel's list.
        editor.GetPatterns().clear();
        panel.listPrintTexture.clear();
    }

    Library* library = Library::GetInstance();
    DocumentFabric fabric;
    DocumentPatternEditor editor;
    Pattern panel;
    ButtonHead button;
    ButtonHole buttonhole;
    ButtonHeadStyle* head = nullptr;
    ButtonHoleStyle* hole = nullptr;
};

} // namespace

TEST_F(ClothFileStyleLists, TheUsedStylesComeBackFromTheirMapsAndPackages)
{
    // A style no button uses is not written.
    library->AddButtonHeadStyle(new ButtonHeadStyle(), false, false);
    KqVariantArray maps;
    KqVariantArray heads;
    KqVariantArray holes;
    std::set<QString> files;
    // The dot in v1 shows that the base name is cut at the last dot here too, giving Coat.v1_0.
    const QString clothPath = At(QStringLiteral("Coat.v1.pac"));
    library->SaveButtonStyleMaps(maps, files);
    library->SaveButtonStylePackages(heads, clothPath, files);
    library->SaveButtonHoleStylePackages(holes, clothPath, files);
    ASSERT_EQ(maps.size(), 1u);
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(holes.size(), 1u);
    // The first button style and the first hole style both get the number 0, and their extensions
    // keep the two files apart.
    EXPECT_EQ(files.count(At(QStringLiteral("Coat.v1_0.btn"))), 1u);
    EXPECT_EQ(files.count(At(QStringLiteral("Coat.v1_0.bth"))), 1u);

    // Read back as an added garment: the map pairs with its package.
    std::vector<ButtonHeadStyle*> loadedHeads;
    int headBase = -1;
    // The library already holds the used style and the unused one. Loaded styles are appended
    // behind them, so the base index equals the old count.
    const int stylesBefore = static_cast<int>(library->GetButtonHeadStyles().size());
    library->LoadButtonStylesFromMaps(maps, heads, folder.path(), 0, loadedHeads, headBase, true);
    ASSERT_EQ(loadedHeads.size(), 1u);
    EXPECT_EQ(headBase, stylesBefore);
    EXPECT_EQ(loadedHeads[0]->GetName(), QStringLiteral("Horn"));
    EXPECT_TRUE(loadedHeads[0]->IsSameAs(*head));
    std::vector<ButtonHeadStyle*> fromPackages;
    // The packages are read a second time without the maps, to show that they carry the whole
    // style by themselves, model included.
    library->LoadButtonStylesFromPackages(heads, folder.path(), 0, fromPackages, headBase, true);
    ASSERT_EQ(fromPackages.size(), 1u);
    EXPECT_TRUE(fromPackages[0]->IsSameAs(*head));
    EXPECT_NE(fromPackages[0]->GetMatShape(), nullptr);
    std::vector<ButtonHoleStyle*> loadedHoles;
    int holeBase = -1;
    library->LoadButtonHoleStylesFromPackages(holes, folder.path(), 0, loadedHoles, holeBase, true);
    ASSERT_EQ(loadedHoles.size(), 1u);
    ASSERT_NE(loadedHoles[0]->GetPrintTexture(), nullptr);
    EXPECT_NEAR(loadedHoles[0]->GetPrintSize().x, 20.0f, 1e-4f);
}

TEST_F(ClothFileStyleLists, APackageNamedOutsideTheFolderIsNotRead)
{
    // The package lies one folder up; the record names it from below.
    const QString inner = At(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    KqVariantArray heads;
    std::set<QString> files;
    // The package is written for real into the outer folder, so ../Coat_0.btn seen from inner
    // leads to a readable file. The load must therefore fail because of the name and not because
    // the file is missing.
    library->SaveButtonStylePackages(heads, At(QStringLiteral("Coat.pac")), files);
    ASSERT_EQ(heads.size(), 1u);
    KqVariantArray climbing;
    for (const char* name : {"../Coat_0.btn", "/etc/Coat_0.btn"}) {
        KqVariantMap entry;
        SetValueMapString(entry, "qsName", QString::fromLatin1(name));
        climbing.push_back(KqVariantFromMap(entry));
    }
    const size_t before = library->GetButtonHeadStyles().size();
    std::vector<ButtonHeadStyle*> loaded;
    int base = -1;
    Messages().Reset();
    library->LoadButtonStylesFromPackages(climbing, inner, 0, loaded, base, true);
    // A refused entry leaves no placeholder in the result, and the library does not grow either.
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(library->GetButtonHeadStyles().size(), before);
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14010"));
}

TEST_F(ButtonStyleFileTest, APackageAppliedToAListIsOneUndoStep)
{
    const QString path = WriteHeadPackage(folder.path(), QStringLiteral("Horn"));
    ASSERT_FALSE(path.isEmpty());
    Library* library = Library::GetInstance();
    // The editor provides the undo steps that are taken back and repeated below.
    DocumentPatternEditor editor;
    ButtonHeadStyleLibrary selected(false);
    // Styles as the document has them: each with its model.
    for (const char* name : {"First", "Second"}) {
        bool ok = false;
        ButtonHeadStyle* style = ReadHead(WriteHeadPackage(folder.path(), QString::fromLatin1(name)), ok).release();
        ASSERT_TRUE(ok);
        // The size of 11 differs from the 15 in the package, so both the load and its undo can be
        // seen in the numbers as well as in the names.
        style->StoreSize(11.0f, 2.0f);
        library->AddButtonHeadStyle(style, false, false);
        selected.push_back(style);
    }

    // Both styles take the name from the package as well, unlike in the test above that keeps the
    // target's own name.
    selected.LoadFromFile(path, true);
    for (ButtonHeadStyle* style : selected) {
        EXPECT_EQ(style->GetName(), QStringLiteral("Horn"));
        EXPECT_NEAR(style->GetPlanarSize(), 15.0f, 1e-3f);
        EXPECT_NE(style->GetMatShape(), nullptr);
    }
    // A single call has to bring back both styles. With one step for each style, one of them would
    // still be named Horn here.
    editor.Undo();
    EXPECT_EQ(selected[0]->GetName(), QStringLiteral("First"));
    EXPECT_EQ(selected[1]->GetName(), QStringLiteral("Second"));
    for (ButtonHeadStyle* style : selected)
        EXPECT_NEAR(style->GetPlanarSize(), 11.0f, 1e-3f);
    editor.Redo();
    for (ButtonHeadStyle* style : selected) {
        EXPECT_EQ(style->GetName(), QStringLiteral("Horn"));
        EXPECT_NEAR(style->GetPlanarSize(), 15.0f, 1e-3f);
    }

    // A package that is not read changes none of them and makes no step.
    const QString broken = At(QStringLiteral("broken.btn"));
    ASSERT_TRUE(WriteBytesTo(broken, QByteArray("not a package")));
    // The snapshot is taken after Redo, so it holds the content loaded from Horn.
    const KqVariantMap before = RecordOf(*selected[0]);
    selected.LoadFromFile(broken, true);
    EXPECT_TRUE(RecordOf(*selected[0]) == before);
    // If the failed load had made a step, this call would take back that one and the name would
    // still be Horn. Coming back to First shows that the earlier load is still the last step.
    editor.Undo();
    EXPECT_EQ(selected[0]->GetName(), QStringLiteral("First"));
}

TEST_F(ButtonStyleFileTest, AMissingPresetLeavesTheStyleAndTheLogAlone)
{
    QTemporaryDir empty;
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    // The data folder is a fresh empty one, so there is no preset to find.
    qputenv("QV_DATA_DIR", QFile::encodeName(empty.path()));
    ButtonHeadStyle head;
    head.SetName(QStringLiteral("Mine"));
    head.StoreSize(11.0f, 2.0f);
    const KqVariantMap before = RecordOf(head);
    Messages().Reset();
    head.ResetToDefault();
    // The variable is put back right after the one call that needs it, before anything is checked.
    qputenv("QV_DATA_DIR", previous);
    EXPECT_TRUE(RecordOf(head) == before);
    // A missing preset passes without a message, unlike a package given to LoadFromFile, which
    // reports W14010 when it is refused.
    EXPECT_EQ(Messages().Count(), 0);
}
