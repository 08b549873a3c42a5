// The object lists of the mesh exchange dialog over a small scene: a garment
// of named patterns with render meshes, a trim, and an avatar and a prop
// below the scene root.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QListWidget>
#include <QStringList>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/KqGroupBox.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxTrim.h"
#include "support/CapsuleBody.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

constexpr int kEverything = 2047;

class ExchangeLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        ClothItems items;
        for (const char* name : {"Front", "Sleeve_1", "Sleeve", "Front", "Back", "Sleeve"}) {
            patterns.push_back(std::make_unique<Pattern>(Rect(0, 0, 100, 100)));
            patterns.back()->SetName(QString::fromUtf8(name));
            meshes.push_back(std::make_unique<MatShape>());
            patterns.back()->SetRenderMesh(meshes.back().get());
            items.GetPatterns().push_back(patterns.back().get());
        }
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        trim = QuilvanixTest::BuckleTrim();
        ASSERT_NE(trim, nullptr);
        trim->GetTrimShape()->SetName(QStringLiteral("Buckle"));
        cloth->GetKindItems<TrimObject>().push_back(trim.get());
        Library::GetInstance()->SetClothController(cloth.get());

        for (const QString& name : {QStringLiteral("Körper"), QStringLiteral("Chair")}) {
            sceneMeshes.push_back(std::make_unique<MatShape>());
            sceneMeshes.back()->SetName(name);
            root.AddSceneObject(sceneMeshes.back().get());
        }
    }

    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->ClearSelection();
        library->SetClothController(nullptr);
        cloth->GetKindItems<TrimObject>().clear();
        for (auto& mesh : sceneMeshes)
            root.RemoveSceneObject(mesh.get());
        for (auto& pattern : patterns) {
            pattern->Deselect();
            pattern->SetRenderMesh(nullptr);
        }
        cloth.reset();
    }

    std::unique_ptr<DialogImportOBJ> MakeDialog(int kind)
    {
        DialogContext context;
        context.library = Library::GetInstance();
        context.mainFrame = &frame;
        auto dialog = std::make_unique<DialogImportOBJ>(context, nullptr, kind, &root, QString(), false, false);
        dialog->RefillLists(&root, kEverything);
        dialog->SyncGroupChecks();
        return dialog;
    }

    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    static QStringList CheckedTexts(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked)
                texts << list->item(row)->text();
        return texts;
    }

    RecordingMainFrame frame;
    Transformer3D root;
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<MatShape>> meshes;
    std::vector<std::unique_ptr<MatShape>> sceneMeshes;
    std::unique_ptr<TrimObject> trim;
    std::unique_ptr<ClothController> cloth;
};

// Same-named patterns get numbered names, skipping a number a pattern is
// already called by; items show sorted while the fill keeps the garment's
// order; scene meshes show their names as they stand.
TEST_F(ExchangeLists, ExportListsShowUniqueNamesSortedAndSceneMeshesAsNamed)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* ui = dialog->GetForm();
    EXPECT_EQ(Texts(ui->ui_SelectAllPatternsList),
              QStringList({"Back", "Front", "Front_1", "Sleeve", "Sleeve_1", "Sleeve_2"}));
    EXPECT_EQ(Texts(ui->ui_SelectAllAvatarsList), QStringList({"Chair", "Körper"}));
    EXPECT_EQ(Texts(ui->ui_SelectTrimObject), QStringList({"Buckle"}));

    dialog->ClearLists();
    const std::vector<Element*> filled = dialog->FillLists(&root, kEverything);
    ASSERT_EQ(filled.size(), 9u);
    for (size_t i = 0; i < patterns.size(); ++i)
        EXPECT_EQ(filled[i], meshes[i].get()) << i;
    EXPECT_EQ(filled[6], trim->GetTrimShape());

    // Every item of a plain export starts checked, and so does every box.
    EXPECT_EQ(CheckedTexts(ui->ui_SelectAllPatternsList).size(), 6);
    dialog->SyncGroupChecks();
    EXPECT_TRUE(ui->frame_SelectAllPatterns->IsChecked());
    EXPECT_TRUE(ui->frame_SelectAllStitchs->IsChecked());
}

