/*
 * Exercises Fabric and FabricLibrary: roll widths, names, physical values and their XML, texture
 * transforms, resetting, loading from a file and web-cam snapshots. Most tests set values on a
 * fabric and read them back, directly or through its face materials. Tests of undoable edits keep
 * a RecordingUndoStack alive while they edit, then call Undo and Redo on its records by hand.
 * Colourways, textures, images and presets go into the one shared Library, so such tests prepare
 * it before they use the fabric.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::RecordingUndoStack;

namespace {

// Appends to the Library's colourways. Names and numbers start from 0 on each call, so a second
// call would repeat them.
void AddColorways(int count)
{
    ColorWay& colorways = Library::GetInstance()->GetColorwaysRef();
    for (int i = 0; i < count; ++i)
        colorways.emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
}

// Returns a shared pointer because FabricLibrary lists and the export name map hold fabrics that
// way.
std::shared_ptr<Fabric> Named(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    return fabric;
}

// Registers the texture with the Library as well as with the material. The returned pointer is for
// reading back what the fabric's setters did to it.
Texture* AddTexture(FaceMaterial& material, int kind, const vec2& size)
{
    auto* texture = new Texture(QStringLiteral("/textures/weave.png"), kind);
    texture->SetSize(size);
    Library::GetInstance()->AppendTexture(texture);
    material.AddTexture(texture);
    return texture;
}

// Compares exactly, without tolerance; the sizes used here are whole numbers that a float holds
// precisely.
void ExpectSize(const vec2& size, float width, float height)
{
    EXPECT_EQ(size.x, width);
    EXPECT_EQ(size.y, height);
}

} // namespace

TEST(FabricAttributes, RollWidthPresets)
{
    EXPECT_EQ(Fabric::GetWidthPresetNames(), QStringList({"Custom", "44\"", "55\"", "58\"", "60\"", "62\"", "70\""}));
    Fabric fabric;
    // Presets are positions in the name list, so 3 is 58 inches: 58 x 25.4 = 1473.2 mm.
    fabric.SetWidthPreset(3);
    EXPECT_EQ(fabric.GetWidth(), 1473.2f);
    EXPECT_EQ(fabric.GetWidthPreset(), 3);
    // Choosing Custom leaves the width alone. The preset then reads 0 although 1473.2 mm still
    // equals 58 inches, so it is not worked out from the width on reading.
    fabric.SetWidthPreset(0);
    EXPECT_EQ(fabric.GetWidth(), 1473.2f);
    EXPECT_EQ(fabric.GetWidthPreset(), 0);

    // Setting a width looks for the matching preset: 1524 mm is 60 inches (4), 1117.6 is 44 (1)
    // and 1778 is 70 (6). 1500 mm is about 59.06 inches, matches none and becomes Custom (0).
    const struct {
        float millimetres;
        int preset;
    } widths[] = {{1524.0f, 4}, {1500.0f, 0}, {1117.6f, 1}, {1778.0f, 6}};
    for (const auto& w : widths) {
        fabric.SetWidth(w.millimetres);
        EXPECT_EQ(fabric.GetWidthPreset(), w.preset) << w.millimetres;
    }
    fabric.SetWidthInInches(44.0f);
    EXPECT_EQ(fabric.GetWidth(), 1117.6f);
    EXPECT_EQ(fabric.GetWidthPreset(), 1);
    // 45 x 25.4 = 1143 mm, which is not in the list, so the preset falls back from 1 to Custom.
    fabric.SetWidthInInches(45.0f);
    EXPECT_EQ(fabric.GetWidth(), 1143.0f);
    EXPECT_EQ(fabric.GetWidthPreset(), 0);
}

TEST(FabricAttributes, RenameNamesTheOwnFaceMaterials)
{
    auto fabric = Named("Plain");
    // Gives the back a material of its own, so that Rename has two to name.
    fabric->SetFaceOwnMaterial(true, kFaceBack);
    fabric->Rename(QStringLiteral("Denim"));
    // The ID is part of the material names, which keeps fabrics of the same name apart.
    const QString id = QString::number(fabric->GetID());
    EXPECT_EQ(fabric->GetFaceMaterialRaw(kFaceFront)->GetName(), "Denim_FRONT_" + id);
    EXPECT_EQ(fabric->GetFaceMaterialRaw(kFaceBack)->GetName(), "Denim_BACK_" + id);
}

TEST(FabricPhysical, SettersStoreValuesInTheirUnits)
{
    Fabric fabric;
    fabric.SetWeight(300.0f);
    // The weight is kept as a density a million times smaller, 300 / 1,000,000 = 0.0003, and is
    // converted back on reading.
    EXPECT_FLOAT_EQ(fabric.GetDensity(), 0.0003f);
    EXPECT_FLOAT_EQ(fabric.GetWeight(), 300.0f);
    fabric.SetThickness(0.9f);
    fabric.SetFriction(0.2f);
    EXPECT_EQ(fabric.GetThickness(), 0.9f);
    EXPECT_EQ(fabric.GetFriction(), 0.2f);

    fabric.SetStretchWeft(100.0f);
    fabric.SetBendingWarp(10.0f);
    // The factor reaches stretch (100 to 200) and bending (10 to 20), but friction keeps its 0.2.
    fabric.ScalePhysicalProperty(2.0f);
    EXPECT_EQ(fabric.GetStretchWeft(), 200.0f);
    EXPECT_EQ(fabric.GetBendingWarp(), 20.0f);
    EXPECT_EQ(fabric.GetFriction(), 0.2f);
}

TEST(FabricPhysical, AssignmentTakesNameAndScalarsButKeepsCurvesAndType)
{
    Fabric fabric;
    // Works on a copy and sets it back whole. SetPhysicalProperty takes over type and curves,
    // which AssignPhysicalProperty below does not.
    PatternPhysicalProperty own = fabric.GetPhysicalProperty();
    own.enFabricType = FabricTypeWool;
    own.listNonlinearSvK = {NonlinearStiffness(1.0f, 1.0f)};
    fabric.SetPhysicalProperty(own);

    PatternPhysicalProperty other;
    other.qsPhysicalPropertyName = QStringLiteral("Cotton");
    other.enFabricType = FabricTypeSilk;
    other.fSuK = 7.0f;
    other.fThickness = 1.5f;
    // Two curve points against the fabric's one, so that the size shows whose list survived.
    other.listNonlinearSvK = {NonlinearStiffness(1.0f, 1.0f), NonlinearStiffness(2.0f, 2.0f)};
    fabric.AssignPhysicalProperty(other);
    EXPECT_EQ(fabric.GetPhysicalPropertyName(), "Cotton");
    EXPECT_EQ(fabric.GetStretchWeft(), 7.0f);
    EXPECT_EQ(fabric.GetThickness(), 1.5f);
    EXPECT_EQ(fabric.GetPhysicalProperty().enFabricType, FabricTypeWool);
    EXPECT_EQ(fabric.GetPhysicalProperty().listNonlinearSvK.size(), 1u);
}

TEST(FabricPhysical, SeamTapingPresetsAndFusibleRigid)
{
    Fabric fabric;
    fabric.SetThickness(0.9f);
    fabric.SetInternalDamping(0.5f);
    fabric.ApplySeamTapingPreset(0); // no presets: nothing
    EXPECT_EQ(fabric.GetPhysicalPropertyName(), "Default");

    // Without a "Fusible_Rigid" preset the built-in values; the thickness
    // and damping stay.
    fabric.AssignFusibleRigid();
    // The Library has no preset of this name yet, so the values checked next are the built-in
    // ones.
    EXPECT_EQ(fabric.GetPhysicalPropertyName(), "Fusible_Rigid");
    EXPECT_EQ(fabric.GetStretchWeft(), 1700000.0f);
    EXPECT_EQ(fabric.GetBendingWeft(), 20000.0f);
    EXPECT_EQ(fabric.GetThickness(), 0.9f);
    EXPECT_EQ(fabric.GetInternalDamping(), 0.5f);

    // A reference to the Library's own list: what is pushed here is what the fabric's preset calls
    // see.
    FabricLibrary& presets = Library::GetInstance()->GetFabricPresets(1);
    const char* names[] = {"Tape", "Fusible_Rigid"};
    for (const char* name : names) {
        auto preset = Named(name);
        PatternPhysicalProperty physical;
        physical.qsPhysicalPropertyName = QString::fromLatin1(name);
        // The list grows with each round, so Tape gets stretch 1 and Fusible_Rigid 2, which tells
        // later which preset was applied.
        physical.fSuK = static_cast<float>(presets.size() + 1);
        physical.fThickness = 0.3f;
        preset->AssignPhysicalProperty(physical);
        presets.push_back(preset);
    }
    EXPECT_EQ(Fabric::GetSeamTapingPresetNames(), QStringList({"Tape", "Fusible_Rigid"}));
    // One below and one above the two valid indices; both end up at the first preset, Tape.
    for (int index : {-1, 2}) {
        fabric.ApplySeamTapingPreset(index);
        EXPECT_EQ(fabric.GetPhysicalPropertyName(), "Tape") << index;
        EXPECT_EQ(fabric.GetSeamTapingPresetIndex(), 0);
    }
    // Now the preset is found and replaces the built-in values: stretch 2 instead of 1700000. Its
    // thickness of 0.3 is taken as well, where the built-in way kept 0.9.
    fabric.AssignFusibleRigid();
    EXPECT_EQ(fabric.GetStretchWeft(), 2.0f);
    EXPECT_EQ(fabric.GetThickness(), 0.3f);
    // The Library outlives this test's fabrics, and presets left in it would be seen by whatever
    // uses it next.
    presets.Clear();
}

TEST(FabricPhysical, XmlExportNamesCountUsesIgnoringCase)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    std::map<std::shared_ptr<Fabric>, QString> exportNames;
    QStringList used;
    std::vector<std::shared_ptr<Fabric>> fabrics;
    for (const char* name : {"Cotton", "Cotton", "Silk", "COTTON"}) {
        // The fabrics share the name F, so the export names can only come from the physical
        // property names.
        auto fabric = Named("F");
        PatternPhysicalProperty physical;
        physical.qsPhysicalPropertyName = QString::fromLatin1(name);
        physical.fDensity = 0.0003f;
        physical.fSuK = 1700000.0f;
        fabric->AssignPhysicalProperty(physical);
        fabric->WritePhysicalPropertyXml(writer, exportNames, used);
        fabrics.push_back(fabric);
    }
    // The suffix is the number of earlier uses, compared without case, while the spelling stays
    // the fabric's own. COTTON comes after two Cottons and becomes COTTON_2; Silk starts at 0.
    EXPECT_EQ(exportNames[fabrics[0]], "Cotton_0");
    EXPECT_EQ(exportNames[fabrics[1]], "Cotton_1");
    EXPECT_EQ(exportNames[fabrics[2]], "Silk_0");
    EXPECT_EQ(exportNames[fabrics[3]], "COTTON_2");
    // One entry per written fabric, repeats included; the next suffix is counted from this list.
    EXPECT_EQ(used.size(), 4);
    const QString text = QString::fromUtf8(xml);
    // The elements are written without a document start or root, so the text opens with the first
    // one. Numbers take the short form: 1700000 becomes 1.7e+06.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<PhysicalProperty PhysicalPropertyName=\"Cotton_0\" "
                                               "Stretch-Weft=\"1.7e+06\"")))
        << qPrintable(text);
    // The friction was never set here, so 0.03 is the default of a new PatternPhysicalProperty.
    EXPECT_TRUE(text.contains(QStringLiteral("Density=\"0.0003\" FrictionCoefficient=\"0.03\"/>")));
}

TEST(FabricTextureTransforms, AnglesWrapAndFollowTheBaseTexture)
{
    Fabric fabric;
    FaceMaterial& front = *fabric.GetFaceMaterialRaw(kFaceFront);
    Texture* base = AddTexture(front, kTextureBaseColor, vec2(100.0f, 50.0f));
    Texture* normal = AddTexture(front, kTextureNormalMap, vec2(10.0f, 10.0f));
    Texture* rough = AddTexture(front, kTextureRoughness, vec2(10.0f, 10.0f));
    // The angle is wrapped into a full turn, -30 + 360 = 330, and the normal and roughness maps
    // turn along with the base texture.
    fabric.SetFrontTextureAngle(-30.0f);
    EXPECT_EQ(base->GetAngle(), 330.0f);
    EXPECT_EQ(normal->GetAngle(), 330.0f);
    EXPECT_EQ(rough->GetAngle(), 330.0f);
    // 725 - 2 x 360 = 5. A map's own setter turns that map only; the base stays at 330.
    fabric.SetFrontNormalMapAngle(725.0f);
    EXPECT_EQ(normal->GetAngle(), 5.0f);
    EXPECT_EQ(base->GetAngle(), 330.0f);
    // Without its own material the back edits the front.
    fabric.SetBackRoughnessMapAngle(90.0f);
    EXPECT_EQ(rough->GetAngle(), 90.0f);
}

TEST(FabricTextureTransforms, LockedAspectRatioKeepsTheShape)
{
    Fabric fabric;
    FaceMaterial& front = *fabric.GetFaceMaterialRaw(kFaceFront);
    Texture* base = AddTexture(front, kTextureBaseColor, vec2(100.0f, 50.0f));
    // From here on the ratio 100 : 50 is kept: width 200 gives height 100, and height 25 gives
    // width 50.
    fabric.SetFrontFixedAspectRatio(true);
    fabric.SetFrontTextureWidth(200.0f);
    ExpectSize(base->GetSize(), 200.0f, 100.0f);
    fabric.SetFrontTextureHeight(25.0f);
    ExpectSize(base->GetSize(), 50.0f, 25.0f);
    fabric.SetFrontFixedAspectRatio(false);
    // Unlocked, the width changes alone and the height stays at the 25 set before.
    fabric.SetFrontTextureWidth(80.0f);
    ExpectSize(base->GetSize(), 80.0f, 25.0f);
    // A face without a normal map creates none.
    fabric.SetSideNormalMapWidth(30.0f);
    EXPECT_EQ(front.GetNormalMapTexture(), nullptr);
}

TEST(FabricLibraryOperations, ResetIsOneStepThatUndoes)
{
    RecordingUndoStack stack;
    // An empty list has nothing to reset and must not leave an empty step on the stack.
    FabricLibrary().ResetFabrics();
    EXPECT_TRUE(stack.records.empty());

    auto fabric = Named("Denim");
    fabric->SetFabricType(QStringLiteral("Woven"));
    fabric->SetStretchWeft(4.0f);
    FabricLibrary list{fabric};
    list.ResetFabrics();
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(fabric->GetFabricType(), "None");
    // Compared with a newly made property instead of a number, so the test follows the default if
    // it changes.
    EXPECT_EQ(fabric->GetStretchWeft(), PatternPhysicalProperty().fSuK);
    // Resetting clears type and physical values but not the name.
    EXPECT_EQ(fabric->GetFabricName(), "Denim");
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(fabric->GetFabricType(), "Woven");
    EXPECT_EQ(fabric->GetStretchWeft(), 4.0f);
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(fabric->GetFabricType(), "None");
}

namespace {

// Writes a Wool fabric file whose type, stretch, front colour and back material differ from a new
// fabric's, so that a load shows. The stack is a member and therefore records during the whole
// test.
class FabricFileLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The colourways must exist before the tests make their fabrics, whose material rows they
        // read up to index 2.
        AddColorways(3);
        ASSERT_TRUE(dir.isValid());
        auto source = Named("Wool");
        source->SetFabricType(QStringLiteral("Knit"));
        source->SetStretchWeft(321.0f);
        source->SetFaceOwnMaterial(true, kFaceBack);
        source->GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.1f, 0.2f, 0.3f, 1.0f));
        path = dir.filePath(QStringLiteral("Wool.zfab"));
        ASSERT_TRUE(source->WriteFabricFile(path));
        // Loading for all colourways has to come back to the current one. Starting at 1 makes that
        // visible, since an end at 0 could pass for a mere reset.
        Library::GetInstance()->SwitchColorwayQuietly(1);
    }

    QTemporaryDir dir;
    QString path;
    RecordingUndoStack stack;
};

} // namespace

TEST_F(FabricFileLoad, OneStepForEveryFabricAndColorway)
{
    auto a = Named("A");
    auto b = Named("B");
    // The last fabric in the last colourway, which is not the current one, shows that loading goes
    // through the whole list and each row.
    const FaceMaterial* oldFront = b->GetMaterial2D(2)->GetFaceRaw(kFaceFront);
    FabricLibrary list{a, b};
    ASSERT_TRUE(list.LoadFabricFileIntoAll(path, true, false, false));
    EXPECT_EQ(Library::GetInstance()->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(b->GetFabricName(), "Wool");
    EXPECT_EQ(b->GetFabricType(), "Knit");
    EXPECT_EQ(b->GetStretchWeft(), 321.0f);
    // The fixture set no physical property name on the source; loading brings this one.
    EXPECT_EQ(b->GetPhysicalPropertyName(), "Wool");
    EXPECT_TRUE(b->HasFace(kFaceBack));
    EXPECT_EQ(b->GetFilePath(), path);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReLoadFAB*>(stack.records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), "Load Fabric");
    // Two fabrics in three colourways make six materials.
    EXPECT_EQ(record->GetMaterialCount(), 6u);

    // The replaced materials are no longer in the fabrics, only in the record. They must survive
    // this purge, or Undo would put back pointers to deleted materials.
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    record->Undo(nullptr);
    EXPECT_EQ(b->GetFabricName(), "B");
    EXPECT_EQ(b->GetFabricType(), "None");
    EXPECT_TRUE(b->GetFilePath().isEmpty());
    EXPECT_EQ(b->GetStretchWeft(), PatternPhysicalProperty().fSuK);
    // The very same object returns, not a copy with equal values.
    EXPECT_EQ(b->GetMaterial2D(2)->GetFaceRaw(kFaceFront), oldFront);
    EXPECT_FALSE(b->HasFace(kFaceBack));
    record->Redo(nullptr);
    EXPECT_EQ(b->GetFabricName(), "Wool");
    EXPECT_EQ(b->GetFabricType(), "Knit");
    EXPECT_TRUE(b->HasFace(kFaceBack));
}

TEST_F(FabricFileLoad, PhysicalOnlyKeepsNamesAndMaterials)
{
    auto fabric = Named("Kept");
    const FaceMaterial* front = fabric->GetFaceMaterialRaw(kFaceFront);
    FabricLibrary list{fabric};
    // With these flags only the physical values are taken from the file, and no step is recorded.
    ASSERT_TRUE(list.LoadFabricFileIntoAll(path, false, false, true));
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(fabric->GetFabricName(), "Kept");
    EXPECT_EQ(fabric->GetFabricType(), "None");
    // The same pointer as before: the front material was not replaced.
    EXPECT_EQ(fabric->GetFaceMaterialRaw(kFaceFront), front);
    EXPECT_EQ(fabric->GetStretchWeft(), 321.0f);
    EXPECT_EQ(fabric->GetPhysicalPropertyName(), "Wool");
}

TEST_F(FabricFileLoad, AFileThatCannotBeReadChangesNothingAndRecordsNothing)
{
    // A package cut in half (the reader reports it) and a body that ends
    // early (reported here): one message each.
    const QString broken = dir.filePath(QStringLiteral("Broken.zfab"));
    QFile::copy(path, broken);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half the size cuts the package somewhere inside, so its end is missing.
    file.resize(file.size() / 2);
    file.close();
    const QString cut = dir.filePath(QStringLiteral("Cut.fab"));
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    QuilvanixTest::WriteTestFile(cut, QByteArray("\x0d\0\0\0\x04\0\0\0Cu", 10));

    for (const QString& bad : {broken, cut}) {
        auto fabric = Named("Kept");
        fabric->SetStretchWeft(5.0f);
        // The row as it was before the load, to compare with afterwards; a partly loaded fabric
        // would differ.
        const ColorwayInfoList::Row row = fabric->GetColorwayInfo(1);
        FabricLibrary list{fabric};
        // Messages may have piled up earlier, so the test counts from here and expects exactly one
        // more.
        const int messages = QuilvanixTest::Messages().Count();
        EXPECT_FALSE(list.LoadFabricFileIntoAll(bad, true, false, false));
        EXPECT_TRUE(stack.records.empty());
        EXPECT_EQ(QuilvanixTest::Messages().Count(), messages + 1) << qPrintable(bad);
        EXPECT_EQ(fabric->GetFabricName(), "Kept");
        EXPECT_EQ(fabric->GetStretchWeft(), 5.0f);
        EXPECT_EQ(fabric->GetColorwayInfo(1), row);
        EXPECT_TRUE(fabric->GetFilePath().isEmpty());
        // A failed load must also return to the colourway it started from.
        EXPECT_EQ(Library::GetInstance()->GetCurrentColorwayIndex(), 1);
    }
}

TEST(FabricSnapshots, WebcamFramesBecomeNumberedFrontTexturesInAPrivateFolder)
{
    Library* library = Library::GetInstance();
    Fabric fabric;
    fabric.ApplyWebcamSnapshot(); // no web-cam: nothing
    EXPECT_EQ(fabric.GetFaceBaseTexture(kFaceFront), nullptr);

    auto* webcam = new Texture(QString(), kTextureBaseColor);
    auto* frame = new Image(QStringLiteral("/camera/Webcam.png"));
    // The frame is entered in the Library's images before the texture refers to it.
    library->GetImages().push_back(frame);
    webcam->SetImage(frame);
    library->AppendTexture(webcam);
    webcam->IncreaseReferCount();
    library->SetWebcamTexture(webcam);

    // The fabric already has a front texture of 120 x 60. The snapshots replace it but take over
    // this size, whatever the size of the camera picture.
    AddTexture(*fabric.GetFaceMaterialRaw(kFaceFront), kTextureBaseColor, vec2(120.0f, 60.0f));
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Each round needs a new picture, because taking a snapshot leaves the frame empty, as
        // checked further down.
        frame->SetPicture(picture);
        fabric.ApplyWebcamSnapshot();
        const Texture* base = fabric.GetFaceBaseTexture(kFaceFront);
        ASSERT_NE(base, nullptr);
        ExpectSize(base->GetSize(), 120.0f, 60.0f);
        EXPECT_TRUE(frame->GetPicture().isNull());
        paths << base->GetFilePath();
    }
    // The snapshot folder lasts as long as the process: the frames take the
    // next free numbers there, one after the other.
    const QRegularExpression numbered(QStringLiteral("/Webcam_(\\d+)\\.PNG$"));
    const QRegularExpressionMatch first = numbered.match(paths[0]);
    const QRegularExpressionMatch second = numbered.match(paths[1]);
    ASSERT_TRUE(first.hasMatch()) << qPrintable(paths[0]);
    ASSERT_TRUE(second.hasMatch()) << qPrintable(paths[1]);
    // Only the step between the two numbers is fixed. The first depends on the snapshots already
    // taken in this process.
    EXPECT_EQ(second.captured(1).toInt(), first.captured(1).toInt() + 1);
    EXPECT_EQ(QFileInfo(paths[0]).absolutePath(), QFileInfo(paths[1]).absolutePath());
    // The file holds the full camera picture of 320 x 240; only the texture's size on the fabric
    // is 120 x 60.
    EXPECT_EQ(QImage(paths[1]).size(), QSize(320, 240));
    // The files go into a folder of their own and not straight into the system's temporary folder.
    EXPECT_NE(QFileInfo(paths[0]).absolutePath(), QDir::tempPath());
    library->ReleaseWebcamTexture();
}
