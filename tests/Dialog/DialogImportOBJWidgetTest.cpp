// The mesh exchange dialog as each kind code builds it: the title, the
// sections shown, the open/add presets, and the form's own defaults and
// links.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/TitleBar.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;

namespace {

// Builds a parentless dialog on the shared library and the given frame, and the caller owns it.
// The empty string and the false before isAdd are the same for every dialog made here, so two
// dialogs in these tests can differ at construction only by kind, frame, add flag and scene root.
std::unique_ptr<DialogImportOBJ> MakeDialog(int kind, MainFrameBase* frame, bool isAdd = false,
                                            Transformer3D* sceneRoot = nullptr)
{
    DialogContext context;
    context.library = Library::GetInstance();
    context.mainFrame = frame;
    return std::make_unique<DialogImportOBJ>(context, nullptr, kind, sceneRoot, QString(), false, isAdd);
}

// The title is read through a cast because the dialog hands out its bar under another type. A null
// bar or one of another class both end as null after the cast and give the placeholder, so a title
// comparison then fails with readable text instead of a crash.
QString TitleOf(const DialogImportOBJ& dialog)
{
    const auto* bar = dynamic_cast<const TitleBar*>(dialog.GetTitleBar());
    return bar != nullptr ? bar->GetTitle() : QString("<no title bar>");
}

// The thirteen sections by the names the set-up uses for them.
std::vector<std::pair<QString, QWidget*>> Sections(Ui_ImportOBJ* ui)
{
    // Names and pointers are paired by hand because the widgets cannot all be found by these
    // names: the last test shows that looking up frame_LoadType by object name yields null.
    return {{"frame_LoadType", ui->frame_LoadType},
            {"frame_Object", ui->frame_Object},
            {"frame_ObjectType", ui->frame_ObjectType},
            {"frame_FPS", ui->frame_FPS},
            {"Alembic_Option_Frame", ui->Alembic_Option_Frame},
            {"FbxOption", ui->FbxOption},
            {"frame_Scale", ui->frame_Scale},
            {"FileTypeFrame", ui->FileTypeFrame},
            {"frame_AxisConversion", ui->frame_AxisConversion},
            {"frame_Transition", ui->frame_Transition},
            {"frame_Animation", ui->frame_Animation},
            {"frame_File", ui->frame_File},
            {"frame_Translation", ui->frame_Translation}};
}

// Collects the names of the sections that are not hidden. A set has no order, so the expected
// lists in the tests can be written in any order.
std::set<QString> ShownSections(const DialogImportOBJ& dialog)
{
    std::set<QString> shown;
    // The dialogs are mostly read without being shown, when isVisible would be false for each
    // child. isHidden instead tells whether the widget itself was hidden, which is what the kind
    // decides.
    for (const auto& [name, section] : Sections(dialog.GetForm()))
        if (!section->isHidden())
            shown.insert(name);
    return shown;
}

// GoogleTest builds a new fixture for each test, so recordings in the frame do not pass from one
// test to the next. The dialogs are locals of the test bodies and so are destroyed before the
// frame they were given.
class ExchangeKinds : public ::testing::Test {
protected:
    RecordingMainFrame frame;
};

// The FBX section is told by its panel, which is what the kinds show and
// hide.
TEST_F(ExchangeKinds, EachKindShowsItsSectionsAndTitle)
{
    // One row of expectations: the title, the direction reported by IsImport, and the complete set
    // of sections left showing.
    struct Case {
        int kind;
        const char* title;
        bool import;
        std::set<QString> shown;
    };
    // The sets are compared whole, so a section missing from a row is thereby expected to be
    // hidden. Kind 4 lists frame_Scale alone, which means the other twelve must be hidden; kinds 0
    // and 2 share a title and differ by frame_AxisConversion.
    const Case cases[] = {
        {0, "Open Avatar", true, {"frame_LoadType", "frame_Scale", "frame_Translation"}},
        {2, "Open Avatar", true, {"frame_LoadType", "frame_Scale", "frame_AxisConversion", "frame_Translation"}},
        {4, "Load COLLADA Scenes/Props", true, {"frame_Scale"}},
        {7, "Load Morph Target", true, {"frame_LoadType", "frame_Scale", "frame_AxisConversion"}},
        {9,
         "Import COLLADA",
         true,
         {"frame_LoadType", "frame_ObjectType", "frame_Scale", "frame_Transition", "frame_Translation"}},
        {10, "Add COLLADA", true, {"frame_LoadType", "frame_ObjectType", "frame_Scale", "frame_Translation"}},
        {16,
         "Import Point Cache (PC2)",
         true,
         {"frame_Object", "frame_FPS", "frame_Scale", "frame_AxisConversion", "frame_Transition"}},
        {21, "Import Alembic", true, {"frame_FPS", "frame_Scale", "frame_Transition"}},
        {22, "Import GoZ", true, {"frame_ObjectType", "frame_Scale"}},
        {20, "Import FBX", true, {"FbxOption", "frame_Scale", "frame_Transition"}},
        {23, "Export FBX", false, {"FbxOption", "frame_Object", "frame_Scale", "FileTypeFrame"}},
        {24, "Export OBJ", false, {"frame_Object", "frame_Scale", "frame_AxisConversion", "frame_File"}},
        {25, "Export OBJ Animation", false, {"frame_Object", "frame_Scale", "frame_AxisConversion", "frame_Animation"}},
        {32, "Export Alembic (.abc)", false, {"frame_Object", "frame_FPS", "Alembic_Option_Frame", "frame_Scale"}},
        {33, "Export GoZ(.GoZ)", false, {"frame_Object", "frame_Scale"}},
    };
    // The checks in the loop are EXPECT rather than ASSERT, so a mismatch in one kind still lets
    // the later kinds run, and the streamed number tells which one failed.
    for (const Case& c : cases) {
        auto dialog = MakeDialog(c.kind, &frame);
        EXPECT_EQ(TitleOf(*dialog), c.title) << "kind " << c.kind;
        EXPECT_EQ(dialog->IsImport(), c.import) << "kind " << c.kind;
        EXPECT_EQ(ShownSections(*dialog), c.shown) << "kind " << c.kind;
        // This frame is not among the thirteen sections, so the set comparison above would not
        // notice it showing.
        EXPECT_TRUE(dialog->GetForm()->frame_Texturebake->isHidden()) << "kind " << c.kind;
    }
}

TEST_F(ExchangeKinds, UnassignedKindsLeaveOnlyScaleAndButtons)
{
    // These codes have no title or section row in the table above; building a dialog with one must
    // still give a usable form rather than fail.
    for (int kind : {6, 13, 18, 19}) {
        auto dialog = MakeDialog(kind, &frame);
        Ui_ImportOBJ* ui = dialog->GetForm();
        EXPECT_EQ(ShownSections(*dialog), std::set<QString>{"frame_Scale"}) << "kind " << kind;
        // Neither of these two widgets is in the section list, so a matching set says nothing
        // about them and they are checked on their own.
        EXPECT_TRUE(ui->checkBoxAutoScale->isHidden()) << "kind " << kind;
        EXPECT_TRUE(ui->frame_Unit_Inner->isHidden()) << "kind " << kind;
        // An assigned kind has a name, such as IMPORT_OBJ_AVATAR for 3; here the name must be
        // empty.
        EXPECT_TRUE(dialog->GetKindName().isEmpty()) << "kind " << kind;
        for (QWidget* button : {ui->resetButton, ui->okButton, ui->cancelButton})
            EXPECT_FALSE(button->isHidden()) << "kind " << kind;
    }
}

// Inside the sections, the kind decides single controls too.
TEST_F(ExchangeKinds, KindsHideControlsWithinTheirSections)
{
    // Both FBX directions drop the two feet choices but keep the millimetre and metre ones. The
    // section comparison cannot see this, since it looks at whole sections.
    for (int kind : {20, 23}) {
        auto dialog = MakeDialog(kind, &frame);
        Ui_ImportOBJ* ui = dialog->GetForm();
        EXPECT_TRUE(ui->rb_8feet->isHidden()) << "kind " << kind;
        EXPECT_TRUE(ui->rb_8_6_feet->isHidden()) << "kind " << kind;
        EXPECT_FALSE(ui->rb_mm->isHidden()) << "kind " << kind;
        EXPECT_FALSE(ui->rb_m->isHidden()) << "kind " << kind;
    }
    {
        // The counterpart to the FBX kinds: the same feet choice that 20 and 23 hide must stay for
        // the OBJ export.
        auto dialog = MakeDialog(24, &frame);
        EXPECT_FALSE(dialog->GetForm()->rb_8_6_feet->isHidden());
        EXPECT_TRUE(dialog->GetForm()->related_radioButton->isHidden());
    }
    {
        auto dialog = MakeDialog(23, &frame);
        EXPECT_FALSE(dialog->GetForm()->zip_radioButton->isHidden());
        EXPECT_TRUE(dialog->GetForm()->frame_SelectAllPatterns->isHidden());
    }
    // Without an avatar in the scene a mesh cannot be its morph target.
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    // The library is shared by the whole test process, so an avatar left there would change what
    // the next checks mean. The test stops here in that case; a missing avatar manager counts as
    // no avatar.
    ASSERT_TRUE(avatars == nullptr || avatars->GetCurrentAvatarRoot() == nullptr);
    for (int kind : {11, 12}) {
        auto dialog = MakeDialog(kind, &frame);
        // For the fourth option the surrounding widget is what gets hidden, while the third option
        // is read directly.
        EXPECT_TRUE(dialog->GetForm()->widget_ui_Option4->isHidden()) << "kind " << kind;
        EXPECT_FALSE(dialog->GetForm()->ui_Option3->isHidden()) << "kind " << kind;
    }
    // Garment-only start position for 9, 20 and 21; the avatar's otherwise.
    struct Transition {
        int kind;
        bool garmentOnly;
    };
    // Kinds 9 and 21 stand for the garment-only side and 14 for the other. For 9, garmentOnly is
    // true, so moveGarment_Checkbox must not be hidden while the start position box and the spin
    // box must be.
    for (const Transition& t : {Transition{9, true}, Transition{21, true}, Transition{14, false}}) {
        auto dialog = MakeDialog(t.kind, &frame);
        Ui_ImportOBJ* ui = dialog->GetForm();
        EXPECT_EQ(ui->moveGarment_Checkbox->isHidden(), !t.garmentOnly) << "kind " << t.kind;
        EXPECT_EQ(ui->startPos_checkBox->isHidden(), t.garmentOnly) << "kind " << t.kind;
        EXPECT_EQ(ui->transition_doubleSpinBox->isHidden(), t.garmentOnly) << "kind " << t.kind;
    }
}

// The avatar kinds say "Add" by their code even when the caller opens.
TEST_F(ExchangeKinds, AddKindsOpenedWithoutTheAddFlag)
{
    // MakeDialog leaves isAdd false here, so the title follows the code while the radio buttons
    // follow the flag. With Open checked, the translation is disabled both on the section and on
    // its inner frame.
    for (int kind : {1, 3}) {
        auto dialog = MakeDialog(kind, &frame);
        Ui_ImportOBJ* ui = dialog->GetForm();
        EXPECT_EQ(TitleOf(*dialog), "Add Avatar") << "kind " << kind;
        EXPECT_TRUE(ui->radio_open->isChecked()) << "kind " << kind;
        EXPECT_FALSE(ui->radio_add->isChecked()) << "kind " << kind;
        EXPECT_FALSE(ui->frame_Translation->isEnabled()) << "kind " << kind;
        EXPECT_FALSE(ui->frame_Translation_Inner->isEnabled()) << "kind " << kind;
    }
    // The same kind 3 with the flag set now starts on Add with the translation enabled, which
    // shows that the flag and not the code picks the preset.
    auto adding = MakeDialog(3, &frame, true);
    EXPECT_TRUE(adding->GetForm()->radio_add->isChecked());
    EXPECT_TRUE(adding->GetForm()->frame_Translation_Inner->isEnabled());
    EXPECT_EQ(adding->GetKindName(), "IMPORT_OBJ_AVATAR");
}

TEST_F(ExchangeKinds, ButtonGroupsNumberTheirChoices)
{
    auto dialog = MakeDialog(11, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // A button outside the group would give -1, so these lines check membership as well as the
    // number. The numbers have a gap: 0, 2 and 3, with no 1 among these three.
    EXPECT_EQ(ui->buttonGroup->id(ui->radioButtonUnweld), 0);
    EXPECT_EQ(ui->buttonGroup->id(ui->radioButtonWeld), 2);
    EXPECT_EQ(ui->buttonGroup->id(ui->radioButtonWeldSelectedPatterns), 3);
    EXPECT_TRUE(ui->ui_Option1->isChecked());
    EXPECT_TRUE(ui->rb_mm->isChecked());
    EXPECT_EQ(ui->DirectInputBox->value(), 30.0);
    // The morph target option sits in another widget; only the dialog's
    // group makes the four choices exclusive.
    ui->ui_Option4->setChecked(true);
    EXPECT_FALSE(ui->ui_Option1->isChecked());
    EXPECT_EQ(ui->ui_Option2->text(), "Load as Trim (Create a pattern first)");
    EXPECT_FALSE(ui->ui_Option2->isEnabled());

    // The second option depends on the kind: with no garment it is a disabled trim choice for 11
    // but an enabled scene choice for 9. The doubled ampersand is Qt's escape for a literal one,
    // and text() returns it undoubled by nothing.
    auto props = MakeDialog(9, &frame);
    EXPECT_EQ(props->GetForm()->ui_Option2->text(), "Load as Scenes && Props");
    EXPECT_TRUE(props->GetForm()->ui_Option2->isEnabled());
    // Without patterns selected in the workspace there is nothing to weld
    // selectively.
    EXPECT_FALSE(MakeDialog(30, &frame)->GetForm()->radioButtonWeldSelectedPatterns->isEnabled());
}

// With a garment the trim choice opens, and a pattern selected in the
// workspace allows welding the selected patterns, except for the export of
// the selection itself.
TEST_F(ExchangeKinds, GarmentPatternsOpenTrimAndSelectiveWelding)
{
    QuilvanixTest::AddTestFabric();
    // These vectors own the patterns and meshes; the patterns and the item list are handed raw
    // pointers. Being declared second, the meshes are destroyed before the patterns, which is why
    // the render meshes are detached at the end.
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<MatShape>> meshes;
    ClothItems items;
    for (int i = 0; i < 2; ++i) {
        patterns.push_back(std::make_unique<Pattern>(QuilvanixTest::Rect(0, 0, 100, 100)));
        meshes.push_back(std::make_unique<MatShape>());
        patterns.back()->SetRenderMesh(meshes.back().get());
        items.GetPatterns().push_back(patterns.back().get());
    }
    auto cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    // The shared library now refers to a controller owned by this test, so the pointer has to be
    // taken back before the test returns.
    Library::GetInstance()->SetClothController(cloth.get());

    // Compared with the test before, the same kind 11 loses the hint about creating a pattern
    // first and the option becomes enabled.
    auto import = MakeDialog(11, &frame);
    EXPECT_EQ(import->GetForm()->ui_Option2->text(), "Load as Trim");
    EXPECT_TRUE(import->GetForm()->ui_Option2->isEnabled());
    Transformer3D root;
    // Each call builds a new dialog, so the answer reflects the selection at that moment. The
    // temporary dialog lives until the return expression is done, long enough to read the button.
    const auto weldSelected = [&](int kind) {
        return MakeDialog(kind, &frame, false, &root)->GetForm()->radioButtonWeldSelectedPatterns->isEnabled();
    };
    // With nothing selected kind 24 refuses, after selecting one pattern it allows, and kind 30
    // refuses despite that same selection.
    EXPECT_FALSE(weldSelected(24));
    patterns[1]->Select();
    EXPECT_TRUE(weldSelected(24));
    EXPECT_FALSE(weldSelected(30));

    // The selection and the controller sit in the library, which outlives this test, so both are
    // cleared while the patterns and the controller still exist. The checks above are EXPECT, so a
    // failed one does not skip this clean-up.
    Library::GetInstance()->ClearSelection();
    Library::GetInstance()->SetClothController(nullptr);
    for (auto& pattern : patterns) {
        pattern->Deselect();
        pattern->SetRenderMesh(nullptr);
    }
}

// The controls reach their slots, also after a list slot has lifted and
// restored the connections.
TEST_F(ExchangeKinds, ControlsReachTheirSlots)
{
    // Opening and adding an avatar are neighbouring codes, so the radio buttons move the dialog
    // between 2 and 3. click() is used because it also emits clicked, as a user's press would.
    auto avatar = MakeDialog(2, &frame);
    Ui_ImportOBJ* ui = avatar->GetForm();
    ui->radio_add->click();
    EXPECT_EQ(avatar->GetKind(), 3);
    EXPECT_TRUE(ui->frame_Translation_Inner->isEnabled());
    ui->radio_open->click();
    EXPECT_EQ(avatar->GetKind(), 2);

    auto fbx = MakeDialog(23, &frame);
    ui = fbx->GetForm();
    // Calling the list slot directly first makes the clicks below run on connections that have
    // been lifted and restored. The first click switches auto scale on and locks the spin box, the
    // second unlocks it; a lost connection would leave it enabled after the first.
    fbx->OnSelectAllPatterns(Qt::Checked);
    ui->checkBoxAutoScale->click();
    EXPECT_FALSE(ui->scaleSpin->isEnabled());
    ui->checkBoxAutoScale->click();
    EXPECT_TRUE(ui->scaleSpin->isEnabled());
}

// The sections are shown before the dialog is, yet the first showing lays
// them out at their full height.
TEST_F(ExchangeKinds, ShownSectionsTakeTheirHeight)
{
    auto dialog = MakeDialog(11, &frame);
    // The layout gives the widgets their real geometry when the dialog is shown, so heights read
    // earlier would say nothing.
    dialog->show();
    Ui_ImportOBJ* ui = dialog->GetForm();
    // The three pointers have different classes; the casts give the braced list one element type,
    // without which the loop would not compile.
    for (QWidget* widget : {static_cast<QWidget*>(ui->ui_Option1), static_cast<QWidget*>(ui->rb_mm),
                            static_cast<QWidget*>(ui->comboBoxFromXTo)})
        EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
    EXPECT_GE(ui->frame_ObjectType_Inner->height(), ui->frame_ObjectType_Inner->sizeHint().height());
}

// The form's state before any stored setting, and its two own links.
TEST_F(ExchangeKinds, FormDefaultsAndLinks)
{
    // Kind 6 leaves little but the scale section showing, but hidden controls still hold their
    // values, so the form's defaults can be read through it.
    auto dialog = MakeDialog(6, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    EXPECT_EQ(ui->comboBoxFromXTo->currentText(), "X");
    EXPECT_EQ(ui->comboBoxFromYTo->currentText(), "Y (Up)");
    EXPECT_EQ(ui->comboBoxFromZTo->currentText(), "Z");
    EXPECT_EQ(ui->comboBoxUnit->currentText(), "m");
    EXPECT_EQ(ui->FbxSdkVersionComboBox->currentText(), "2016");
    EXPECT_EQ(ui->FileTypeComboBox->currentText(), "Binary");
    EXPECT_EQ(ui->startPos_checkBox->text(), "Move Avatar && Garment  to Start Position");
    EXPECT_TRUE(ui->radioButtonWeld->isChecked());

    // The kit frames keep their own names; plain widgets carry the form's.
    EXPECT_EQ(dialog->findChild<QWidget*>("frame_LoadType"), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>("frame_Unit_Inner"), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>("scaleSpin"), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>("ui_listWidget"), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>("widget_FrameCount"), nullptr);

    // Choosing multiple objects forces Unweld and locks the welding frame. Going back to a single
    // object unlocks the frame but leaves Unweld checked, so the initial Weld choice is not
    // brought back.
    ui->radioButtonMultipleObjects->setChecked(true);
    EXPECT_TRUE(ui->radioButtonUnweld->isChecked());
    EXPECT_FALSE(ui->frameWeldingType->isEnabled());
    ui->radioButtonSingleObject->setChecked(true);
    EXPECT_TRUE(ui->frameWeldingType->isEnabled());
    EXPECT_TRUE(ui->radioButtonUnweld->isChecked());

    // One spin box, the value set on it and the value it must hold afterwards.
    struct Clamp {
        QDoubleSpinBox* box;
        double typed;
        double kept;
    };
    // Two effects are covered. Values over the maximum stop at it, as 1234.56 does at 1000 and 20
    // at 15; values with too many decimals are rounded, 0.123 to 0.1 and 1.2345 to 1.23.
    for (const Clamp& c :
         {Clamp{ui->doubleSpinBoxX, 1234.56, 1000.0}, Clamp{ui->doubleSpinBoxY, 0.123, 0.1},
          Clamp{ui->textureBakeSize_Value, 12000.0, 9000.0}, Clamp{ui->fillTextureSeam_Value, 20.0, 15.0},
          Clamp{ui->DirectInputBox, 5000.0, 1000.0}, Clamp{ui->scaleSpin, 1.2345, 1.23}}) {
        c.box->setValue(c.typed);
        EXPECT_DOUBLE_EQ(c.box->value(), c.kept) << c.box->objectName().toStdString();
    }
    // The frame count is a whole number with its own ceiling, so 1500 ends at 999.
    ui->ui_editFrameCount->setValue(1500);
    EXPECT_EQ(ui->ui_editFrameCount->value(), 999);
}

} // namespace
