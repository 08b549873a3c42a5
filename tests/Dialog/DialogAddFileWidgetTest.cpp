// The open and add options: the sections and titles per file kind, the
// project's part choices, the translation's unit conversion and results in
// millimetres, the stored choices restored by the next dialog, and Reset.
#include <gtest/gtest.h>

#include <QSettings>

#include "Dialog/DialogAddFile.h"
#include "KqWidget/TitleBar.h"
#include "support/TestEnvironment.h"
#include "ui_DialogAddFile.h"

using namespace Quilvane;

namespace {

// The dialog's part of the program's settings store.
struct DialogStore : QSettings {
    // The group is opened in the constructor, so even a temporary DialogStore() can be asked for
    // keys relative to "Dialog".
    DialogStore() { beginGroup(QStringLiteral("Dialog")); }
};

// A title bar that is missing or of another class gives an empty string, which then fails the
// title comparison instead of crashing the test.
QString TitleOf(const DialogAddFile& dialog)
{
    auto* bar = dynamic_cast<TitleBar*>(dialog.GetTitleBar());
    return bar != nullptr ? bar->GetTitle() : QString();
}

TEST(DialogAddFile, KindsShowTheirSectionsAndTitles)
{
    struct Case {
        int kind;
        bool add;
        const char* title;
        bool objectSection;
        bool morphOption;
    };
    // Kind 0 alone has the object section and kind 2 alone the morph option. Each kind appears
    // once for adding and once for opening, since the flag changes the title as well as the
    // checked radio button.
    const Case cases[] = {
        {0, true, "Add Project", true, false},  {0, false, "Open Project", true, false},
        {1, true, "Add Garment", false, false}, {1, false, "Open Garment", false, false},
        {2, true, "Add Avatar", false, true},   {2, false, "Open Avatar", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The two flags differ on purpose: if the dialog mixed them up, the checks after OK would
        // fail.
        const bool garment = false;
        const bool avatar = true;
        DialogAddFile dialog(nullptr, c.kind, garment, avatar, c.add);
        Ui_DialogAddFile* ui = dialog.GetForm();
        EXPECT_EQ(TitleOf(dialog), QString::fromLatin1(c.title));
        // The dialog is not shown here, so isVisible() would be false for every child. isHidden()
        // still tells which widgets were hidden explicitly.
        EXPECT_EQ(!ui->widgetObject->isHidden(), c.objectSection);
        EXPECT_EQ(!ui->widget_ui_Option4->isHidden(), c.morphOption);
        EXPECT_TRUE(ui->widget_FrameCount->isHidden());
        EXPECT_EQ(ui->radioLoadTypeAdd->isChecked(), c.add);
        EXPECT_EQ(ui->radioLoadTypeOpen->isChecked(), !c.add);
        EXPECT_EQ(ui->widgetTranslationData->isEnabled(), c.add);
        // The flags passed in stand for every kind until OK.
        ui->pushButtonOK->click();
        // A project takes its parts from the check boxes, which have their own tests below, so
        // kind 0 is left out here.
        if (c.kind != 0) {
            EXPECT_FALSE(dialog.IsLoadGarment());
            EXPECT_TRUE(dialog.IsLoadAvatar());
        }
    }
}

TEST(DialogAddFile, ProjectWithoutGarmentConfirmsOnlyWithTheAvatar)
{
    const bool garment = false;
    const bool avatar = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kProject, garment, avatar, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    EXPECT_FALSE(ui->checkBoxGarment->isChecked());
    // A part that the caller says is absent cannot be switched on by hand, which leaves the avatar
    // as the only possible choice.
    EXPECT_FALSE(ui->checkBoxGarment->isEnabled());
    EXPECT_TRUE(ui->checkBoxAvatar->isChecked());
    EXPECT_TRUE(ui->pushButtonOK->isEnabled());
    // click() toggles the box and emits clicked, as a user's click does, whereas setChecked()
    // would not emit clicked. With both parts off there is nothing to load, so OK is disabled.
    ui->checkBoxAvatar->click();
    EXPECT_FALSE(ui->pushButtonOK->isEnabled());
    ui->checkBoxAvatar->click();
    EXPECT_TRUE(ui->pushButtonOK->isEnabled());
    ui->pushButtonOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsLoadGarment());
    EXPECT_TRUE(dialog.IsLoadAvatar());
}

TEST(DialogAddFile, UnitChangesConvertTheTranslation)
{
    const bool flag = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kGarment, flag, flag, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    // Index 3 is metres, and the conversions below start from it. A unit stored for "Add Garment"
    // would replace this default, so the test relies on a store without one.
    ASSERT_EQ(ui->comboBoxUnit->currentIndex(), 3);
    ui->doubleSpinBoxX->setValue(1.5);
    ui->comboBoxUnit->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 150.0);
    EXPECT_EQ(ui->labelUnitX->text(), "cm");
    ui->comboBoxUnit->setCurrentIndex(2);
    // 150 cm / 2.54 = 59.055, which the field rounds to one decimal, 59.1.
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 59.1);
    EXPECT_EQ(ui->labelUnitZ->text(), "in");

    // The unit goes back to metres first so that 500 is entered as metres. In millimetres that
    // would be 500000, which the field cuts to its maximum of 99999.
    ui->comboBoxUnit->setCurrentIndex(3);
    ui->doubleSpinBoxX->setValue(500.0);
    ui->comboBoxUnit->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 99999.0);
}

