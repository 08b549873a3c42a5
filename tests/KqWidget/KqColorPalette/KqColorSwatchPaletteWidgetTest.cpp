#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPalette.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPaletteFrame.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqTabWidget.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "Source/Common/WorkFolders.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/layouts/SwatchFileLayout.h"
#include "support/widgets/ColorDialogStub.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The colour dialog as the swatch library sees it: one entry list per file
// tab, the current one chosen by the frame's current tab.
class LibraryDialog : public QuilvanixTest::ColorDialogStub {
public:
    // The frame goes first, while the lists and overrides it reaches through this dialog still
    // exist. After Destroy() the frame is null and the lists are empty, so nothing is freed twice.
    ~LibraryDialog() override
    {
        delete frame;
        for (PaletteColorEntryList& list : lists)
            DeletePaletteColorEntries(list);
        DeletePaletteColorEntries(custom);
    }
    PaletteColorEntryList* GetCurrentSwatchEntries() override
    {
        // The frame member is set only after the frame's constructor has returned, so a call made
        // during construction gets null.
        const int index = frame != nullptr ? frame->GetCurrentIndex() : -1;
        // An index beyond the lists also gives null: with two files open, the plus tab at index 2
        // has no entries. The pointer refers into the list of lists and is not to be kept once a
        // tab is added or closed.
        return index >= 0 && index < lists.size() ? &lists[index] : nullptr;
    }
    void SwitchOffEyedropper() override { calls << QStringLiteral("SwitchOffEyedropper"); }
    QList<PaletteColorEntryList>* GetSwatchEntryLists() override { return &lists; }
    // The flag is logged as a digit, "Copy 0" for false and "Copy 1" for true.
    void CopySwatchesToCustomPalette(bool add) override { calls << QStringLiteral("Copy %1").arg(add); }
    void SwitchOffLibrary() override { calls << QStringLiteral("SwitchOffLibrary"); }

    KqColorSwatchPaletteFrame* frame = nullptr;
    QList<PaletteColorEntryList> lists;
    QStringList calls;
};

// Spins a local event loop for the given time, so that pending timers, resizes and layout requests
// are handled before the caller goes on.
void ProcessEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SwatchLibraryTest : public ::testing::Test {
protected:
    // The assets folder lasts the whole run: every test starts with only
    // the default palette.
    void SetUp() override
    {
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        // Written anew for each test, since a test may have replaced the two-colour default
        // palette with a longer one.
        WritePalette(KqColorSwatchPaletteFrame::DefaultPalettePath(), 2);
    }
    QString Folder() const { return GetAssetsFolderPath() + QStringLiteral("LibraryTest/"); }
    QString File(const QString& name) const { return Folder() + name; }
    // Writes count RGB entries named "0", "1" and so on, with red rising by 10: a count of 3 gives
    // reds 0, 10 and 20. A failed assertion only leaves this helper; the calling test carries on.
    static void WritePalette(const QString& path, int count)
    {
        PaletteColorEntryList list;
        for (int i = 0; i < count; ++i)
            list.append(new PaletteColorEntry(kSwatchSpaceRgb, 10 * i, 0, 0, 0, QString::number(i)));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        const KqColorSwatchFileSave save(list, path);
        // Freed before the status is asserted, because a failing ASSERT returns at once and would
        // leak the entries.
        DeletePaletteColorEntries(list);
        ASSERT_EQ(save.GetStatus(), KqColorSwatchFileSave::kWritten);
    }
    // Call it before Build(), as the frame opens the stored paths while it is constructed. Keys
    // numbered beyond the given paths are not removed.
    static void StorePalettes(const QStringList& paths, int last)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Palette"));
        settings.setValue(QStringLiteral("LastPaletteIndex"), last);
        for (int i = 0; i < paths.size(); ++i)
            settings.setValue(QStringLiteral("Opened Palette/%1").arg(i), paths[i]);
    }
    // Without a callback the frame gets an empty one, which is enough as long as the test opens no
    // file through the plus tab.
    KqColorSwatchPaletteFrame* Build(const KqColorSwatchPaletteFrame::AskPath& ask = {})
    {
        dialog.frame = new KqColorSwatchPaletteFrame(&dialog, ask);
        return dialog.frame;
    }
    // The lists go with the dialog, which builds one frame in its life.
    void Destroy()
    {
        // Deleting the frame is what saves its state. The entries are freed only afterwards, and
        // clearing the lists lets the same test call Build() again.
        delete dialog.frame;
        dialog.frame = nullptr;
        for (PaletteColorEntryList& list : dialog.lists)
            DeletePaletteColorEntries(list);
        dialog.lists.clear();
    }
    // The tab texts, file tabs only.
    QStringList Tabs() const
    {
        QStringList texts;
        QTabWidget* tabs = dialog.frame->GetTabWidget()->GetTabWidget();
        // The last tab is the plus tab and is left out.
        for (int i = 0; i + 1 < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }
    QToolButton* CopyButton() const { return dialog.frame->findChild<QToolButton*>(QStringLiteral("CopyButton")); }
    // Shows the frame and lays the current tab out in a scroll area of the
    // width.
    KqColorSwatchPalette* LaidOut(int scrollWidth)
    {
        dialog.resize(600, 500);
        dialog.frame->resize(600, 500);
        dialog.show();
        KqColorSwatchPalette* palette = dialog.frame->GetCurrentPalette();
        palette->findChild<QScrollArea*>(QStringLiteral("paletteScrollArea"))->setFixedWidth(scrollWidth);
        // The new width has to reach the scroll area before OnUpdate() works out the columns from
        // it.
        ProcessEventsFor(60);
        palette->OnUpdate();
        return palette;
    }

    LibraryDialog dialog;
};

