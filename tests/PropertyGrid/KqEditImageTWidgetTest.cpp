// The texture rows of the property pages over fabric face materials: a
// picked image is one undo step per pick that undo takes back, each face
// gets a texture of its own, a file that gives no texture changes nothing
// and is told, the delete button and the normal-map row's reset are one
// step each, and a first normal map switches the map on at strength 10.
// Over trims, puckering styles, stitch normal maps and seam groups the same
// row changes the owners' pictures, one step each.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "PropertyGrid/KqEditImageNormalMap.h"
#include "PropertyGrid/KqEditImageT.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UnReChangeTextureAvatar.h"
#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"
#include "Source/PatternEditor/UnRe/UnReSetPuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapTexture.h"
#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

using FaceTextureRow = KqEditImageT<FaceMaterial>;
using NormalMapRow = KqEditImageNormalMap<FaceMaterial>;

// Each test hands elements to a row, emits ImageChanged in place of a file chosen by the user, and
// inspects the one record that lands in the stack. Undo and Redo are called on that record
// directly, so the list keeps its size until a test clears it.
class TextureRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        // The vector shares ownership of the fabrics, which keeps the raw pointers given out by
        // Selection valid for the whole test.
        for (int i = 0; i < 3; ++i) {
            auto fabric = std::make_shared<Fabric>();
            fabric->SetFabricName(QStringLiteral("Fabric %1").arg(i));
            library->AddFabric(fabric, false, false);
            fabrics.push_back(fabric);
        }
        weave = WriteImage(QStringLiteral("weave.png"), 40, 20);
        relief = WriteImage(QStringLiteral("relief.png"), 16, 16);
        // The file exists and can be read but holds plain text, so loading fails at the decoding
        // and not at the opening.
        QuilvanixTest::WriteTestFile(folder.filePath(QStringLiteral("broken.png")), "this is no picture");
        broken = folder.filePath(QStringLiteral("broken.png"));
        // The context copies the library pointer, which is null until the lines above have set it;
        // that is why it is handed over here and not where the rows are built.
        row.SetPageContext(Context());
        normalRow.SetPageContext(Context());
    }

    // The records let go of their textures before the Library goes.
    void TearDown() override { stack.records.clear(); }

    PropertyPageContext Context() { return {library, nullptr, nullptr, &stack}; }

    QString WriteImage(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = folder.filePath(name);
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static FaceMaterial* Front(const Fabric& fabric) { return fabric.GetFaceMaterial(kFaceFront); }

    // Takes the first count fabrics. The count is not checked and must not exceed the three that
    // SetUp makes.
    std::vector<Element*> Selection(size_t count) const
    {
        std::vector<Element*> selection;
        for (size_t i = 0; i < count; ++i)
            selection.push_back(fabrics[i].get());
        return selection;
    }

    // A face without a texture gives an empty string, so comparing it with a path fails the check
    // instead of reading through null.
    static QString BaseFile(const Fabric& fabric)
    {
        const Texture* texture = Front(fabric)->GetBaseColorTexture();
        return texture != nullptr ? texture->GetFileName() : QString();
    }

    size_t TextureCount() { return library->GetTextures().size(); }

    QTemporaryDir folder;
    Library* library = nullptr;
    QuilvanixTest::RecordingUndoStack stack;
    std::vector<std::shared_ptr<Fabric>> fabrics;
    QString weave;
    QString relief;
    QString broken;
    // Declared before the two rows because their initialisers read it, and members are initialised
    // in the order of declaration.
    const int face = 0;
    FaceTextureRow row{&FaceMaterial::SetBaseColorTexture,
                       &FaceMaterial::GetBaseColorTexture,
                       kTextureBaseColor,
                       true,
                       face,
                       QStringLiteral("Texture"),
                       true,
                       0,
                       nullptr};
    NormalMapRow normalRow{&FaceMaterial::SetNormalTexture,
                           &FaceMaterial::GetNormalTexture,
                           kTextureNormalMap,
                           true,
                           face,
                           QStringLiteral("Normal Map"),
                           true,
                           0,
                           nullptr};
};

} // namespace

