// The mesh exchange dialog's stored settings: what OK stores comes back in
// the next dialog of the kind, the Open/Add switch stores the adding kind's
// entries in the shared group, stored values outside their tables are
// brought back into them, and Reset returns to the defaults without storing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>

#include "Dialog/DialogImportOBJ.h"
#include "Source/Common/LengthUnit.h"
#include "support/TestEnvironment.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;

namespace {

// Kinds 2 and 3 are the open and add sides of one pair and share the settings group
// IMPORT_OBJ_AVATAR. Kind 24 uses EXPORT_OBJ and kind 22 uses IMPORT_GOZ.
constexpr int kImportObjAvatarOpen = 2;
constexpr int kImportObjAvatarAdd = 3;
constexpr int kExportObj = 24;
constexpr int kImportGoz = 22;

// The dialog's part of the program's settings store.
struct DialogStore : QSettings {
    // A QSettings without arguments opens the store of the running application, the same one the
    // dialog uses. The group stays open for the object's life, so keys are given relative to
    // DialogOBJ.
    DialogStore() { beginGroup(QStringLiteral("DialogOBJ")); }
};

std::unique_ptr<DialogImportOBJ> MakeDialog(int kind, bool add = false)
{
    return std::make_unique<DialogImportOBJ>(DialogContext{}, nullptr, kind, nullptr, QStringLiteral("/tmp/coat.obj"),
                                             false, add);
}

TEST(DialogImportOBJSettings, WhatIsStoredComesBackForTheKind)
{
    {
        // The block destroys the first dialog before the store is read, so what comes back can
        // only have been stored.
        auto dialog = MakeDialog(kExportObj);
        Ui_ImportOBJ* ui = dialog->GetForm();
        ui->compress_obj->setChecked(true);
        ui->checkBox_modo->setChecked(true);
        ui->checkBoxInvertY->setChecked(true);
        // Together with the untouched Y these make 2, 1, 0. It has to be a permutation, because a
        // doubled axis would be replaced by the default order on loading.
        ui->comboBoxFromXTo->setCurrentIndex(2);
        ui->comboBoxFromZTo->setCurrentIndex(0);
        ui->scaleSpin->setValue(250.0);
        // Goes through the real button, so its connection to the storing code is tested too.
        ui->okButton->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    DialogStore store;
    EXPECT_TRUE(store.value("EXPORT_OBJ/FileOption Save").toBool());
    EXPECT_DOUBLE_EQ(store.value("EXPORT_OBJ/ScaleUserValue").toDouble(), 250.0);
    EXPECT_TRUE(store.contains("EXPORT_OBJ/WeldOptionId"));

    auto again = MakeDialog(kExportObj);
    Ui_ImportOBJ* ui = again->GetForm();
    EXPECT_TRUE(ui->compress_obj->isChecked());
    EXPECT_TRUE(ui->checkBox_modo->isChecked());
    EXPECT_TRUE(ui->checkBoxInvertY->isChecked());
    EXPECT_FALSE(ui->checkBoxInvertX->isChecked());
    EXPECT_EQ(ui->comboBoxFromXTo->currentIndex(), 2);
    EXPECT_EQ(ui->comboBoxFromZTo->currentIndex(), 0);
    // The user scale is restored only by the GoZ kinds.
    EXPECT_DOUBLE_EQ(ui->scaleSpin->value(), 100.0);

    // Written directly and then synced, so that the QSettings of the dialog created next can see
    // it.
    store.setValue("IMPORT_GOZ/ScaleUserValue", 40.0);
    store.sync();
    EXPECT_DOUBLE_EQ(MakeDialog(kImportGoz)->GetForm()->scaleSpin->value(), 40.0);
}

TEST(DialogImportOBJSettings, SwitchingToAddStoresTheTranslationInTheSharedGroup)
{
    {
        auto dialog = MakeDialog(kImportObjAvatarOpen);
        Ui_ImportOBJ* ui = dialog->GetForm();
        ui->radio_add->click();
        ASSERT_EQ(dialog->GetKind(), kImportObjAvatarAdd);
        ui->doubleSpinBoxX->setValue(0.5);
        // Stores without OK. By now the kind is 3, so the entries of the adding side are written
        // although the dialog was opened as kind 2.
        dialog->OnSaveCurrentRegistry();
    }
    DialogStore store;
    EXPECT_DOUBLE_EQ(store.value("IMPORT_OBJ_AVATAR/TranslationX").toDouble(), 0.5);
    // The 0.5 is stored as shown, with unit index 3 for metres beside it, and not converted to
    // millimetres.
    EXPECT_EQ(store.value("IMPORT_OBJ_AVATAR/TranslationUnit").toInt(), 3);
    // One group alone proves that the switch left no second group behind. It relies on the store
    // being empty when the test starts.
    EXPECT_EQ(store.childGroups(), QStringList{"IMPORT_OBJ_AVATAR"});

    // The opening kind does not restore the translation; the adding one does.
    EXPECT_DOUBLE_EQ(MakeDialog(kImportObjAvatarOpen)->GetForm()->doubleSpinBoxX->value(), 0.0);
    EXPECT_DOUBLE_EQ(MakeDialog(kImportObjAvatarAdd, true)->GetForm()->doubleSpinBoxX->value(), 0.5);
}

TEST(DialogImportOBJSettings, StoredIndexesOutsideTheirTablesAreBroughtBack)
{
    struct Case {
        const char* name;
        int unit;
        int axes[3];
        int expectedUnit;
        int expectedAxes[3];
    };
    // A unit outside 0 to 4 becomes 3, metres. Axes are judged as a whole: one index out of range,
    // as in 9, 1, 2, or a repeated one, as in 1, 1, 2, returns all three to 0, 1, 2.
    const Case cases[] = {
        {"unit 9", 9, {0, 1, 2}, 3, {0, 1, 2}},
        {"negative unit", -1, {0, 1, 2}, 3, {0, 1, 2}},
        {"axis 9", 4, {9, 1, 2}, 4, {0, 1, 2}},
        {"doubled axis", 0, {1, 1, 2}, 0, {0, 1, 2}},
        {"valid permutation", 2, {2, 0, 1}, 2, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block matters: QSettings writes its pending changes when destroyed, before
            // the dialog below reads them.
            DialogStore store;
            store.beginGroup("IMPORT_OBJ_AVATAR");
            store.setValue("TranslationUnit", c.unit);
            store.setValue("TranslationX", 500.0);
            store.setValue("X Axis", c.axes[0]);
            store.setValue("Y Axis", c.axes[1]);
            store.setValue("Z Axis", c.axes[2]);
        }
        auto dialog = MakeDialog(kImportObjAvatarAdd, true);
        Ui_ImportOBJ* ui = dialog->GetForm();
        // The loaded 500 must stay 500 whatever the unit, or stop at the box's maximum if that is
        // lower. Running the unit conversion during loading would turn it into another number.
        EXPECT_EQ(ui->comboBoxUnit->currentIndex(), c.expectedUnit);
        // No conversion happens while restoring.
        EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(),
                         ui->doubleSpinBoxX->maximum() < 500.0 ? ui->doubleSpinBoxX->maximum() : 500.0);
        static const char* const kTexts[] = {"mm", "cm", "in", "m", "ft"};
        EXPECT_EQ(ui->labelUnitX->text(), kTexts[c.expectedUnit]);
        EXPECT_EQ(ui->comboBoxFromXTo->currentIndex(), c.expectedAxes[0]);
        EXPECT_EQ(ui->comboBoxFromYTo->currentIndex(), c.expectedAxes[1]);
        EXPECT_EQ(ui->comboBoxFromZTo->currentIndex(), c.expectedAxes[2]);
        // The stored order must reach m_AxisIndex as well as the combos, or the first swap would
        // start from the wrong axes.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->m_AxisIndex[i], c.expectedAxes[i]);
    }
}

TEST(DialogImportOBJSettings, TranslationUnitCodes)
{
    // Listed in the order of the translation unit box, so index 3 is metres and 4 feet.
    const int codes[] = {kUnitMillimetre, kUnitCentimetre, kUnitInch, kUnitMetre, kUnitFoot};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(DialogImportOBJ::GetTranslationUnitCode(index), codes[index]);
    // A damaged index reads millimetres and stops nothing.
    QuilvanixTest::ExpectAssertions expected;
    EXPECT_EQ(DialogImportOBJ::GetTranslationUnitCode(9), kUnitMillimetre);
    EXPECT_EQ(DialogImportOBJ::GetTranslationUnitCode(-1), kUnitMillimetre);
    // Both bad indexes must be handled as normal input, so no assertion may have fired.
    EXPECT_EQ(expected.Count(), 0);
}

TEST(DialogImportOBJSettings, ResetReturnsToTheDefaultsWithoutStoring)
{
    auto dialog = MakeDialog(kExportObj);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // Each control is first moved off its default, so the checks after Reset cannot pass by doing
    // nothing.
    ui->compress_obj->setChecked(true);
    ui->checkBoxInvertZ->setChecked(true);
    ui->comboBoxFromXTo->setCurrentIndex(1);
    ui->scaleSpin->setValue(7.0);
    ui->radioButtonUnweld->click();
    ui->doubleSpinBoxY->setValue(3.0);

    ui->resetButton->click();
    EXPECT_FALSE(ui->compress_obj->isChecked());
    EXPECT_FALSE(ui->checkBoxInvertZ->isChecked());
    EXPECT_EQ(ui->comboBoxFromXTo->currentIndex(), 0);
    EXPECT_EQ(ui->comboBoxFromYTo->currentIndex(), 1);
    EXPECT_EQ(ui->comboBoxFromZTo->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(ui->scaleSpin->value(), 100.0);
    EXPECT_TRUE(ui->radioButtonSingleObject->isChecked());
    EXPECT_TRUE(ui->radioButtonWeld->isChecked());
    EXPECT_TRUE(ui->radio_open->isChecked());
    // The default translation unit is index 3, metres, the same one that a damaged stored index
    // falls back to.
    EXPECT_EQ(ui->comboBoxUnit->currentIndex(), 3);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxY->value(), 0.0);
    // No group exists at all, so neither opening the dialog nor Reset wrote anything. Storing is
    // left to OK and OnSaveCurrentRegistry.
    EXPECT_TRUE(DialogStore().childGroups().isEmpty());
}

} // namespace
