// The mesh exchange dialog's results: the record OK fills per kind, the
// translation of the add kinds, the open/add switch, the objects an export
// takes, and every way of leaving without OK taking the seam preview back;
// the keys, the scale field and the welding rule of its event handling.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;

namespace {

// Only the library is set, since the dialog reaches the pattern editor through it. The main frame
// keeps its default.
DialogContext Context()
{
    DialogContext context;
    context.library = Library::GetInstance();
    return context;
}

// The last argument is the add flag. It chooses whether an add kind starts on Add or on Open, and
// the kind number alone does not decide that.
std::unique_ptr<DialogImportOBJ> MakeDialog(int kind, bool add = false)
{
    return std::make_unique<DialogImportOBJ>(Context(), nullptr, kind, nullptr, QStringLiteral("/tmp/out.obj"), false,
                                             add);
}

// Delivers the key at once to the given widget, whatever has the focus. Qt passes a key press that
// a widget does not accept on to its parent, so a key sent to a field can still reach the dialog.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

} // namespace

// Fills the record from untouched controls, so the differences between rows come from the kind
// alone.
TEST(DialogImportOBJResults, FillOptionWritesTheKindDependentFields)
{
    struct Case {
        int kind;
        bool selectedOnly;
        int exportTarget;
        bool matchUVLayout;
    };
    // Kind 30 limits the export to the selection, 23 and 31 write targets 1 and 2, and 32 and 33
    // turn the unified UV layout on although nobody ticked it. Kind 24 is the plain case.
    const Case cases[] = {
        {24, false, 0, false}, {30, true, 0, false}, {23, false, 1, false},
        {31, false, 2, false}, {32, false, 0, true}, {33, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto dialog = MakeDialog(c.kind);
        dialog->FillOption();
        const MeshExchangeOption& option = dialog->m_Option;
        EXPECT_EQ(option.selectedOnly, c.selectedOnly);
        EXPECT_EQ(option.exportTarget, c.exportTarget);
        EXPECT_EQ(option.matchUVLayout, c.matchUVLayout);
        // These three values are the same for each kind in the table.
        EXPECT_FLOAT_EQ(option.timeScale, 1.0f);
        EXPECT_TRUE(option.firstFixedFlag);
        EXPECT_TRUE(option.secondFixedFlag);
    }
}

TEST(DialogImportOBJResults, FillOptionCopiesTheControls)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* form = dialog->GetForm();
    form->checkBoxInvertY->setChecked(true);
    form->compress_obj->setChecked(true);
    form->checkBox_modo->setChecked(true);
    form->radioButtonMultipleObjects->setChecked(true);
    // Entry 1 of the file type box is the one that sets asciiFile.
    form->FileTypeComboBox->setCurrentIndex(1);
    form->TextureBakePath->setText(QStringLiteral("/tmp/bake.png"));
    // The texture fields count only with the unified UV layout.
    form->TextureBakeCheckbox->setChecked(true);
    // The unified layout is still off, so the first FillOption ignores both the tick and the 512
    // and leaves the texture size at 2048. The path set above is copied all the same.
    form->textureBakeSize_Value->setValue(512);
    dialog->FillOption();
    MeshExchangeOption option = dialog->m_Option;
    EXPECT_TRUE(option.invertY);
    EXPECT_FALSE(option.invertX);
    EXPECT_TRUE(option.zipWithTextures);
    EXPECT_TRUE(option.excludeAmbient);
    EXPECT_FALSE(option.singleObject);
    EXPECT_TRUE(option.asciiFile);
    EXPECT_EQ(option.textureBakePath, QStringLiteral("/tmp/bake.png"));
    EXPECT_FALSE(option.unifiedTexture);
    EXPECT_FLOAT_EQ(option.textureSize, 2048.0f);

    // Nothing but the layout tick changes before the second fill. The values entered earlier now
    // count, which also shows that FillOption can run again on the same dialog.
    form->ui_MatchingUVLayOut->setChecked(true);
    dialog->FillOption();
    option = dialog->m_Option;
    EXPECT_TRUE(option.matchUVLayout);
    EXPECT_TRUE(option.unifiedTexture);
    EXPECT_FLOAT_EQ(option.textureSize, 512.0f);
}