TEST_F(SwatchLibraryTest, TheFirstStartShowsTheDefaultPaletteAndSavesIt)
{
    Build();
    EXPECT_EQ(Tabs(), QStringList{QStringLiteral("Default_Palette")});
    EXPECT_EQ(dialog.frame->GetCurrentIndex(), 0);
    EXPECT_EQ(dialog.lists.size(), 1);
    EXPECT_TRUE(CopyButton()->isEnabled());
    Destroy();
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Palette/Opened Palette/0")).toString(),
              KqColorSwatchPaletteFrame::DefaultPalettePath());
    EXPECT_EQ(settings.value(QStringLiteral("Palette/LastPaletteIndex")).toInt(), 0);
}

TEST_F(SwatchLibraryTest, MissingStoredPalettesAreSkippedAndTheCurrentTabFollows)
{
    for (const char* name : {"A.aco", "B.aco", "C.aco"})
        WritePalette(File(QString::fromLatin1(name)), 1);
    QFile::rename(File(QStringLiteral("B.aco")), File(QStringLiteral("B-gone.aco")));
    // Index 2 is C in the stored list. With B skipped, C becomes tab 1, and the current index has
    // to move with it.
    StorePalettes({File("A.aco"), File("B.aco"), File("C.aco")}, 2);
    Build();
    EXPECT_EQ(Tabs(), (QStringList{"A", "C"}));
    EXPECT_EQ(dialog.frame->GetCurrentIndex(), 1);
    Destroy();

    QFile::rename(File(QStringLiteral("B-gone.aco")), File(QStringLiteral("B.aco")));
    QFile::remove(File(QStringLiteral("C.aco")));
    // Now the missing file is the one stored as current. The default palette is added behind A and
    // B, and tab 0 becomes current.
    StorePalettes({File("A.aco"), File("B.aco"), File("C.aco")}, 2);
    Build();
    EXPECT_EQ(Tabs(), (QStringList{"A", "B", "Default_Palette"}));
    EXPECT_EQ(dialog.frame->GetCurrentIndex(), 0);
    EXPECT_EQ(dialog.lists.size(), 3);
}

TEST_F(SwatchLibraryTest, AFileWithLabColoursIsAddedWithOneMessage)
{
    QuilvanixTest::SwatchFileLayout layout;
    layout.Word(1).Word(2).AcoColor(kSwatchSpaceRgb, 0xFFFF, 0, 0, 0).AcoColor(kSwatchSpaceLab, 1, 2, 3, 4);
    QuilvanixTest::WriteTestFile(File(QStringLiteral("Lab.aco")), layout.bytes);
    StorePalettes({File("Lab.aco")}, 0);
    Build();
    EXPECT_EQ(Tabs(), QStringList{QStringLiteral("Lab")});
    // The whole message list is compared, so a second message would fail the test. The tab is
    // still added for the sake of the supported colour.
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("LAB color type is not supported.")});
}