TEST_F(TextureRows, APickedImageIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    row.SetElements(Selection(1));
    int changed = 0;
    QObject::connect(&row, &KqEditImage::TextureChanged, [&changed] { ++changed; });
    // Emitting the signal by hand takes the same path as a finished choice of file, without
    // opening a chooser.
    Q_EMIT row.ImageChanged(weave);

    EXPECT_EQ(BaseFile(*fabrics[0]), weave);
    // The check is fatal because the next lines read the first record, which an empty list does
    // not have.
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(changed, 1);
    auto* record = dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Texture"));
    // Tiles of the picture's own size in millimetres.
    EXPECT_GT(Front(*fabrics[0])->GetBaseColorTexture()->GetSize().x, 0.0f);

    record->Undo(nullptr);
    // The fabric had no texture before the pick, so undo leaves the face with none, and redo has
    // to set the picked one again.
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), nullptr);
    record->Redo(nullptr);
    EXPECT_EQ(BaseFile(*fabrics[0]), weave);

    // The refresh shows the texture and remembers its file.
    row.SetElements(Selection(1));
    EXPECT_EQ(row.GetFilePath(), weave);
    ASSERT_NE(row.lbModif->pixmap().isNull(), true);
    EXPECT_EQ(row.lbModif->toolTip(), weave);
}

TEST_F(TextureRows, EveryFaceGetsATextureOfItsOwnAndTheOneAlreadyShowingItIsLeftAlone)
{
    row.SetElements(Selection(1));
    Q_EMIT row.ImageChanged(weave);
    // Remembered as a pointer, so that the later check can tell the same texture object from a new
    // one loaded from the same file.
    Texture* first = Front(*fabrics[0])->GetBaseColorTexture();
    stack.records.clear();

    row.SetElements(Selection(3));
    // One face shows the weave and two show nothing, which makes the selection mixed.
    EXPECT_TRUE(row.IsMixed());
    Q_EMIT row.ImageChanged(weave);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    // Of the three faces, two were empty and change; the first already shows this file and is
    // counted as unchanged. It keeps its old texture object.
    EXPECT_EQ(record->GetChangedCount(), 2u);
    EXPECT_EQ(record->GetUnchangedCount(), 1u);
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), first);
    const std::set<Texture*> textures = {first, Front(*fabrics[1])->GetBaseColorTexture(),
                                         Front(*fabrics[2])->GetBaseColorTexture()};
    EXPECT_EQ(textures.size(), 3u);
    // A single face left without a texture would still give three different pointers, so null is
    // ruled out on its own.
    EXPECT_EQ(textures.count(nullptr), 0u);

    // Picking the same file again changes nobody and still records.
    stack.records.clear();
    Q_EMIT row.ImageChanged(weave);
    ASSERT_EQ(stack.records.size(), 1u);
    // The three faces already show the file: the record is there, but its list of changed
    // materials is empty.
    EXPECT_EQ(dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get())->GetChangedCount(), 0u);
}