TEST_F(ExchangeLists, FlagsAndKindsDecideWhatIsListed)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* ui = dialog->GetForm();
    dialog->ClearLists();
    EXPECT_TRUE(dialog->FillLists(nullptr, kEverything).empty());
    // Patterns only.
    EXPECT_EQ(dialog->FillLists(&root, 8).size(), 6u);
    EXPECT_EQ(ui->ui_SelectAllAvatarsList->count(), 0);
    EXPECT_EQ(ui->ui_SelectTrimObject->count(), 0);

    // Without a garment the scene meshes are still listed.
    Library::GetInstance()->SetClothController(nullptr);
    dialog->RefillLists(&root, kEverything);
    EXPECT_EQ(ui->ui_SelectAllPatternsList->count(), 0);
    EXPECT_EQ(Texts(ui->ui_SelectAllAvatarsList), QStringList({"Chair", "Körper"}));

    // A GoZ export lists the scene meshes without check boxes.
    auto goz = MakeDialog(33);
    QListWidget* avatars = goz->GetForm()->ui_SelectAllAvatarsList;
    ASSERT_EQ(avatars->count(), 2);
    EXPECT_FALSE(avatars->item(0)->flags() & Qt::ItemIsUserCheckable);
}

// The selected-objects export checks only what is selected in the workspace.
TEST_F(ExchangeLists, SelectedObjectsExportChecksOnlySelectedObjects)
{
    patterns[4]->Select();
    auto dialog = MakeDialog(30);
    Ui_ImportOBJ* ui = dialog->GetForm();
    EXPECT_EQ(CheckedTexts(ui->ui_SelectAllPatternsList), QStringList({"Back"}));
    EXPECT_TRUE(CheckedTexts(ui->ui_SelectAllAvatarsList).isEmpty());
    EXPECT_FALSE(ui->frame_SelectAllPatterns->IsChecked());

    patterns[4]->Deselect();
    dialog->RefillLists(&root, kEverything);
    EXPECT_TRUE(CheckedTexts(ui->ui_SelectAllPatternsList).isEmpty());
}

