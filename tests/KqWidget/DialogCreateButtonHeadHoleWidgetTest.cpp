/*
 * Drives the sewing-layer dialog as a user would and checks its look, its count and its results.
 * The first test reads the widgets of a shown dialog, the second builds a dialog per count, and
 * the third runs the real modal loop through RunDialog, then reads the count back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "KqWidget/DialogCreateButtonHeadHole.h"
#include "KqWidget/TitleBar.h"

using namespace Quilvane;

namespace {

template <typename Step>
int RunDialog(QDialog& dialog, Step step)
{
    // exec() blocks until the dialog is closed, so the step is queued first and runs once the
    // modal loop turns. A step that leaves the dialog open would hang the test.
    QTimer::singleShot(0, &dialog, step);
    return dialog.exec();
}

} // namespace

TEST(DialogCreateButtonHeadHole, AFramelessDialogWithTheLayerCountAndTheFaceRowHidden)
{
    DialogCreateButtonHeadHole dialog(nullptr, 3);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DialogCreateButtonHeadHole"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form"));
    EXPECT_TRUE(dialog.windowFlags().testFlags(Qt::Dialog | Qt::FramelessWindowHint));
    auto* bar = dialog.findChild<TitleBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(dialog.layout()->menuBar(), bar);
    EXPECT_EQ(bar->GetTitle(), QStringLiteral("Set Number of Sewing Layers"));
    EXPECT_FALSE(dialog.widget->isVisible());
    ASSERT_EQ(dialog.comboBoxFace->count(), 2);
    EXPECT_EQ(dialog.comboBoxFace->itemText(0), QStringLiteral("Front"));
    EXPECT_EQ(dialog.comboBoxFace->itemText(1), QStringLiteral("Back"));
    EXPECT_EQ(dialog.label_4->text(), QStringLiteral("Number of Sewing Layers"));
    EXPECT_EQ(dialog.spinBoxNOL->value(), 3);
    EXPECT_EQ(dialog.pushButtonOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.pushButtonCancel->text(), QStringLiteral("CANCEL"));
    EXPECT_EQ(dialog.pushButtonOK->size(), QSize(70, 25));
}

TEST(DialogCreateButtonHeadHole, TheCountStaysWithinOneToNinetyNine)
{
    // Counts outside the range move to its nearest end: 0 and -5 show 1, 100 shows 99.
    const struct {
        int given;
        int shown;
    } cases[] = {{0, 1}, {1, 1}, {42, 42}, {99, 99}, {100, 99}, {-5, 1}};
    for (const auto& c : cases) {
        DialogCreateButtonHeadHole dialog(nullptr, c.given);
        EXPECT_EQ(dialog.GetNumberOfLayers(), c.shown) << c.given;
    }
}

TEST(DialogCreateButtonHeadHole, OkAcceptsTheCountAndCancelClosesWithout)
{
    DialogCreateButtonHeadHole dialog(nullptr, 2);
    int result = RunDialog(dialog, [&] {
        dialog.spinBoxNOL->setValue(5);
        dialog.pushButtonOK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetNumberOfLayers(), 5);
    // The same dialog runs again, so the Rejected result must replace the Accepted one of the
    // first run.
    result = RunDialog(dialog, [&] { dialog.pushButtonCancel->click(); });
    EXPECT_EQ(result, QDialog::Rejected);
}