TEST_F(TextureRows, AFileThatGivesNoTextureChangesNothingAndIsTold)
{
    row.SetElements(Selection(2));
    Q_EMIT row.ImageChanged(weave);
    stack.records.clear();
    // The records are dropped and unused textures removed before counting, so a later difference
    // in the count can come only from the failed picks.
    library->PurgeUnreferencedTextures();
    const size_t textures = TextureCount();
    const Texture* before = Front(*fabrics[1])->GetBaseColorTexture();

    QuilvanixTest::Messages().Reset();
    // Three ways to fail: a file that cannot be decoded, a path where no file is, and a folder.
    // Each must leave the faces, the records and the library's texture count as they were.
    for (const QString& path : {broken, folder.filePath(QStringLiteral("missing.png")), folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        Q_EMIT row.ImageChanged(path);
        EXPECT_EQ(BaseFile(*fabrics[0]), weave);
        EXPECT_EQ(Front(*fabrics[1])->GetBaseColorTexture(), before);
        EXPECT_TRUE(stack.records.empty());
        EXPECT_EQ(TextureCount(), textures);
    }
    // Only the file that could be read but not decoded is worth a message;
    // the others named no file.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_TRUE(QuilvanixTest::Messages().Texts().front().contains(QStringLiteral("broken.png")));

    // The assignment itself loads every texture before it touches a
    // material, and lets go of what it loaded when one fails.
    std::vector<FaceMaterial*> changed = {Front(*fabrics[0]), Front(*fabrics[1])};
    // Called directly with both faces to change and a file that does not load. The result is
    // false, the first face keeps its weave, and no texture stays behind in the library.
    EXPECT_FALSE(SetTextureWithUndo(row, QStringLiteral("Texture"), changed, {}, broken, 0, 0, true, 0));
    EXPECT_EQ(BaseFile(*fabrics[0]), weave);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(TextureCount(), textures);
    // With no material to change and none unchanged the call gives false too, even though the file
    // itself is good.
    EXPECT_FALSE(SetTextureWithUndo(row, QStringLiteral("Texture"), {}, {}, weave, 0, 0, true, 0));

    // The row still answers a good file afterwards.
    Q_EMIT row.ImageChanged(relief);
    // The failed picks must leave nothing behind in the row that would block the next one.
    EXPECT_EQ(BaseFile(*fabrics[1]), relief);
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST_F(TextureRows, TheDeleteButtonIsOneStepThatUndoRestores)
{
    row.SetElements(Selection(2));
    Q_EMIT row.ImageChanged(weave);
    stack.records.clear();

    row.btDelete->click();
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), nullptr);
    EXPECT_EQ(Front(*fabrics[1])->GetBaseColorTexture(), nullptr);
    // The preview is empty straight after the click, without a further SetElements.
    EXPECT_TRUE(row.lbModif->pixmap().isNull());
    ASSERT_EQ(stack.records.size(), 1u);
    // Taking a texture away is recorded as a material parameter change, a different record type
    // from the one a pick leaves. It covers both fabrics in one step.
    auto* record = dynamic_cast<UnReSetMaterialParameter*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    record->Undo(nullptr);
    EXPECT_EQ(BaseFile(*fabrics[0]), weave);
    EXPECT_EQ(BaseFile(*fabrics[1]), weave);
    record->Redo(nullptr);
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), nullptr);
}

TEST_F(TextureRows, AReadOnlyRowTakesNoPress)
{
    int asked = 0;
    // The chooser is replaced by a counter that returns no file, so a call to it would be noticed
    // and no real dialog could open.
    row.SetOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    // Read-only shows in three places: the object name of the preview, the disabled pick button
    // and the item state. Making the row editable again has to bring back the name and the
    // buttons.
    row.SetEditable(false);
    EXPECT_EQ(row.lbModif->objectName(), QStringLiteral("lbModif Not Using"));
    EXPECT_FALSE(row.btModif->isEnabled());
    EXPECT_FALSE(row.IsItemEnabled());
    row.SetEditable(true);
    EXPECT_EQ(row.lbModif->objectName(), QStringLiteral("lbModif"));
    EXPECT_TRUE(row.btDelete->isEnabled());
    EXPECT_EQ(asked, 0);
}