TEST(DialogAddFile, OkReturnsMillimetresAndTheNextDialogRestoresTheChoices)
{
    const bool flag = true;
    {
        // The inner scope destroys this dialog before the store is read and before the next dialog
        // is built.
        DialogAddFile dialog(nullptr, DialogAddFile::kAvatar, flag, flag, true);
        Ui_DialogAddFile* ui = dialog.GetForm();
        ui->doubleSpinBoxX->setValue(2.0);
        ui->doubleSpinBoxY->setValue(0.0);
        ui->doubleSpinBoxZ->setValue(-0.5);
        ui->pushButtonOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The fields hold metres, so the result is multiplied by 1000: 2.0 gives 2000 and -0.5
        // gives -500.
        const vec3 t = dialog.GetTranslation();
        EXPECT_FLOAT_EQ(t.x, 2000.0f);
        EXPECT_FLOAT_EQ(t.y, 0.0f);
        EXPECT_FLOAT_EQ(t.z, -500.0f);
    }
    DialogStore store;
    // The store keeps the numbers as shown in the field together with the unit's index, not the
    // millimetres that GetTranslation returns.
    EXPECT_DOUBLE_EQ(store.value("Add Avatar/X").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(store.value("Add Avatar/Z").toDouble(), -0.5);
    EXPECT_EQ(store.value("Add Avatar/Unit").toUInt(), 3u);
    // Choices are kept in a group per title, so confirming an avatar leaves the garment's choices
    // alone.
    EXPECT_FALSE(store.contains("Add Garment/X"));

    // Stored in another unit, the numbers come back as they stand.
    store.setValue("Add Avatar/Unit", 1u);
    store.setValue("Add Avatar/X", 25.0);
    // sync() writes the pending changes out before the next dialog reads its settings.
    store.sync();
    DialogAddFile again(nullptr, DialogAddFile::kAvatar, flag, flag, true);
    Ui_DialogAddFile* ui = again.GetForm();
    EXPECT_EQ(ui->comboBoxUnit->currentIndex(), 1);
    EXPECT_EQ(ui->labelUnitY->text(), "cm");
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 25.0);
    // Z was stored as -0.5 when the unit was metres. It returns as -0.5 under centimetres, so
    // restoring does not convert.
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxZ->value(), -0.5);
    ui->pushButtonOK->click();
    // 25 cm × 10 = 250 mm: the restored unit decides the factor.
    EXPECT_FLOAT_EQ(again.GetTranslation().x, 250.0f);
}

TEST(DialogAddFile, ProjectPartsAreStoredOnlyWhenAdding)
{
    const bool flag = true;
    {
        // In open mode the cleared avatar box affects this dialog's result, but no key is written
        // for it.
        DialogAddFile dialog(nullptr, DialogAddFile::kProject, flag, flag, false);
        dialog.GetForm()->checkBoxAvatar->click();
        dialog.GetForm()->pushButtonOK->click();
        EXPECT_FALSE(dialog.IsLoadAvatar());
        EXPECT_FALSE(DialogStore().contains("Add Project/Add Avatar"));
    }
    {
        DialogAddFile dialog(nullptr, DialogAddFile::kProject, flag, flag, true);
        dialog.GetForm()->checkBoxAvatar->click();
        dialog.GetForm()->pushButtonOK->click();
    }
    // The avatar flag passed in is true, yet the box comes up cleared: for a part that is present,
    // the stored choice wins over the default.
    DialogAddFile again(nullptr, DialogAddFile::kProject, flag, flag, true);
    EXPECT_TRUE(again.GetForm()->checkBoxGarment->isChecked());
    EXPECT_FALSE(again.GetForm()->checkBoxAvatar->isChecked());
}

TEST(DialogAddFile, OpenGivesNoTranslation)
{
    const bool flag = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kGarment, flag, flag, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    // In add mode these 3 metres would give 3000 mm. Switching to open must make the result zero
    // whatever was typed.
    ui->doubleSpinBoxX->setValue(3.0);
    ui->radioLoadTypeOpen->click();
    EXPECT_FALSE(ui->widgetTranslationData->isEnabled());
    ui->pushButtonOK->click();
    EXPECT_FALSE(dialog.IsAddMode());
    EXPECT_FLOAT_EQ(dialog.GetTranslation().x, 0.0f);
}

