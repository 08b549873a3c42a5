// The snapshots of the started program: the File menu's commands ask for
// the output file and open the dialog over the 3D window; "Save" writes the
// composite of the views in the chosen layout, or the one 3D snapshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include "Dialog/DialogMultiview.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

// Follows one snapshot from the menu command to the file: the file name is answered by a hook, the
// dialog is switched to its second page and set up, and the saved image is then checked for size,
// filled cells and differing views.
TEST(StartedProgramMultiview, SaveWritesTheCompositeOfTheViewsInTheirGrid)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;

    const QString path = program.home.filePath(QStringLiteral("multiview.png"));
    // Stands in for the file dialog. The filters come as one string separated by line breaks, and
    // section 0 to 0 takes the first: "A\nB" would select "A".
    window->GetSaveDispatcher()->askSaveFileName = [&path](const QString&, const QString& filters, QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return path;
    };
    // The 3D snapshot opens on its "Single" page; the "Multiview" page
    // takes the views.
    window->actionCapture_3D_Cloth_Window->trigger();
    DialogMultiview* dialog = window->GetMultiviewDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is waited for, because its page and mode are only worth checking once it is
    // shown.
    ASSERT_TRUE(WaitFor([dialog] { return dialog->isVisible(); }, 5000));
    ASSERT_TRUE(dialog->GetTabWidget()->isVisible());
    EXPECT_EQ(dialog->GetMode(), DialogMultiview::SingleMode);
    dialog->GetTabWidget()->setCurrentIndex(1);
    Settle();
    ASSERT_EQ(dialog->GetMode(), DialogMultiview::MultiviewMode);

    auto* direction = dialog->findChild<QComboBox*>(QStringLiteral("directionComboBox"));
    auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("SizeComB"));
    auto* count = dialog->findChild<QComboBox*>(QStringLiteral("viewCountComboBox"));
    auto* layout = dialog->findChild<QComboBox*>(QStringLiteral("layoutComboBox"));
    // findChild gives null when no child has that name and type, so all four are checked before
    // the first is used.
    ASSERT_TRUE(direction && preset && count && layout);
    direction->setCurrentIndex(1);
    preset->setCurrentIndex(preset->findText(QStringLiteral("640 x 480 (4:3)")));
    count->setCurrentIndex(2);
    // findText gives -1 for a missing entry, which would leave the box without a selection; the
    // grid check below then guards the choice. The view count and this layout together have to
    // make two columns and two rows.
    layout->setCurrentIndex(layout->findText(QStringLiteral("Box")));
    Settle(5);
    EXPECT_EQ(dialog->GetGrid(), QSize(2, 2));
    EXPECT_TRUE(KeepScreenshot(*dialog, QStringLiteral("multiview-dialog.png")));

    // With the preference on, the saved name goes to the clipboard.
    Library::GetInstance()->SetMultiViewCaptureClipboardCopy(true);
    // Cleared so that text left from before cannot pass for the saved name.
    QGuiApplication::clipboard()->clear();
    dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    Settle(5);
    // The library is shared by the whole process, so the preference is put back before the first
    // assertion that could end the test early.
    Library::GetInstance()->SetMultiViewCaptureClipboardCopy(false);
    ASSERT_TRUE(QFileInfo::exists(path));
    // The clipboard gets the full path without its suffix: multiview.png is copied as multiview.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), program.home.filePath(QStringLiteral("multiview")));
    const QImage composite(path);
    // Each cell has the full chosen size, so the grid of two by two gives 1280 by 960 pixels; the
    // size is not divided among the views.
    ASSERT_EQ(composite.size(), QSize(2 * 640, 2 * 480));
    // The composite's resolution is one less than the 2835 expected of the single snapshot, so
    // each way of saving is held to its own value.
    EXPECT_EQ(composite.dotsPerMeterX(), 2834);
    // Every cell holds a rendered view, not the cleared composite.
    for (const QPoint cell : {QPoint(0, 0), QPoint(640, 0), QPoint(0, 480), QPoint(640, 480)})
        EXPECT_GT(composite.pixelColor(cell + QPoint(5, 5)).alpha(), 0) << cell.x() << "," << cell.y();
    // Front and back are rendered from their own cameras.
    EXPECT_NE(composite.copy(0, 0, 640, 480), composite.copy(640, 480, 640, 480));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(KeepScreenshot(composite, QStringLiteral("multiview-composite.png")));
}

// Stays on the page the dialog opens with, where one image is written at exactly the chosen size
// instead of a grid of cells.
TEST(StartedProgramMultiview, The3DSnapshotAsksOnlyTheSizeAndWritesTheWindowsView)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;

    const QString path = program.home.filePath(QStringLiteral("snapshot.png"));
    // The captured path is a local of this test, so the hook may only be called while the test is
    // running.
    window->GetSaveDispatcher()->askSaveFileName = [&path](const QString&, const QString& filters, QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return path;
    };
    window->actionCapture_3D_Cloth_Window->trigger();
    DialogMultiview* dialog = window->GetMultiviewDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->GetMode(), DialogMultiview::SingleMode);
    auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("SizeComB"));
    auto* direction = dialog->findChild<QComboBox*>(QStringLiteral("directionComboBox"));
    ASSERT_TRUE(preset && direction);
    preset->setCurrentIndex(preset->findText(QStringLiteral("640 x 480 (4:3)")));
    direction->setCurrentIndex(1); // landscape
    Settle(5);
    // No views: the single snapshot is taken from the 3D window's camera.
    EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("viewCountComboBox"))->isVisibleTo(dialog));
    EXPECT_TRUE(KeepScreenshot(*dialog, QStringLiteral("snapshot-dialog.png")));

    dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    Settle(5);
    const QImage snapshot(path);
    // A file that was missing or could not be read would give a null image of size 0 by 0 and stop
    // here, so no separate check for the file is needed.
    ASSERT_EQ(snapshot.size(), QSize(640, 480));
    EXPECT_EQ(snapshot.dotsPerMeterX(), 2835);
    EXPECT_FALSE(dialog->isVisible());
    // Once the dialog has closed, the command has to be available again for the next snapshot.
    EXPECT_TRUE(window->actionCapture_3D_Cloth_Window->isEnabled());
}