// Two scene meshes that the export lists show in the avatar list.
class ExportScene : public ::testing::Test {
protected:
    // The vector owns the meshes and the root only gets plain pointers to them.
    void SetUp() override
    {
        for (const char* name : {"Body", "Chair"}) {
            meshes.push_back(std::make_unique<MatShape>());
            meshes.back()->SetName(QString::fromLatin1(name));
            root.AddSceneObject(meshes.back().get());
        }
    }
    // Detaches the meshes while they still exist. Members are destroyed in reverse order, so the
    // vector frees the meshes before the root goes, and the root would be left with dangling
    // pointers.
    void TearDown() override
    {
        for (auto& mesh : meshes)
            root.RemoveSceneObject(mesh.get());
    }
    // Unlike MakeDialog, this passes the scene root, from which the dialog fills its object lists.
    std::unique_ptr<DialogImportOBJ> MakeExport(int kind)
    {
        auto dialog = std::make_unique<DialogImportOBJ>(Context(), nullptr, kind, &root, QStringLiteral("/tmp/out.obj"),
                                                        false, false);
        return dialog;
    }
    Transformer3D root;
    std::vector<std::unique_ptr<MatShape>> meshes;
};

TEST_F(ExportScene, OKExportsTheCheckedObjectsOrTheKindsWholeGroups)
{
    struct Case {
        int kind;
        // Whether the one item left checked is exported, and how many
        // objects the kind exports after every item was unchecked.
        size_t oneChecked;
        size_t noneChecked;
    };
    // FBX and Alembic take everything listed.
    const Case cases[] = {{24, 1, 0}, {30, 1, 0}, {23, 2, 2}, {32, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // OK ends a dialog, so each pass builds a new one. With kind 24, keeping row 0 gives one
        // object and clearing both rows gives none; with kind 23 both passes give two.
        for (bool keepOne : {true, false}) {
            auto dialog = MakeExport(c.kind);
            QListWidget* avatars = dialog->GetForm()->ui_SelectAllAvatarsList;
            // The list must hold exactly Body and Chair, or the expected sizes would mean nothing.
            ASSERT_EQ(avatars->count(), 2);
            for (int row = 0; row < avatars->count(); ++row)
                avatars->item(row)->setCheckState(keepOne && row == 0 ? Qt::Checked : Qt::Unchecked);
            // OnSetValue is what OK runs. It fills the record and accepts the dialog, even when
            // kind 24 ends up with no objects at all.
            dialog->OnSetValue();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->m_Option.objects.size(), keepOne ? c.oneChecked : c.noneChecked);
        }
    }
}

TEST_F(ExportScene, APartlyCheckedItemIsNotExported)
{
    auto dialog = MakeExport(24);
    QListWidget* avatars = dialog->GetForm()->ui_SelectAllAvatarsList;
    ASSERT_EQ(avatars->count(), 2);
    // Qt::PartiallyChecked is 1 and not 0, so a test for any non-zero state would export this
    // item. Only Qt::Checked may count.
    avatars->item(0)->setCheckState(Qt::PartiallyChecked);
    avatars->item(1)->setCheckState(Qt::Checked);
    dialog->OnSetValue();
    // A fatal check, because the next line indexes the first object.
    ASSERT_EQ(dialog->m_Option.objects.size(), 1u);
    EXPECT_EQ(dialog->m_Option.objects[0]->GetName(), avatars->item(1)->text());
}

TEST(DialogImportOBJResults, OKConvertsTheAddTranslationToMillimetres)
{
    struct Case {
        int unitIndex;
        float millimetres;
    };
    // An index the unit box does not hold is read as millimetres.
    const Case cases[] = {{0, 2.0f}, {1, 20.0f}, {2, 50.8f}, {3, 2000.0f}, {4, 609.6f}, {-1, 2.0f}};
    // Expected values are 2 units in millimetres: inches give 2 * 25.4 = 50.8, feet 2 * 304.8 =
    // 609.6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitIndex);
        auto dialog = MakeDialog(1, true);
        Ui_ImportOBJ* form = dialog->GetForm();
        // Changing the unit normally converts the values in the boxes. With signals blocked the
        // index just stands there, which also lets the case -1 through, and the 2.0 entered
        // afterwards is read in that unit.
        form->comboBoxUnit->blockSignals(true);
        form->comboBoxUnit->setCurrentIndex(c.unitIndex);
        form->comboBoxUnit->blockSignals(false);
        form->doubleSpinBoxX->setValue(2.0);
        // X and Z get opposite signs and Y is left alone, so a lost sign or swapped axes would
        // show.
        form->doubleSpinBoxZ->setValue(-2.0);
        dialog->OnSetValue();
        EXPECT_NEAR(dialog->GetTranslation().x, c.millimetres, 1e-3f);
        EXPECT_NEAR(dialog->GetTranslation().y, 0.0f, 1e-6f);
        EXPECT_NEAR(dialog->GetTranslation().z, -c.millimetres, 1e-3f);
    }
}