TEST_F(TextureRows, AFirstNormalMapComesOnAtTenAndTheResetGoesBackToTheGeneratedMap)
{
    row.SetElements(Selection(1));
    // The base texture comes first because the reset further down goes back to a map made from it.
    Q_EMIT row.ImageChanged(weave);
    stack.records.clear();
    FaceMaterial* front = Front(*fabrics[0]);
    // The strength has to be 0 at this point, or the 10 after the pick would not prove that the
    // first map switched it on.
    ASSERT_EQ(front->GetNormalIntensityPercent(), 0);

    // A dependent row hears of the assignment.
    struct Dependent : KqSubPropertyItemT {
        void SetElements(const std::vector<Element*>& elements) override { seen = elements; }
        std::vector<Element*> seen;
    } slider;
    // The row is given the address of a local and lives longer than it, so the row must not be
    // used after this test body ends.
    normalRow.AddDependentItem(&slider);
    normalRow.SetElements(Selection(1));
    int changed = 0;
    QObject::connect(&normalRow, &KqEditImage::TextureChanged, [&changed] { ++changed; });
    Q_EMIT normalRow.ImageChanged(relief);

    ASSERT_NE(front->GetNormalTexture(), nullptr);
    EXPECT_EQ(front->GetNormalTexture()->GetFileName(), relief);
    EXPECT_EQ(front->GetNormalIntensityPercent(), 10);
    // Mode 2 goes with a picked map, and mode 1, checked after the reset, with the generated one.
    EXPECT_EQ(front->GetNormalMapMode(), 2);
    EXPECT_EQ(slider.seen, Selection(1));
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(front->GetNormalTexture(), nullptr);
    // The strength was raised by the same step as the texture, so one undo has to take back both.
    EXPECT_EQ(front->GetNormalIntensityPercent(), 0);
    stack.records.front()->Redo(nullptr);
    EXPECT_EQ(front->GetNormalIntensityPercent(), 10);
    stack.records.clear();

    // The reset: one step back to the map made from the base texture.
    normalRow.btDelete->click();
    EXPECT_EQ(front->GetNormalMapMode(), 1);
    const Texture* generated = front->GetNormalTexture();
    // The generated map may be absent or may be a texture of its own; what counts is that the
    // picked file is gone.
    EXPECT_TRUE(generated == nullptr || generated->GetFileName() != relief);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    ASSERT_NE(front->GetNormalTexture(), nullptr);
    EXPECT_EQ(front->GetNormalTexture()->GetFileName(), relief);
    // Undoing the reset has to restore the mode together with the texture, otherwise the picked
    // file would be back under the mode of the generated map.
    EXPECT_EQ(front->GetNormalMapMode(), 2);
    stack.records.clear();

    // A fabric without a normal map on the face: no step, nothing changes.
    normalRow.SetElements({fabrics[1].get()});
    // The second fabric was never given a normal map, so the reset has nothing to take away and
    // must not leave an empty step.
    normalRow.btDelete->click();
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(TextureRows, WithoutMaterialModeANormalMapOnlyShowsAndTellsThePage)
{
    // Without material mode the row still shows the picked picture and emits TextureChanged, but
    // it writes to no material and records nothing. What to do with the file is left to the
    // listener of the signal.
    normalRow.SetMaterialMode(false);
    normalRow.SetElements(Selection(1));
    int changed = 0;
    QObject::connect(&normalRow, &KqEditImage::TextureChanged, [&changed] { ++changed; });
    Q_EMIT normalRow.ImageChanged(relief);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(normalRow.lbModif->pixmap().isNull());
    EXPECT_EQ(Front(*fabrics[0])->GetNormalTexture(), nullptr);
    EXPECT_TRUE(stack.records.empty());
    // The normal-map row is never read-only.
    normalRow.SetEditable(false);
    EXPECT_TRUE(normalRow.btModif->isEnabled());
}

TEST_F(TextureRows, ATrimMeshTakesThePickedTextureAndGivesItBackOnUndo)
{
    MatMesh mesh;
    Material* material = mesh.GetMaterial();
    ASSERT_NE(material, nullptr);
    KqEditImageT<Material> trimRow(&Material::SetBaseColorTexture, &Material::GetBaseColorTexture, kTextureBaseColor,
                                   false, face, QStringLiteral("Texture"), true, 0, nullptr);
    trimRow.SetPageContext(Context());
    // A page may hand the row a trim's material itself.
    Material* direct = library->NewMaterial();
    // The selection mixes a mesh, whose material the row has to look up, with a material that is
    // used as it is.
    trimRow.SetElements({&mesh, direct});

    Q_EMIT trimRow.ImageChanged(weave);
    ASSERT_NE(material->GetBaseColorTexture(), nullptr);
    EXPECT_EQ(material->GetBaseColorTexture()->GetFileName(), weave);
    // Both materials share one texture object here, unlike fabric faces, which get one each.
    EXPECT_EQ(direct->GetBaseColorTexture(), material->GetBaseColorTexture());
    EXPECT_FALSE(trimRow.lbModif->pixmap().isNull());
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReChangeTextureAvatar*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    // The material handed in directly is counted along with the mesh, which makes two.
    EXPECT_EQ(record->GetMeshCount(), 2u);
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(material->GetBaseColorTexture(), nullptr);
    EXPECT_EQ(direct->GetBaseColorTexture(), nullptr);
    stack.records.front()->Redo(nullptr);
    ASSERT_NE(material->GetBaseColorTexture(), nullptr);

    // The delete button: one step, and undo brings the same texture back.
    const Texture* given = material->GetBaseColorTexture();
    trimRow.btDelete->click();
    EXPECT_EQ(material->GetBaseColorTexture(), nullptr);
    // The record of the pick is still in the list, so the delete makes it two and back() is the
    // one to undo.
    ASSERT_EQ(stack.records.size(), 2u);
    stack.records.back()->Undo(nullptr);
    // Undo has to restore the very same texture object, not a new one loaded from the file.
    EXPECT_EQ(material->GetBaseColorTexture(), given);
    // Cleared while the mesh is still alive: the stack belongs to the fixture and outlives the
    // locals, and no record should outlast what it changed.
    stack.records.clear();
}

TEST_F(TextureRows, PuckeringStylesTakeThePictureAsTheirSourceInOneStep)
{
    PuckeringProperty ruche(QStringLiteral("Ruche"));
    ruche.SetType(PuckeringProperty::kLibraryStyleType);
    PuckeringProperty gather(QStringLiteral("Gather"));
    gather.SetType(PuckeringProperty::kLibraryStyleType);
    // Kept so that undo can be checked against the path the style had at the start.
    const QString rucheSource = ruche.GetSourceFilePath();
    KqEditImageT<PuckeringProperty> puckeringRow(&PuckeringProperty::SetTexture, &PuckeringProperty::GetTexture,
                                                 kTextureBaseColor, false, face, QStringLiteral("Normal Map"), true, 4,
                                                 nullptr);
    puckeringRow.SetPageContext(Context());
    // The fabric is not a puckering style and is left alone.
    puckeringRow.SetElements({&ruche, &gather, fabrics[0].get()});

    Q_EMIT puckeringRow.ImageChanged(relief);
    for (const PuckeringProperty* style : {&ruche, &gather}) {
        ASSERT_NE(style->GetTexture(), nullptr);
        EXPECT_EQ(style->GetTexture()->GetFileName(), relief);
        // A pick changes two things in a style, its texture and its source path. Undo is checked
        // for both.
        EXPECT_EQ(style->GetSourceFilePath(), relief);
    }
    // The fabric in the selection must not get the picture on its front face either.
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    ASSERT_NE(dynamic_cast<UnReSetPuckeringProperty*>(stack.records.front().get()), nullptr);
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(ruche.GetSourceFilePath(), rucheSource);
    // What the style showed before the pick may be no texture at all, so the check only rules out
    // the picked file.
    EXPECT_TRUE(ruche.GetTexture() == nullptr || ruche.GetTexture()->GetFileName() != relief);
    stack.records.front()->Redo(nullptr);
    EXPECT_EQ(ruche.GetTexture()->GetFileName(), relief);
    stack.records.clear();

    puckeringRow.btDelete->click();
    EXPECT_EQ(ruche.GetTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    // The styles lose the picture by one click, and undo gives back the one they had at that
    // moment, the relief.
    ASSERT_NE(ruche.GetTexture(), nullptr);
    EXPECT_EQ(ruche.GetTexture()->GetFileName(), relief);
    stack.records.clear();
}

TEST_F(TextureRows, StitchNormalMapsTakeThePictureAndUndoGivesEachStitchItsFormerOne)
{
    SewingStyleStitchProperty top;
    SewingStyleStitchProperty edge;
    // The casts give the braced list a single element type. The normal map is switched on before
    // the two map properties are fetched below.
    for (StitchProperty* stitch : {static_cast<StitchProperty*>(&top), static_cast<StitchProperty*>(&edge)})
        stitch->SetNormalMapEnabled(true);
    StitchNormalMapProperty* topMap = top.GetNormalMapProperty();
    StitchNormalMapProperty* edgeMap = edge.GetNormalMapProperty();
    row.SetElements(Selection(1));
    Q_EMIT row.ImageChanged(weave);
    // The second stitch borrows a weave texture that the fabric row has loaded. The two maps then
    // start out different, which makes the row mixed and lets undo be checked for each stitch.
    edgeMap->SetTexture(Front(*fabrics[0])->GetBaseColorTexture());
    stack.records.clear();
    const Texture* topBefore = topMap->GetTexture();
    KqEditImageT<StitchNormalMapProperty> mapRow(&StitchNormalMapProperty::SetTexture,
                                                 &StitchNormalMapProperty::GetTexture, kTextureBaseColor, false, face,
                                                 QStringLiteral("Normal Map"), true, 4, nullptr);
    mapRow.SetPageContext(Context());
    mapRow.SetElements({topMap, edgeMap, fabrics[1].get()});
    EXPECT_TRUE(mapRow.IsMixed());

    // A file that gives no texture changes no stitch.
    Q_EMIT mapRow.ImageChanged(broken);
    // Both maps are compared after the failed pick, as a partial change of the first one would
    // break the rule that a pick changes the whole selection or nothing.
    EXPECT_EQ(topMap->GetTexture(), topBefore);
    EXPECT_EQ(edgeMap->GetTexture()->GetFileName(), weave);
    EXPECT_TRUE(stack.records.empty());

    Q_EMIT mapRow.ImageChanged(relief);
    for (const StitchNormalMapProperty* map : {topMap, edgeMap}) {
        ASSERT_NE(map->GetTexture(), nullptr);
        EXPECT_EQ(map->GetTexture()->GetFileName(), relief);
    }
    EXPECT_EQ(Front(*fabrics[1])->GetBaseColorTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReSetStitchProperty*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    // Two stitches, although the selection has three elements; the fabric is not counted.
    EXPECT_EQ(record->GetStitchCount(), 2u);
    EXPECT_EQ(record->GetText(), QStringLiteral("Normal Map"));

    record->Undo(nullptr);
    // Undo has to leave the map object itself in place and change its texture only, because the
    // row and this test hold pointers to the map.
    EXPECT_EQ(top.GetNormalMapProperty(), topMap);
    EXPECT_EQ(topMap->GetTexture(), topBefore);
    ASSERT_NE(edgeMap->GetTexture(), nullptr);
    // Each stitch returns to its own former picture: the weave for the second one, whatever it
    // started with for the first.
    EXPECT_EQ(edgeMap->GetTexture()->GetFileName(), weave);
    record->Redo(nullptr);
    EXPECT_EQ(edgeMap->GetTexture()->GetFileName(), relief);
    stack.records.clear();

    mapRow.btDelete->click();
    EXPECT_EQ(topMap->GetTexture(), nullptr);
    EXPECT_EQ(edgeMap->GetTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    ASSERT_NE(edgeMap->GetTexture(), nullptr);
    // The undo of the delete leads back to the relief, the picture at the time of the click, and
    // not further back to the weave.
    EXPECT_EQ(edgeMap->GetTexture()->GetFileName(), relief);
    stack.records.clear();

    // Nothing left to take away: no step.
    mapRow.SetElements({topMap});
    // The texture is taken away after SetElements, so the delete button has to look at the map
    // itself when clicked and not at what the last refresh found.
    top.GetNormalMapProperty()->ClearTexture();
    mapRow.btDelete->click();
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(TextureRows, SeamGroupsTakeThePictureAndUndoAndRedoCarryItWithTheirValues)
{
    SewnEdges first({0, 100}, 1, {0, 100}, 1);
    SewnEdges second({0, 100}, 1, {0, 100}, 1);
    // A value away from the picture, set so that undo and redo can be shown to leave it at 30.
    first.group->SetSeamNormalIntensity(30);
    row.SetElements(Selection(1));
    Q_EMIT row.ImageChanged(weave);
    // Only the second group gets the weave, so the two groups have different pictures to return
    // to.
    second.group->SetNormalMapTexture(Front(*fabrics[0])->GetBaseColorTexture());
    stack.records.clear();
    const Texture* firstBefore = first.group->GetNormalMapTexture();
    KqEditImageT<SeamLinePairGroup> seamRow(&SeamLinePairGroup::SetNormalMapTexture,
                                            &SeamLinePairGroup::GetNormalMapTexture, kTextureBaseColor, false, face,
                                            QStringLiteral("Normal Map"), true, 4, nullptr);
    seamRow.SetPageContext(Context());
    seamRow.SetElements({first.group.get(), second.group.get()});

    Q_EMIT seamRow.ImageChanged(broken);
    EXPECT_EQ(first.group->GetNormalMapTexture(), firstBefore);
    // The failed pick is checked on the group that has a known file, where a cleared or replaced
    // texture would show.
    EXPECT_EQ(second.group->GetNormalMapTexture()->GetFileName(), weave);
    EXPECT_TRUE(stack.records.empty());

    Q_EMIT seamRow.ImageChanged(relief);
    for (const SeamLinePairGroup* group : {first.group.get(), second.group.get()}) {
        ASSERT_NE(group->GetNormalMapTexture(), nullptr);
        EXPECT_EQ(group->GetNormalMapTexture()->GetFileName(), relief);
    }
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReSetSeamLineNormalMapTexture*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    // The same number that was given to the row's constructor as its last argument before the
    // parent.
    EXPECT_EQ(record->GetUpdateLevel(), 4);

    record->Undo(nullptr);
    EXPECT_EQ(first.group->GetNormalMapTexture(), firstBefore);
    // The strength still has to read 30 after undo, and again after redo.
    EXPECT_EQ(first.group->GetSeamNormalIntensity(), 30);
    ASSERT_NE(second.group->GetNormalMapTexture(), nullptr);
    EXPECT_EQ(second.group->GetNormalMapTexture()->GetFileName(), weave);
    // Redo brings the picked picture back, not the shared seam picture.
    record->Redo(nullptr);
    EXPECT_EQ(first.group->GetNormalMapTexture()->GetFileName(), relief);
    EXPECT_EQ(second.group->GetNormalMapTexture()->GetFileName(), relief);
    EXPECT_EQ(first.group->GetSeamNormalIntensity(), 30);
    stack.records.clear();

    seamRow.btDelete->click();
    EXPECT_EQ(first.group->GetNormalMapTexture(), nullptr);
    EXPECT_EQ(second.group->GetNormalMapTexture(), nullptr);
    // One click clears both groups and leaves a single record.
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    ASSERT_NE(second.group->GetNormalMapTexture(), nullptr);
    EXPECT_EQ(second.group->GetNormalMapTexture()->GetFileName(), relief);
    // Dropped while both seam groups still exist, as they are locals and the stack is not.
    stack.records.clear();
}