TEST_F(SwatchLibraryTest, ClosingTabsDropsTheirListsAndTheLastDisablesCopying)
{
    WritePalette(File(QStringLiteral("Warm.aco.aco")), 3);
    StorePalettes({File("Warm.aco.aco"), KqColorSwatchPaletteFrame::DefaultPalettePath()}, 0);
    Build();
    // The extension is stripped repeatedly, so "Warm.aco.aco" shows as "Warm" both on the tab and
    // in the palette's label.
    EXPECT_EQ(Tabs(), (QStringList{"Warm", "Default_Palette"}));
    EXPECT_EQ(dialog.frame->GetPaletteAt(0)->findChild<QLabel*>(QStringLiteral("paletteNameLabel"))->text(),
              QStringLiteral("Warm"));
    ASSERT_EQ(dialog.lists.size(), 2);
    EXPECT_EQ(dialog.lists[0].size(), 3);

    KqTabWidget* tabs = dialog.frame->GetTabWidget();
    // Emits the tab widget's signal directly, as a click on the close button would. The remaining
    // tab then moves to index 0, which is why the second close uses 0 again.
    tabs->tabCloseRequested(0);
    ASSERT_EQ(dialog.lists.size(), 1);
    EXPECT_EQ(dialog.lists[0].size(), 2) << "the default palette's list moved down";
    EXPECT_TRUE(CopyButton()->isEnabled());
    tabs->tabCloseRequested(0);
    EXPECT_TRUE(dialog.lists.isEmpty());
    EXPECT_FALSE(CopyButton()->isEnabled());
    EXPECT_EQ(dialog.frame->GetCurrentPalette(), nullptr);
    Destroy();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Palette/Opened Palette"));
    // Two paths were stored before. With all tabs closed just the default palette is saved under
    // "0", and the old key "1" must be gone.
    EXPECT_EQ(settings.childKeys(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(settings.value(QStringLiteral("0")).toString(), KqColorSwatchPaletteFrame::DefaultPalettePath());
}

TEST_F(SwatchLibraryTest, ANarrowPaletteLaysItsChipsOutInOneColumn)
{
    Build();
    for (int mode = 0; mode < 3; ++mode) {
        // A width of 30 leaves 15 beside the scroll bar, less than one 22-pixel chip, yet the
        // column count must not drop to 0. The layout is redone in each round because the display
        // mode changes at the end of it.
        KqColorSwatchPalette* palette = LaidOut(30);
        EXPECT_EQ(palette->GetColumnCount(), 1) << "mode " << mode;
        ASSERT_EQ(palette->GetChips().size(), 2);
        auto* grid = palette->findChild<QGridLayout*>(QStringLiteral("m_PaletteScrollAreaLayout"));
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(palette->GetChips()[1]), &row, &column, &rows, &columns);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(column, 0);
        dialog.frame->OnChangeDisplayMode();
    }
}

TEST_F(SwatchLibraryTest, ChipsAreReadOnlyAndBorderedByTheirPlaceInTheGrid)
{
    WritePalette(KqColorSwatchPaletteFrame::DefaultPalettePath(), 10);
    Build();
    // 15 for the scroll bar, then eight chips of 22.
    KqColorSwatchPalette* palette = LaidOut(15 + 188);
    // 188 pixels hold eight chips (176) but not nine (198), so chips 8 and 9 begin the second row.
    ASSERT_EQ(palette->GetColumnCount(), 8);
    ASSERT_EQ(palette->GetChips().size(), 10);
    // Captures the palette pointer by reference, so after the mode change below it reads the chips
    // of the palette fetched then.
    const auto sheet = [&](int i) { return palette->GetChips()[i]->styleSheet(); };
    // Chip 8 is in row 1, column 0: it has a left border but no top one. Chip 9 in column 1 has no
    // left border either.
    EXPECT_TRUE(sheet(8).contains(QStringLiteral("border-left: 1px solid"))) << sheet(8).toStdString();
    EXPECT_TRUE(sheet(8).contains(QStringLiteral("border-top: 0px solid")));
    EXPECT_TRUE(sheet(9).contains(QStringLiteral("border-left: 0px solid")));
    EXPECT_TRUE(sheet(9).contains(QStringLiteral("px;}")));
    EXPECT_EQ(palette->GetChips()[9]->GetKind(), KqColorSwatchChip::kSwatchKind);
    EXPECT_FALSE(palette->GetChips()[9]->acceptDrops());

    dialog.frame->OnChangeDisplayMode();
    palette = dialog.frame->GetCurrentPalette();
    // In the next display mode the left border no longer depends on the column.
    for (int i = 0; i < palette->GetChips().size(); ++i)
        EXPECT_TRUE(sheet(i).contains(QStringLiteral("border-left: 1px solid"))) << i;
}

TEST_F(SwatchLibraryTest, ThePlusTabOpensOneFileForTwoQuickClicks)
{
    WritePalette(File(QStringLiteral("Extra.aco")), 1);
    int asked = 0;
    QString chosen = File(QStringLiteral("Extra.aco"));
    // Reads the chosen path by reference, so clearing that variable later turns the same callback
    // into a cancelled dialog.
    Build([&](const QString&, const QString&, const QString&) {
        ++asked;
        return chosen;
    });
    dialog.frame->OnOpenSwatchPalette();
    // The second call comes before any event is processed, and both together must ask just once.
    // The wait afterwards gives the delayed opening time to run.
    dialog.frame->OnOpenSwatchPalette();
    ProcessEventsFor(900);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Tabs(), (QStringList{"Default_Palette", "Extra"}));
    EXPECT_EQ(dialog.frame->GetCurrentIndex(), 1);

    chosen.clear();
    dialog.frame->OnOpenSwatchPalette();
    ProcessEventsFor(900);
    // A later click asks again, so ignoring the quick second one has not blocked the plus tab for
    // good.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Tabs().size(), 2) << "a cancelled open adds no tab";
    EXPECT_EQ(dialog.lists.size(), 2);
}