TEST(DialogImportOBJResults, TheTranslationCountsOnlyWhileAdding)
{
    // An add kind opened without the add flag starts on Open.
    auto dialog = MakeDialog(3, false);
    Ui_ImportOBJ* form = dialog->GetForm();
    EXPECT_FALSE(dialog->IsAddMode());
    EXPECT_FALSE(form->frame_Translation->isEnabled());
    // A value can be set in a disabled frame. The dialog is on Open, so OK must still report no
    // translation.
    form->doubleSpinBoxX->setValue(5.0);
    dialog->OnSetValue();
    EXPECT_FLOAT_EQ(dialog->GetTranslation().x, 0.0f);

    form->radio_add->click();
    EXPECT_TRUE(dialog->IsAddMode());
    EXPECT_TRUE(form->frame_Translation->isEnabled());
    // OnSetValue has not run again since the switch. The result changes because the translation
    // depends on the mode at the time of the question.
    EXPECT_NE(dialog->GetTranslation().x, 0.0f);

    // Kinds that place nothing never report a translation.
    auto props = MakeDialog(5, true);
    props->GetForm()->doubleSpinBoxX->setValue(5.0);
    // Kind 5 was opened with the add flag and has a value of 5 in X, yet the result stays 0: the
    // flag alone is not enough.
    props->OnSetValue();
    EXPECT_FLOAT_EQ(props->GetTranslation().x, 0.0f);
}

TEST(DialogImportOBJResults, OpenAndAddSwitchTheKindWithinItsPair)
{
    // Kinds come in open and add pairs: 0 and 1, 2 and 3, 9 and 10, 11 and 12. Kinds 5 and 24 have
    // no partner, so both buttons leave them as they are.
    struct Case {
        int kind;
        int added;
        int opened;
    };
    const Case cases[] = {{0, 1, 0}, {3, 3, 2}, {9, 10, 9}, {12, 12, 11}, {5, 5, 5}, {24, 24, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto dialog = MakeDialog(c.kind);
        // Taken before any switch. Both kinds of a pair must share this name.
        const QString name = dialog->GetKindName();
        dialog->GetForm()->radio_add->click();
        EXPECT_EQ(dialog->GetKind(), c.added);
        dialog->GetForm()->radio_open->click();
        EXPECT_EQ(dialog->GetKind(), c.opened);
        EXPECT_EQ(dialog->GetKindName(), name);
    }
}

TEST(DialogImportOBJResults, EveryWayOutWithoutOKTakesTheSeamPreviewBack)
{
    // Outlives the dialogs made in the loop, which reach it through the library to remove the
    // fill.
    QuilvanixTest::DocumentPatternEditor editor;
    ASSERT_EQ(Library::GetInstance()->GetPatternEditor(), &editor);
    // The Cancel button, the Escape key and closing the window. Each gets a new dialog, since the
    // first one leaves it ended.
    const std::function<void(DialogImportOBJ&)> ways[] = {
        [](DialogImportOBJ& dialog) { dialog.GetForm()->cancelButton->click(); },
        [](DialogImportOBJ& dialog) { PressKey(&dialog, Qt::Key_Escape); },
        [](DialogImportOBJ& dialog) { dialog.close(); },
    };
    int way = 0;
    for (const auto& leave : ways) {
        SCOPED_TRACE(way++);
        auto dialog = MakeDialog(24);
        dialog->show();
        // Applied straight to the editor and not through the dialog's tick, so the dialog has to
        // remove the fill without having set it itself.
        editor.ApplyTextureSeamFill(5.0f);
        leave(*dialog);
        // Rejected is 0, which is also the result of a dialog that never ended. The visibility
        // check below is what shows that it was left.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(editor.IsTextureSeamFillApplied());
    }
}

TEST(DialogImportOBJEvents, ReturnInTheScaleFieldAndOtherKeysLeaveTheDialogOpen)
{
    auto dialog = MakeDialog(24);
    dialog->show();
    Ui_ImportOBJ* form = dialog->GetForm();
    form->scaleSpin->setValue(150.0);
    auto* field = form->scaleSpin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
    ASSERT_NE(field, nullptr);
    // Keys go to the spin box and to the line edit inside it, since either may receive what the
    // user types. Return there should finish the entry and not the dialog.
    for (QWidget* target : {static_cast<QWidget*>(form->scaleSpin), static_cast<QWidget*>(field)})
        for (int key : {Qt::Key_Return, Qt::Key_Enter})
            PressKey(target, key);
    // QDialog presses its default button on Return unless that is overridden, which would start
    // the export here.
    PressKey(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_DOUBLE_EQ(form->scaleSpin->value(), 150.0);
}

TEST(DialogImportOBJEvents, TheFirstPressIntoTheScaleFieldSelectsItsValue)
{
    auto dialog = MakeDialog(24);
    dialog->show();
    Ui_ImportOBJ* form = dialog->GetForm();
    auto* field = form->scaleSpin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
    ASSERT_NE(field, nullptr);
    // Showing the dialog may already have selected the text, which would make the first check pass
    // by itself.
    field->deselect();
    // Sends a full press and release, so the next press does not follow one still held down. The
    // release reports no buttons because Qt gives the state after the event.
    const auto press = [field] {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), field->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), field->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &release);
    };
    press();
    EXPECT_EQ(field->selectedText(), field->text());
    // The second press must act as a normal click that sets the cursor and drops the selection;
    // otherwise no one could edit within the number.
    press();
    EXPECT_FALSE(field->hasSelectedText());

    // A locked scale field is left alone.
    form->scaleSpin->setEnabled(false);
    // Cleared again, so a selection seen after the press could only come from that press.
    field->deselect();
    press();
    EXPECT_FALSE(field->hasSelectedText());
}

