// The texture rows of the property pages over fabric face materials: a
// picked image is one undo step per pick that undo takes back, each face
// gets a texture of its own, a file that gives no texture changes nothing
// and is told, the delete button and the normal-map row's reset are one
// step each, and a first normal map switches the map on at strength 10.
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
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UnReChangeTextureAvatar.h"
#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;

namespace {

using FaceTextureRow = KqEditImageT<FaceMaterial>;
using NormalMapRow = KqEditImageNormalMap<FaceMaterial>;

class TextureRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        for (int i = 0; i < 3; ++i) {
            auto fabric = std::make_shared<Fabric>();
            fabric->SetFabricName(QStringLiteral("Fabric %1").arg(i));
            library->AddFabric(fabric, false, false);
            fabrics.push_back(fabric);
        }
        weave = WriteImage(QStringLiteral("weave.png"), 40, 20);
        relief = WriteImage(QStringLiteral("relief.png"), 16, 16);
        QuilvanixTest::WriteTestFile(folder.filePath(QStringLiteral("broken.png")), "this is no picture");
        broken = folder.filePath(QStringLiteral("broken.png"));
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
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static FaceMaterial* Front(const Fabric& fabric) { return fabric.GetFaceMaterial(kFaceFront); }

    std::vector<Element*> Selection(size_t count) const
    {
        std::vector<Element*> selection;
        for (size_t i = 0; i < count; ++i)
            selection.push_back(fabrics[i].get());
        return selection;
    }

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
    Q_EMIT row.ImageChanged(weave);

    EXPECT_EQ(BaseFile(*fabrics[0]), weave);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(changed, 1);
    auto* record = dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Texture"));
    // Tiles of the picture's own size in millimetres.
    EXPECT_GT(Front(*fabrics[0])->GetBaseColorTexture()->GetSize().x, 0.0f);

    record->Undo(nullptr);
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
    Texture* first = Front(*fabrics[0])->GetBaseColorTexture();
    stack.records.clear();

    row.SetElements(Selection(3));
    EXPECT_TRUE(row.IsMixed());
    Q_EMIT row.ImageChanged(weave);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetChangedCount(), 2u);
    EXPECT_EQ(record->GetUnchangedCount(), 1u);
    EXPECT_EQ(Front(*fabrics[0])->GetBaseColorTexture(), first);
    const std::set<Texture*> textures = {first, Front(*fabrics[1])->GetBaseColorTexture(),
                                         Front(*fabrics[2])->GetBaseColorTexture()};
    EXPECT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures.count(nullptr), 0u);

    // Picking the same file again changes nobody and still records.
    stack.records.clear();
    Q_EMIT row.ImageChanged(weave);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(dynamic_cast<UnReChangeFaceMaterialTexture*>(stack.records.front().get())->GetChangedCount(), 0u);
}

TEST_F(TextureRows, AFileThatGivesNoTextureChangesNothingAndIsTold)
{
    row.SetElements(Selection(2));
    Q_EMIT row.ImageChanged(weave);
    stack.records.clear();
    library->PurgeUnreferencedTextures();
    const size_t textures = TextureCount();
    const Texture* before = Front(*fabrics[1])->GetBaseColorTexture();

    QuilvanixTest::Messages().Reset();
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
    EXPECT_FALSE(SetTextureWithUndo(row, QStringLiteral("Texture"), changed, {}, broken, 0, 0, true, 0));
    EXPECT_EQ(BaseFile(*fabrics[0]), weave);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(TextureCount(), textures);
    EXPECT_FALSE(SetTextureWithUndo(row, QStringLiteral("Texture"), {}, {}, weave, 0, 0, true, 0));

    // The row still answers a good file afterwards.
    Q_EMIT row.ImageChanged(relief);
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
    EXPECT_TRUE(row.lbModif->pixmap().isNull());
    ASSERT_EQ(stack.records.size(), 1u);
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
    row.SetOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    });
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
    Q_EMIT row.ImageChanged(weave);
    stack.records.clear();
    FaceMaterial* front = Front(*fabrics[0]);
    ASSERT_EQ(front->GetNormalIntensityPercent(), 0);

    // A dependent row hears of the assignment.
    struct Dependent : KqSubPropertyItemT {
        void SetElements(const std::vector<Element*>& elements) override { seen = elements; }
        std::vector<Element*> seen;
    } slider;
    normalRow.AddDependentItem(&slider);
    normalRow.SetElements(Selection(1));
    int changed = 0;
    QObject::connect(&normalRow, &KqEditImage::TextureChanged, [&changed] { ++changed; });
    Q_EMIT normalRow.ImageChanged(relief);

    ASSERT_NE(front->GetNormalTexture(), nullptr);
    EXPECT_EQ(front->GetNormalTexture()->GetFileName(), relief);
    EXPECT_EQ(front->GetNormalIntensityPercent(), 10);
    EXPECT_EQ(front->GetNormalMapMode(), 2);
    EXPECT_EQ(slider.seen, Selection(1));
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(front->GetNormalTexture(), nullptr);
    EXPECT_EQ(front->GetNormalIntensityPercent(), 0);
    stack.records.front()->Redo(nullptr);
    EXPECT_EQ(front->GetNormalIntensityPercent(), 10);
    stack.records.clear();

    // The reset: one step back to the map made from the base texture.
    normalRow.btDelete->click();
    EXPECT_EQ(front->GetNormalMapMode(), 1);
    const Texture* generated = front->GetNormalTexture();
    EXPECT_TRUE(generated == nullptr || generated->GetFileName() != relief);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records.front()->Undo(nullptr);
    ASSERT_NE(front->GetNormalTexture(), nullptr);
    EXPECT_EQ(front->GetNormalTexture()->GetFileName(), relief);
    EXPECT_EQ(front->GetNormalMapMode(), 2);
    stack.records.clear();

    // A fabric without a normal map on the face: no step, nothing changes.
    normalRow.SetElements({fabrics[1].get()});
    normalRow.btDelete->click();
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(TextureRows, WithoutMaterialModeANormalMapOnlyShowsAndTellsThePage)
{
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
    trimRow.SetElements({&mesh});

    Q_EMIT trimRow.ImageChanged(weave);
    ASSERT_NE(material->GetBaseColorTexture(), nullptr);
    EXPECT_EQ(material->GetBaseColorTexture()->GetFileName(), weave);
    EXPECT_FALSE(trimRow.lbModif->pixmap().isNull());
    ASSERT_EQ(stack.records.size(), 1u);
    ASSERT_NE(dynamic_cast<UnReChangeTextureAvatar*>(stack.records.front().get()), nullptr);
    stack.records.front()->Undo(nullptr);
    EXPECT_EQ(material->GetBaseColorTexture(), nullptr);
    stack.records.front()->Redo(nullptr);
    ASSERT_NE(material->GetBaseColorTexture(), nullptr);

    // The delete button: one step, and undo brings the same texture back.
    const Texture* given = material->GetBaseColorTexture();
    trimRow.btDelete->click();
    EXPECT_EQ(material->GetBaseColorTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 2u);
    stack.records.back()->Undo(nullptr);
    EXPECT_EQ(material->GetBaseColorTexture(), given);
    stack.records.clear();
}