TEST_F(SwatchLibraryTest, TheCopyQuestionCopiesAfterOrInPlaceOrNothing)
{
    Build();
    // Queued in advance, one answer for each click. One of the three answers copies nothing, and
    // the other two pass false and true.
    for (const int answer : {2, 0, 1})
        Messages().QueueAnswer(answer);
    for (int i = 0; i < 3; ++i)
        dialog.frame->OnClickedCopyButton();
    EXPECT_EQ(dialog.calls.filter(QStringLiteral("Copy")), (QStringList{"Copy 0", "Copy 1"}));
    // The eyedropper is switched off on each click, even when nothing is copied afterwards.
    EXPECT_EQ(dialog.calls.count(QStringLiteral("SwitchOffEyedropper")), 3);
}

TEST_F(SwatchLibraryTest, TheZoomSliderSnapsClampsAndIsRestored)
{
    {
        QSettings settings;
        // The stored 1 comes back as the lowest zoom, 0.5.
        settings.setValue(QStringLiteral("Palette/LibrarySliderValue"), 1);
        settings.setValue(QStringLiteral("Palette/LibraryDisplayType"), 2);
    }
    Build();
    EXPECT_FLOAT_EQ(dialog.frame->GetZoomFactor(), 0.5f);
    EXPECT_EQ(*dialog.frame->GetDisplayMode(), 2);
    auto* slider = dialog.frame->findChild<QSlider*>();
    // The slider corrects itself while handling the change: 53 snaps to 50, which is zoom 1.0.
    // From 95 the plus button ends at 100, zoom 2.0, and that value is saved.
    slider->setValue(53);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(dialog.frame->GetZoomFactor(), 1.0f);
    slider->setValue(95);
    dialog.frame->OnClickPlusButton();
    EXPECT_FLOAT_EQ(dialog.frame->GetZoomFactor(), 2.0f);
    Destroy();
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Palette/LibrarySliderValue")).toInt(), 100);
    EXPECT_EQ(settings.value(QStringLiteral("Palette/LibraryDisplayType")).toInt(), 2);
}

TEST_F(SwatchLibraryTest, HidingTheLibrarySwitchesItsToggleOff)
{
    Build();
    // Shown first, since Qt sends no hide event to a widget that was not visible.
    dialog.show();
    dialog.frame->show();
    dialog.frame->hide();
    EXPECT_TRUE(dialog.calls.contains(QStringLiteral("SwitchOffLibrary")));
}

} // namespace