TEST(DialogImportOBJEvents, MultipleObjectsOrThickShellsForceUnweld)
{
    auto dialog = MakeDialog(24);
    Ui_ImportOBJ* form = dialog->GetForm();
    // Without a cloth controller the thickness cannot be chosen.
    EXPECT_FALSE(form->frameThickType->isEnabled());

    form->radioButtonThin->setChecked(true);
    form->radioButtonWeld->setChecked(true);
    // click() is used so that the dialog's handlers run. Several objects force Unweld over the
    // Weld chosen above and lock the choice.
    form->radioButtonMultipleObjects->click();
    EXPECT_TRUE(form->radioButtonUnweld->isChecked());
    EXPECT_FALSE(form->frameWeldingType->isEnabled());

    // Going back to a single object unlocks the welding choice but does not restore Weld.
    form->radioButtonSingleObject->click();
    EXPECT_TRUE(form->frameWeldingType->isEnabled());
    EXPECT_TRUE(form->radioButtonUnweld->isChecked());

    form->radioButtonThick->setChecked(true);
    // setChecked() emits no clicked signal, so the state is updated by hand. Thick shells lock the
    // welding even for a single object.
    dialog->UpdateFrameObjectInnerState();
    EXPECT_FALSE(form->frameWeldingType->isEnabled());
}

TEST(DialogImportOBJEvents, AutoAcceptPressesOKASecondAfterActivation)
{
    auto dialog = MakeDialog(24);
    // Leaves a mark that only FillOption carries into the record, so the last check can tell a
    // real OK from a bare accept.
    dialog->GetForm()->checkBox_modo->setChecked(true);
    dialog->SetAutoAccept(true);
    dialog->show();
    // Sent by hand, so the test does not depend on a window system that activates the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dialog.get(), &activate);
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop in short turns so the dialog's timer can fire. It stops once the dialog
    // closes, or after three seconds so that a failure cannot hang the run.
    while (dialog->isVisible() && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The limit is 900 and not 1000 because Qt's ordinary timers may fire slightly early and the
    // clock starts only after the activation was sent. A timeout would pass this line but fail on
    // the result.
    EXPECT_GE(waited.elapsed(), 900);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The press ran OK itself, which fills the record.
    EXPECT_TRUE(dialog->m_Option.excludeAmbient);
}
// No OK, Cancel or close happens here, so the end of the inner block, which destroys the dialog,
// is all that can remove the fill. The editor is declared outside that block so that it is still
// there to be checked.
TEST(DialogImportOBJResults, ADialogDestroyedWithoutEndingTakesTheSeamPreviewBack)
{
    // The silent callers never run the dialog; its caller's return ends it.
    QuilvanixTest::DocumentPatternEditor editor;
    {
        auto dialog = MakeDialog(24);
        editor.ApplyTextureSeamFill(5.0f);
        dialog->FillOption();
    }
    EXPECT_FALSE(editor.IsTextureSeamFillApplied());
}