// Box checks follow their items; a partial state from "Select All Patterns"
// changes nothing, while from the trims box it unchecks every trim.
TEST_F(ExchangeLists, GroupChecksFollowTheirItems)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* ui = dialog->GetForm();
    QListWidget* list = ui->ui_SelectAllPatternsList;

    list->item(2)->setCheckState(Qt::Unchecked);
    dialog->OnChangeStateListWidgetItem(list->item(2));
    EXPECT_FALSE(ui->frame_SelectAllPatterns->IsChecked());
    list->item(2)->setCheckState(Qt::PartiallyChecked);
    dialog->OnChangeStateListWidgetItem(list->item(2));
    EXPECT_TRUE(ui->frame_SelectAllPatterns->IsChecked()) << "partial counts as checked";

    dialog->OnSelectAllPatterns(Qt::PartiallyChecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::PartiallyChecked);
    dialog->OnSelectAllPatterns(Qt::Unchecked);
    EXPECT_TRUE(CheckedTexts(list).isEmpty());
    dialog->OnSelectAllPatterns(Qt::Checked);
    EXPECT_EQ(CheckedTexts(list).size(), 6);

    QListWidget* trims = ui->ui_SelectTrimObject;
    trims->item(0)->setCheckState(Qt::Unchecked);
    dialog->OnChangeStateListWidgetItem(trims->item(0));
    EXPECT_FALSE(ui->Frame_SelectTrimObject->IsChecked());
    EXPECT_FALSE(ui->frame_SelectAllStitchs->IsChecked());
    dialog->OnSelectAllTrims(Qt::Checked);
    EXPECT_EQ(trims->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(ui->Frame_SelectTrimObject->IsChecked());
    dialog->OnSelectAllTrims(Qt::PartiallyChecked);
    EXPECT_EQ(trims->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(ui->Frame_SelectTrimObject->IsChecked());
}

// Empty trim lists count neither way; with all of them empty the trims box
// is unchecked.
TEST_F(ExchangeLists, EmptyTrimListsLeaveTheTrimsBoxUnchecked)
{
    cloth->GetKindItems<TrimObject>().clear();
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* ui = dialog->GetForm();
    dialog->OnSelectAllTrims(Qt::Checked);
    dialog->SyncGroupChecks();
    EXPECT_FALSE(ui->frame_SelectAllStitchs->IsChecked());
    EXPECT_FALSE(ui->Frame_SelectButtons->IsChecked());
}

// A list that takes one choice (the cache imports' avatar meshes): a click
// leaves only the clicked item checked.
TEST_F(ExchangeLists, ShapeChoiceLeavesExactlyTheClickedItemChecked)
{
    auto dialog = MakeDialog(24);
    QListWidget* list = dialog->GetForm()->ui_SelectAllAvatarsList;
    ASSERT_EQ(list->count(), 2);
    dialog->OnChangeShapeListWidgetItem(list->item(1));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(dialog->GetForm()->frame_SelectAllAvatars->IsChecked());
}

// The boxes behave as an accordion: a box that reports opening or closing
// closes every other; a trim box keeps the box that holds it open.
TEST_F(ExchangeLists, OpeningABoxClosesTheOthers)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* ui = dialog->GetForm();
    const QList<KqGroupBox*> all = dialog->findChildren<KqGroupBox*>();
    ASSERT_GE(all.size(), 10);
    for (KqGroupBox* box : all)
        box->SetSubMenuVisible(true);
    QObject::connect(ui->Frame_SelectButtons, &KqGroupBox::ChangeVisibleStatus, dialog.get(),
                     &DialogImportOBJ::OnChangeVisibleStatusForTrimObject);
    QObject::connect(ui->frame_SelectAllAvatars, &KqGroupBox::ChangeVisibleStatus, dialog.get(),
                     &DialogImportOBJ::OnChangeVisibleStatus);

    Q_EMIT ui->Frame_SelectButtons->ChangeVisibleStatus(true);
    EXPECT_FALSE(ui->ui_SelectAllButtonList->isHidden());
    EXPECT_FALSE(ui->Frame_SelectButtons->isHidden()) << "its holder stays open";
    EXPECT_TRUE(ui->ui_SelectAllPatternsList->isHidden());
    EXPECT_TRUE(ui->ui_SelectTrimObject->isHidden());

    ui->frame_SelectAllAvatars->SetSubMenuVisible(true);
    Q_EMIT ui->frame_SelectAllAvatars->ChangeVisibleStatus(false);
    EXPECT_FALSE(ui->ui_SelectAllAvatarsList->isHidden()) << "the emitting box is left as it is";
    EXPECT_TRUE(ui->Frame_SelectButtons->isHidden());
}

// A cache import lists the avatar's skin meshes, each checked, with its
// vertex count.
TEST_F(ExchangeLists, CacheImportListsTheAvatarSkins)
{
    QuilvanixTest::CapsuleBody body;
    DialogContext context;
    context.library = Library::GetInstance();
    context.mainFrame = &frame;
    DialogImportOBJ dialog(context, nullptr, 14, body.root, QString(), false, false);
    dialog.RefillLists(body.root, kEverything);
    QListWidget* list = dialog.GetForm()->ui_SelectAllAvatarsList;
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Body     ") + QString::number(body.skin->uiVertexCount));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(dialog.GetForm()->ui_SelectAllPatternsList->count(), 0) << "no garment lists on import";
}

} // namespace
