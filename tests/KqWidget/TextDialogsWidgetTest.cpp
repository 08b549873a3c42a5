/*
 * Drives three frameless text dialogs through their real widgets and checks what they show, what
 * they return and what they store. A test builds a dialog, looks at its initial state, then hands
 * RunDialog a step that types or clicks while the dialog's modal loop runs. The error box also
 * keeps state outside itself: its "do not show" answer goes to the settings under the message key,
 * and later boxes read it when they are built, so the order of the runs in that test matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "KqWidget/DialogEditName.h"
#include "KqWidget/DialogErrorMsgBox.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqOutterFrame.h"
#include "KqWidget/KqSubFrame.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/SettingsUtility.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Key;

namespace {

// Runs the dialog and does the step once its loop runs; the dialog's result.
template <typename Step>
int RunDialog(QDialog& dialog, Step step)
{
    // exec blocks until the dialog ends, so the step has to be queued before it. The step must
    // itself close the dialog, or exec does not return.
    QTimer::singleShot(0, &dialog, step);
    return dialog.exec();
}

TitleBar* TitleBarOf(QDialog& dialog)
{
    // findChild searches the whole child tree and gives null when there is no title bar.
    return dialog.findChild<TitleBar*>();
}

} // namespace

TEST(DialogInsertString, WithoutCheckBoxAndPictureOnlyTheTextPanelAndTheButtonsShow)
{
    DialogInsertString dialog(nullptr, QStringLiteral("Swatch Name"), QStringLiteral("Name"), QStringLiteral("Red"));
    dialog.show();
    EXPECT_TRUE(dialog.windowFlags().testFlags(Qt::Dialog | Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog.frame->isVisible());
    EXPECT_FALSE(dialog.frame_2->isVisible());
    EXPECT_FALSE(dialog.customLabel->isVisible());
    EXPECT_EQ(dialog.frame->objectName(), QStringLiteral("frame_Outter"));
    EXPECT_EQ(dialog.label->text(), QStringLiteral("Name"));
    // The initial text starts selected, so the first typed character replaces it.
    EXPECT_EQ(dialog.lineEdit->selectedText(), QStringLiteral("Red"));
    ASSERT_NE(TitleBarOf(dialog), nullptr);
    // The title bar sits in the layout's menu bar slot, which Qt keeps above the contents and
    // outside the margins.
    EXPECT_EQ(dialog.layout()->menuBar(), TitleBarOf(dialog));
    EXPECT_EQ(TitleBarOf(dialog)->GetCloseMode(), 1);
    EXPECT_EQ(TitleBarOf(dialog)->GetTitle(), QStringLiteral("Swatch Name"));
    // The title bar offers no close button; Escape still ends the dialog.
    dialog.hide();
    const int result = RunDialog(dialog, [&] { Key(dialog.lineEdit, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(DialogInsertString, TypingReplacesTheTextAndOkAcceptsWithTheCheckBoxState)
{
    QPixmap swatch(43, 36);
    swatch.fill(Qt::red);
    DialogInsertString dialog(nullptr, QStringLiteral("Colourway"), QStringLiteral("Name"), QStringLiteral("Old"), true,
                              QStringLiteral("Copy colours"), true, swatch);
    // The dialog has not been shown yet, so isVisible would be false for every child. isHidden
    // tells only whether the widget itself was hidden.
    EXPECT_FALSE(dialog.frame_2->isHidden());
    EXPECT_FALSE(dialog.customLabel->isHidden());
    EXPECT_EQ(dialog.customLabel->size(), QSize(43, 36));
    EXPECT_EQ(dialog.customLabel->minimumSize(), QSize(43, 36));
    EXPECT_EQ(dialog.checkBox->text(), QStringLiteral("Copy colours"));
    const int result = RunDialog(dialog, [&] {
        dialog.lineEdit->setFocus();
        // The result "N" rather than "OldN" shows that "Old" was still selected when the key
        // arrived.
        Key(dialog.lineEdit, Qt::Key_N, Qt::NoModifier, QStringLiteral("N"));
        dialog.checkBox->click();
        dialog.okButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.lineEdit->text(), QStringLiteral("N"));
    EXPECT_TRUE(dialog.checkBox->isChecked());

    // The same dialog runs a second time; exec must report this run's Cancel, not the earlier
    // acceptance.
    EXPECT_EQ(RunDialog(dialog, [&] { dialog.cancelButton->click(); }), QDialog::Rejected);
}

TEST(DialogEditName, TheNameStartsSelectedAndAnEmptyTitleKeepsRename)
{
    DialogEditName untitled(QString(), QStringLiteral("Sleeve"));
    ASSERT_NE(TitleBarOf(untitled), nullptr);
    // An empty title does not blank the title bar; "Rename" stays as the default.
    EXPECT_EQ(TitleBarOf(untitled)->GetTitle(), QStringLiteral("Rename"));
    EXPECT_TRUE(untitled.label->isHidden());
    EXPECT_EQ(untitled.lineEdit_Name->selectedText(), QStringLiteral("Sleeve"));
    EXPECT_TRUE(untitled.styleSheet().contains(QLatin1String("pop_txtbtn1_bg_none.png")));

    DialogEditName titled(QStringLiteral("Rename Fabric"), QStringLiteral("Denim"));
    EXPECT_EQ(TitleBarOf(titled)->GetTitle(), QStringLiteral("Rename Fabric"));
    int accepted = 0;
    QObject::connect(&titled, &QDialog::accepted, [&] { ++accepted; });
    const int result = RunDialog(titled, [&] {
        titled.lineEdit_Name->setText(QStringLiteral("Twill"));
        titled.okButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(titled.GetName(), QStringLiteral("Twill"));
    // One click must give exactly one accept; a button wired twice would be counted twice here.
    EXPECT_EQ(accepted, 1);
}

TEST(DialogEditName, DisconnectedButtonsEndNothingAndReconnectOnce)
{
    DialogEditName dialog;
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    dialog.DisconnectButtons();
    dialog.show();
    dialog.okButton->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.ConnectButtons();
    // Connecting twice must not stack connections. The count of 1 below would become 2 if each
    // call added its own.
    dialog.ConnectButtons();
    dialog.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(accepted, 1);
}

TEST(DialogErrorMsgBox, OkWithTheBoxTickedSilencesTheKeyAndCancelStoresNothing)
{
    const QString key = QStringLiteral("Unsupported Fabric Warning");
    // Starts as the opposite of the expected value, so the check proves that the constructor wrote
    // to it.
    bool suppressed = true;
    DialogErrorMsgBox first(QStringLiteral("The fabric cannot be read."), key, suppressed);
    EXPECT_FALSE(suppressed);
    EXPECT_EQ(first.Form().label->text(), QStringLiteral("The fabric cannot be read."));
    EXPECT_TRUE(first.Form().label->wordWrap());
    EXPECT_EQ(TitleBarOf(first)->GetTitle(), key);
    EXPECT_EQ(first.Form().frame->objectName(), QStringLiteral("frame_Sub"));

    // Cancel with the box ticked keeps the key as it was.
    EXPECT_EQ(RunDialog(first,
                        [&] {
                            first.Form().checkBox->setChecked(true);
                            first.Form().cancelButton->click();
                        }),
              QDialog::Rejected);
    // This relies on settings that hold no entry for the key when the test starts.
    EXPECT_FALSE(ReadSettingValue(QStringLiteral("Environment Option"), key).isValid());
    // The tick set before Cancel is still there because the same box is reused, so OK now stores
    // true.
    EXPECT_EQ(RunDialog(first, [&] { first.Form().okButton->click(); }), QDialog::Accepted);
    EXPECT_TRUE(ReadSettingValue(QStringLiteral("Environment Option"), key).toBool());

    DialogErrorMsgBox again(QStringLiteral("The fabric cannot be read."), key, suppressed);
    // The constructor only reports that the key is silenced; the box can still be run, as happens
    // below. Callers have to look at the flag before they show it.
    EXPECT_TRUE(suppressed);
    // Another key is not silenced, and OK without the tick un-silences.
    bool other = true;
    DialogErrorMsgBox otherBox(QStringLiteral("Other"), QStringLiteral("Other Warning"), other);
    EXPECT_FALSE(other);
    EXPECT_EQ(RunDialog(again,
                        [&] {
                            again.Form().checkBox->setChecked(false);
                            again.Form().okButton->click();
                        }),
              QDialog::Accepted);
    DialogErrorMsgBox third(QStringLiteral("The fabric cannot be read."), key, suppressed);
    EXPECT_FALSE(suppressed);
}