TEST(DialogAddFile, MorphTargetShowsTheFrameCountRow)
{
    const bool flag = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kAvatar, flag, flag, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    // The frame count belongs to the morph target alone, so its row appears with this button and
    // goes again when another load type is picked.
    ui->radioLoadTypeMorph->click();
    EXPECT_FALSE(ui->widget_FrameCount->isHidden());
    EXPECT_FALSE(ui->widgetTranslationData->isEnabled());
    EXPECT_EQ(ui->frameCount->value(), 30);
    EXPECT_EQ(ui->frameCount->maximum(), 999);
    EXPECT_TRUE(dialog.IsMorphTarget());
    ui->radioLoadTypeAdd->click();
    EXPECT_TRUE(ui->widget_FrameCount->isHidden());
    EXPECT_FALSE(dialog.IsMorphTarget());
}

TEST(DialogAddFile, ResetReopensSectionsWithoutTouchingTheStore)
{
    const bool flag = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kProject, flag, flag, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    // The tool buttons fold their sections; each starts checked, so one click hides the data below
    // it.
    ui->toolButtonObjectList->click();
    ui->toolButtonTranslationList->click();
    ui->toolButtonLoadTypeList->click();
    EXPECT_TRUE(ui->widgetObjectData->isHidden());
    EXPECT_FALSE(ui->toolButtonObjectList->isChecked());
    // The controls are moved away from their defaults so that Reset has something to undo.
    // Clearing both parts also disables OK, which Reset has to enable again.
    ui->radioLoadTypeOpen->click();
    ui->checkBoxGarment->click();
    ui->checkBoxAvatar->click();
    ui->comboBoxUnit->setCurrentIndex(0);
    ui->doubleSpinBoxY->setValue(12.0);

    ui->pushButtonReset->click();
    EXPECT_FALSE(ui->widgetObjectData->isHidden());
    EXPECT_FALSE(ui->widgetTranslationData->isHidden());
    EXPECT_FALSE(ui->widgetLoadTypeData->isHidden());
    EXPECT_TRUE(ui->toolButtonLoadTypeList->isChecked());
    EXPECT_TRUE(ui->radioLoadTypeAdd->isChecked());
    EXPECT_TRUE(ui->widgetTranslationData->isEnabled());
    EXPECT_TRUE(ui->checkBoxGarment->isChecked());
    EXPECT_TRUE(ui->checkBoxAvatar->isChecked());
    EXPECT_TRUE(ui->pushButtonOK->isEnabled());
    EXPECT_EQ(ui->comboBoxUnit->currentIndex(), 3);
    EXPECT_EQ(ui->labelUnitX->text(), "m");
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxY->value(), 0.0);
    // OK was never clicked, so neither the edits nor Reset may have left a group in the store.
    EXPECT_TRUE(DialogStore().childGroups().isEmpty());
}

TEST(DialogAddFile, StoredUnitOutsideTheTableFallsBackToMetres)
{
    {
        // The scope matters: destroying the settings object writes its changes out before the
        // dialog reads them.
        DialogStore store;
        // The unit indexes run from 0 to 3, so 9 names none of them.
        store.setValue("Add Garment/Unit", 9u);
        store.setValue("Add Garment/X", 4.0);
    }
    const bool flag = true;
    DialogAddFile dialog(nullptr, DialogAddFile::kGarment, flag, flag, true);
    Ui_DialogAddFile* ui = dialog.GetForm();
    EXPECT_EQ(ui->comboBoxUnit->currentIndex(), 3);
    EXPECT_EQ(ui->labelUnitX->text(), "m");
    // Only the unit falls back. The stored 4.0 is kept and now counts as metres, hence 4000 mm
    // after OK.
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 4.0);
    ui->pushButtonOK->click();
    EXPECT_FLOAT_EQ(dialog.GetTranslation().x, 4000.0f);
}

TEST(DialogAddFile, UnknownKindIsReportedAndServedAsAProject)
{
    // This has to exist before the dialog, because the report comes from the dialog's constructor.
    QuilvanixTest::ExpectAssertions expected;
    const bool flag = true;
    DialogAddFile dialog(nullptr, 7, flag, flag, true);
    // An ASSERT, since front() below must not be called on an empty list.
    ASSERT_GE(expected.Count(), 1);
    EXPECT_EQ(expected.Failures().front().source, "Dialog/DialogAddFile");
    EXPECT_EQ(dialog.GetFileKind(), DialogAddFile::kProject);
}

} // namespace
