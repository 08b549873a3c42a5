// The asset browser itself: its favourites, their moves and deletes, the
// search that forces the list view, the preview windows' anchor, the view's
// height and the store it writes.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "AssetBrowser/BrowserTestDoubles.h"
#include "AssetBrowser/Finder.h"
#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/FinderView.h"
#include "AssetBrowser/KqFinderWidget.h"
#include "QuilvanixInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/FavoritesStoreVersions.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Each test gets a new fixture, so it has its own temporary folder, main window and store
// contents. A test writes the store with StoreFavorites, builds the browser with Make, acts on it,
// then compares the browser's own state with Stored, which goes back to the settings.
class FinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // folder.
        ASSERT_TRUE(root.isValid());
        // The store is named after the program, as the start-up stamps it.
        ProgramVersion::GetInstance()->Set(ProgramVersion::kBuildGeneration, ProgramVersion::kBuildMajor,
                                           ProgramVersion::kBuildMinor, ProgramVersion::kBuildPatch,
                                           ProgramVersion::kBuildRevision, QStringLiteral("Quilvanix"), 1);
    }
    void TearDown() override
    {
        // The browser goes first because its destructor still writes the column widths to the
        // store, and that store is named after the program data that the next line destroys.
        finder.reset();
        ProgramVersion::DestroyInstance();
    }

    // Favourites "0" … "count − 1" in folders of their own, stored as the
    // browser reads them at its start (each test has settings of its own).
    void StoreFavorites(int count, int viewMode = 0)
    {
        // May be called again in the same test: mkpath succeeds on a folder that exists, and
        // saving puts the list back to "0" … "count − 1" whatever order or deletions an earlier
        // case left.
        FavoritesState state;
        state.viewMode = viewMode;
        for (int i = 0; i < count; ++i) {
            const QString path = root.filePath(QString::number(i));
            ASSERT_TRUE(QDir().mkpath(path));
            state.favorites.append({QString::number(i), kFavoriteEntryType, path});
        }
        // An ASSERT in a helper leaves just the helper. The test goes on, and its own checks of
        // the names then fail.
        ASSERT_TRUE(FavoritesStore::Save(*FavoritesStore::OpenStore(), state, false));
    }

    // The new browser is built before the assignment deletes the old one, whose destructor writes
    // to the store. Tests that need a second browser therefore call finder.reset() first, which
    // also ends the life of the reference returned earlier.
    Finder& Make()
    {
        finder = std::make_unique<Finder>(&mainWindow, nullptr);
        return *finder;
    }

    static QStringList Names(const QList<FavoriteEntry>& favorites)
    {
        QStringList names;
        for (const FavoriteEntry& entry : favorites)
            names << entry.name;
        return names;
    }

    // What the store holds now, read as the next start reads it.
    static FavoritesState Stored()
    {
        // The state starts from its defaults and is filled through a newly opened store, so a
        // change the browser kept in memory without saving does not show up here.
        FavoritesState state;
        FavoritesStore::Load(*FavoritesStore::OpenStore(), GetAssetsFolderPath(), FavoritesStore::CurrentVersionText(),
                             state);
        return state;
    }

    QTemporaryDir root;
    QuilvanixTest::RecordingMainWindow mainWindow;
    // Declared last so that it is destroyed before the main window it was given, even if TearDown
    // did not reset it.
    std::unique_ptr<Finder> finder;
};

// Mode 1 is the list view and 0 the icon view. The value −1 means "none" both for the highlighted
// favourite and for the mode to return to after a search, while the current favourite starts at 0.
TEST_F(FinderTest, StartsWithTheStoredFavoritesAndShowsTheFirst)
{
    StoreFavorites(3, 1);
    Finder& browser = Make();
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"0", "1", "2"}));
    EXPECT_EQ(browser.GetCurrentIndex(), 0);
    EXPECT_EQ(browser.GetHighlightedIndex(), -1);
    EXPECT_EQ(browser.GetCurrentFolderPath(), root.filePath(QStringLiteral("0")));
    EXPECT_EQ(browser.GetViewMode(), 1);
    EXPECT_EQ(browser.GetViewModeBeforeSearch(), -1);
    EXPECT_FALSE(browser.IsBusy());
    ASSERT_NE(browser.GetFavoriteList(), nullptr);
    ASSERT_NE(browser.GetToolBar(), nullptr);
    ASSERT_NE(browser.GetFileView(), nullptr);
    // The tool bar offers the other mode; the view shows the stored one.
    EXPECT_EQ(browser.GetToolBar()->GetViewListButton(), nullptr);
    EXPECT_NE(browser.GetToolBar()->GetViewIconButton(), nullptr);
    EXPECT_EQ(browser.GetFileView()->GetViewMode(), 1);
    EXPECT_EQ(browser.GetSpareEntryList(), nullptr);
    EXPECT_EQ(browser.minimumWidth(), Finder::kMinimumWidth);
    EXPECT_EQ(browser.minimumHeight(), Finder::kMinimumHeight);
}

// Both indexes count in the list as it is before the move: the favourite at "from" lands directly
// below the one at "after", and −1 puts it at the top. With from 0 and after 2, "0" ends up at
// index 2, not 3, because its own place closes up.
struct MoveCase {
    int from;
    int after;
    bool moved;
    QStringList order;
    int currentBefore;
    int currentAfter;
};

// A move that succeeds saves the list, clears the highlight, builds a new list widget and
// refreshes the main window once. A refused one does none of this. The current index is adjusted
// so that it keeps naming the same favourite.
TEST_F(FinderTest, MoveFavoriteReordersAndTheCurrentFavoriteFollows)
{
    const QStringList unchanged{"0", "1", "2", "3", "4"};
    // The first nine cases are valid moves, grouped by move with different current favourites. For
    // {0, 2} with current 2, "0" leaves the top and "2" slides from index 2 to 1; with current 3
    // nothing shifts, as the move ends above it. The last five are refused: a target past the end,
    // a source past the end or negative, a target below −1, and a favourite moved below itself.
    const MoveCase cases[] = {
        {2, 0, true, {"0", "2", "1", "3", "4"}, 1, 2},
        {2, 0, true, {"0", "2", "1", "3", "4"}, 2, 1},
        {2, 0, true, {"0", "2", "1", "3", "4"}, 4, 4},
        {0, 2, true, {"1", "2", "0", "3", "4"}, 0, 2},
        {0, 2, true, {"1", "2", "0", "3", "4"}, 2, 1},
        {0, 2, true, {"1", "2", "0", "3", "4"}, 3, 3},
        {1, -1, true, {"1", "0", "2", "3", "4"}, 0, 1},
        {1, -1, true, {"1", "0", "2", "3", "4"}, 1, 0},
        {0, 4, true, {"1", "2", "3", "4", "0"}, 4, 3},
        {0, 5, false, unchanged, 2, 2},
        {5, 0, false, unchanged, 2, 2},
        {-1, 0, false, unchanged, 2, 2},
        {1, -2, false, unchanged, 2, 2},
        {3, 3, false, unchanged, 2, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("move %1 after %2, current %3").arg(c.from).arg(c.after).arg(c.currentBefore).toStdString());
        StoreFavorites(5);
        Finder& browser = Make();
        const int current = c.currentBefore;
        // Selecting also highlights the favourite, so the −1 expected after a move shows that the
        // move cleared the mark.
        ASSERT_TRUE(browser.SelectFavorite(current, browser.GetFavorites()[current]));
        const FinderFavoriteList* listBefore = browser.GetFavoriteList();
        const int refreshes = mainWindow.refreshes;

        EXPECT_EQ(browser.MoveFavorite(c.from, c.after), c.moved);
        EXPECT_EQ(Names(browser.GetFavorites()), c.order);
        EXPECT_EQ(browser.GetCurrentIndex(), c.currentAfter);
        // The folder shown stays the same favourite's.
        EXPECT_EQ(browser.GetFavorites()[browser.GetCurrentIndex()].name, QString::number(current));
        EXPECT_EQ(Names(Stored().favorites), c.order);
        if (c.moved) {
            EXPECT_EQ(browser.GetHighlightedIndex(), -1);
            ASSERT_NE(browser.GetFavoriteList(), listBefore);
            EXPECT_EQ(browser.GetFavoriteList()->GetCurrentIndex(), c.currentAfter);
            EXPECT_EQ(mainWindow.refreshes, refreshes + 1);
        } else {
            EXPECT_EQ(browser.GetFavoriteList(), listBefore);
            EXPECT_EQ(mainWindow.refreshes, refreshes);
        }
        // Ends this case's browser before the next StoreFavorites, so that the destructor's write
        // cannot land on the freshly stored list.
        finder.reset();
    }
}

// The current index before the delete, the index deleted, and what is expected afterwards.
// Deleting 0 while 2 is current leaves "1", "2", "3", "4", so the index drops to 1 and the folder
// of "2" stays shown.
struct DeleteCase {
    int current;
    int deleted;
    int currentAfter;
    QString shownName;
};

// A delete has two steps: DeleteFavoriteLater starts a timer and returns, and OnDeleteTimer
// removes the favourite. The delay lets the caller, which may be a handler of the very entry to be
// deleted, return before the list changes.
TEST_F(FinderTest, DeletingAFavoriteKeepsOrResetsTheFolderShown)
{
    const DeleteCase cases[] = {
        // The current one: favourite 0 is shown.
        {2, 2, 0, "0"},
        // One above the current: the same folder stays.
        {2, 0, 1, "2"},
        // One below: nothing moves.
        {2, 4, 2, "2"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("delete %1, current %2").arg(c.deleted).arg(c.current).toStdString());
        StoreFavorites(5);
        Finder& browser = Make();
        ASSERT_TRUE(browser.SelectFavorite(c.current, browser.GetFavorites()[c.current]));
        browser.DeleteFavoriteLater(c.deleted);
        // Nothing goes inside the caller's handler.
        EXPECT_EQ(browser.GetFavorites().size(), 5);
        EXPECT_TRUE(browser.GetDeleteTimer()->isActive());
        EXPECT_EQ(browser.GetDeleteTimer()->interval(), Finder::kDeleteDelayMilliseconds);
        // Called directly instead of waiting for the event loop. The handler has to stop the timer
        // itself, as the next check shows, or the delete would come round again.
        browser.OnDeleteTimer();

        EXPECT_FALSE(browser.GetDeleteTimer()->isActive());
        EXPECT_EQ(browser.GetFavorites().size(), 4);
        EXPECT_FALSE(Names(browser.GetFavorites()).contains(QString::number(c.deleted)));
        EXPECT_EQ(browser.GetCurrentIndex(), c.currentAfter);
        EXPECT_EQ(browser.GetCurrentEntry().name, c.shownName);
        EXPECT_EQ(browser.GetCurrentFolderPath(), root.filePath(c.shownName));
        EXPECT_EQ(browser.GetHighlightedIndex(), -1);
        EXPECT_EQ(Stored().favorites.size(), 4);
        finder.reset();
    }
}

// The request itself is accepted without a result, so a wrong index has to be harmless when the
// timer's handler runs: 7 is past a list of two.
TEST_F(FinderTest, ADeleteOfAnIndexOutOfRangeChangesNothing)
{
    StoreFavorites(2);
    Finder& browser = Make();
    browser.DeleteFavoriteLater(7);
    browser.OnDeleteTimer();
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"0", "1"}));
    EXPECT_EQ(browser.GetCurrentIndex(), 0);
}

// Between the request and the timer the user can still act. A highlight must not redirect the
// delete, and a move must not let the old index hit another favourite.
TEST_F(FinderTest, ThePendingDeleteTakesTheFavoriteItWasAskedFor)
{
    StoreFavorites(5);
    Finder& browser = Make();
    // A click on another favourite before the timer.
    browser.DeleteFavoriteLater(2);
    ASSERT_TRUE(browser.HighlightFavorite(3));
    browser.OnDeleteTimer();
    // "2" is gone although index 3 was highlighted in the meantime.
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"0", "1", "3", "4"}));

    // A move before the timer: the index names another favourite now.
    browser.DeleteFavoriteLater(1);
    // Index 1 stood for "1" at the request and stands for "3" after this move, which turns "0",
    // "1", "3", "4" into "1", "3", "4", "0".
    ASSERT_TRUE(browser.MoveFavorite(0, 3));
    browser.OnDeleteTimer();
    // All four are still there: the move dropped the pending delete, so the handler removes
    // neither "1" nor "3".
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"1", "3", "4", "0"}));
    EXPECT_EQ(Names(Stored().favorites), QStringList({"1", "3", "4", "0"}));
}

// The mark is held twice, as an index in the browser and in the list widget, so both are checked
// after the reset.
TEST_F(FinderTest, AResetLeavesNoFavoriteMarked)
{
    StoreFavorites(3);
    Finder& browser = Make();
    ASSERT_TRUE(browser.HighlightFavorite(2));
    ASSERT_EQ(browser.GetFavoriteList()->GetHighlightedIndex(), 2);
    browser.ResetFavorites();
    EXPECT_EQ(browser.GetHighlightedIndex(), -1);
    EXPECT_EQ(browser.GetFavoriteList()->GetHighlightedIndex(), -1);
}

TEST_F(FinderTest, AFavoriteDraggedOntoTheListMovesThere)
{
    StoreFavorites(5);
    Finder& browser = Make();
    // The drag works in global coordinates, so the browser needs a size and has to be shown for
    // its entries to have real positions.
    browser.resize(300, 600);
    browser.show();
    FinderFavoriteList* list = browser.GetFavoriteList();
    ASSERT_GE(list->GetEntries().size(), 5u);
    browser.SetDraggedFavorite(3);
    EXPECT_EQ(list->GetDraggedIndex(), 3);

    // Outside the list: refused, the drop lines gone.
    const QPoint outside = browser.mapToGlobal(QPoint(-50, -50));
    browser.HoverFavoritesAt(outside.x(), outside.y());
    EXPECT_FALSE(browser.DropFavoriteAt(outside.x(), outside.y()));
    // −2 means no drop place. It has to differ from −1, which as a move target means the top of
    // the list.
    EXPECT_EQ(list->GetDropIndex(), -2);
    EXPECT_EQ(browser.GetFavoriteList(), list);

    // The lower half of the first entry: below it.
    const QWidget* first = list->GetEntries()[0];
    // Three quarters down the entry lies in its lower half, so the drop place is below entry 0.
    // The drop then moves favourite 3 after 0, giving "0", "3", "1", "2", "4".
    const QPoint below = first->mapToGlobal(QPoint(first->width() / 2, first->height() * 3 / 4));
    EXPECT_EQ(browser.HoverFavoritesAt(below.x(), below.y()), 5);
    ASSERT_EQ(list->GetDropIndex(), 0);
    EXPECT_TRUE(browser.DropFavoriteAt(below.x(), below.y()));
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"0", "3", "1", "2", "4"}));
}

// With an empty list the current index is −1 and the current entry is an empty one, but the file
// view still exists, so callers need not expect a null view.
TEST_F(FinderTest, WithoutFavoritesTheViewShowsTheEmptyEntry)
{
    const FavoriteEntry empty{QString(), kFavoriteEntryType, QString()};
    {
        // The last favourite deleted.
        StoreFavorites(1);
        Finder& browser = Make();
        browser.DeleteFavoriteLater(0);
        browser.OnDeleteTimer();
        EXPECT_TRUE(browser.GetFavorites().isEmpty());
        EXPECT_EQ(browser.GetCurrentIndex(), -1);
        EXPECT_EQ(browser.GetCurrentEntry(), empty);
        EXPECT_NE(browser.GetFileView(), nullptr);
        EXPECT_TRUE(Stored().favorites.isEmpty());
        // Destroyed here so that the second block's browser gets its state from the store alone.
        finder.reset();
    }
    {
        // A store that keeps an empty list: the next start has none either.
        Finder& browser = Make();
        // An empty list that was stored stays empty at the next start; the default favourites do
        // not take its place.
        EXPECT_TRUE(browser.GetFavorites().isEmpty());
        EXPECT_EQ(browser.GetCurrentIndex(), -1);
        EXPECT_EQ(browser.GetCurrentEntry(), empty);
        EXPECT_FALSE(browser.SelectFavorite(0, empty));
    }
}

// Index 2 is one past the end of two favourites and −1 lies before the start. Both calls must
// leave the list and the current favourite alone.
TEST_F(FinderTest, SelectAndReplaceRefuseIndexesOutOfRange)
{
    StoreFavorites(2);
    Finder& browser = Make();
    const FavoriteEntry other{QStringLiteral("Other"), kFavoriteEntryType, root.path()};
    EXPECT_FALSE(browser.SelectFavorite(2, other));
    EXPECT_FALSE(browser.SelectFavorite(-1, other));
    browser.ReplaceFavorite(2, other);
    browser.ReplaceFavorite(-1, other);
    EXPECT_EQ(Names(browser.GetFavorites()), QStringList({"0", "1"}));
    EXPECT_EQ(browser.GetCurrentIndex(), 0);

    // A sub-folder of favourite 1 opens with favourite 1 current.
    const FavoriteEntry sub{QStringLiteral("sub"), kFavoriteEntryType, root.filePath(QStringLiteral("1/sub"))};
    // The index and the entry are separate arguments: the index says which favourite is current,
    // the entry which folder is shown. GetCurrentEntry can therefore differ from the favourite at
    // GetCurrentIndex. The folder "1/sub" was never created, so selecting does not require it to
    // exist.
    ASSERT_TRUE(browser.SelectFavorite(1, sub));
    EXPECT_EQ(browser.GetCurrentIndex(), 1);
    EXPECT_EQ(browser.GetHighlightedIndex(), 1);
    EXPECT_EQ(browser.GetCurrentEntry(), sub);

    browser.ReplaceFavorite(0, other);
    // A replacement is saved at once, without a further change.
    EXPECT_EQ(Names(Stored().favorites), QStringList({"Other", "1"}));
}

// Covers the three ways to start a search: Return in the field, the end of an edit with focus
// kept, and the search button's slot. With no text, none may force the list view or rebuild
// anything.
TEST_F(FinderTest, EnterOrSearchInAnEmptyFieldChangesNothing)
{
    StoreFavorites(2);
    Finder& browser = Make();
    KqFinderWidget* toolBar = browser.GetToolBar();
    FinderView* view = browser.GetFileView();
    QuilvanixTest::Key(toolBar->GetSearchLineEdit(), Qt::Key_Return);
    browser.OnEditFinished(false);
    browser.OnSearchClicked();
    EXPECT_EQ(browser.GetViewMode(), 0);
    EXPECT_EQ(browser.GetViewModeBeforeSearch(), -1);
    // The same pointers as before show that neither the tool bar nor the view was rebuilt.
    EXPECT_EQ(browser.GetToolBar(), toolBar);
    EXPECT_EQ(browser.GetFileView(), view);
    EXPECT_EQ(Stored().viewMode, 0);
    // isHidden is asked rather than isVisible because the browser is never shown here, and
    // children of an unshown window are not visible whatever their own state.
    EXPECT_FALSE(toolBar->GetSearchButton()->isHidden());
    EXPECT_TRUE(toolBar->GetSearchCancelButton()->isHidden());
}

// A search needs the list view, so mode 0 is remembered and mode 1 set. The remembered mode comes
// back when a folder is opened, not when the search is cancelled.
TEST_F(FinderTest, ASearchInTheIconViewSwitchesToTheListAndKeepsTheText)
{
    StoreFavorites(2);
    Finder& browser = Make();
    ASSERT_EQ(browser.GetViewMode(), 0);
    FinderLineEdit* field = browser.GetToolBar()->GetSearchLineEdit();
    field->setText(QStringLiteral("shirt"));
    // Leaving the field is no search.
    browser.OnEditFinished(true);
    EXPECT_EQ(browser.GetViewMode(), 0);

    QuilvanixTest::Key(field, Qt::Key_Return);
    EXPECT_EQ(browser.GetViewMode(), 1);
    EXPECT_EQ(browser.GetViewModeBeforeSearch(), 0);
    EXPECT_EQ(Stored().viewMode, 1);
    // Fetched again because changing the mode replaces the tool bar. The old field pointer must
    // not be used from here on, and the text has to be carried over to the new field.
    KqFinderWidget* toolBar = browser.GetToolBar();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->GetSearchText(), QStringLiteral("shirt"));
    EXPECT_TRUE(toolBar->GetSearchButton()->isHidden());
    EXPECT_FALSE(toolBar->GetSearchCancelButton()->isHidden());
    EXPECT_EQ(browser.GetFileView()->GetViewMode(), 1);

    // Leaving the search empties the field; opening a folder brings the
    // icon view back.
    browser.OnSearchCancelClicked();
    ASSERT_NE(browser.GetToolBar(), nullptr);
    EXPECT_TRUE(browser.GetToolBar()->GetSearchText().isEmpty());
    EXPECT_FALSE(browser.GetToolBar()->GetSearchButton()->isHidden());
    EXPECT_TRUE(browser.GetToolBar()->GetSearchCancelButton()->isHidden());
    // Opening the folder restores the remembered icon view, and the store follows, having held the
    // forced mode 1 since the search began.
    ASSERT_TRUE(browser.SelectFavorite(1, browser.GetFavorites()[1]));
    EXPECT_EQ(browser.GetViewMode(), 0);
    EXPECT_EQ(Stored().viewMode, 0);
}

// In icon mode the tool bar has no icon button to click, so the slot is called directly for the
// case where the mode is already set.
TEST_F(FinderTest, TheViewButtonsSwitchTheModeAndRebuild)
{
    StoreFavorites(1);
    Finder& browser = Make();
    const int refreshes = mainWindow.refreshes;
    // The button of the mode shown does nothing.
    browser.OnViewIconClicked();
    EXPECT_EQ(browser.GetViewMode(), 0);
    EXPECT_EQ(mainWindow.refreshes, refreshes);

    browser.GetToolBar()->GetViewListButton()->click();
    EXPECT_EQ(browser.GetViewMode(), 1);
    EXPECT_EQ(browser.GetFileView()->GetViewMode(), 1);
    EXPECT_EQ(Stored().viewMode, 1);
    EXPECT_EQ(mainWindow.refreshes, refreshes + 1);

    // The tool bar is asked for its button again, since the one used for the first click belonged
    // to the list mode's offer and went with the rebuild.
    browser.GetToolBar()->GetViewIconButton()->click();
    EXPECT_EQ(browser.GetViewMode(), 0);
    EXPECT_EQ(Stored().viewMode, 0);
    EXPECT_FALSE(browser.IsBusy());
}

// The widths pass from a view to the browser when the view is replaced, and from there to the next
// view and the store. Only the list view has a tree, hence the stored mode 1.
TEST_F(FinderTest, AColumnWidthDraggedInTheListIsKeptAcrossFoldersAndStored)
{
    StoreFavorites(2, 1);
    Finder& browser = Make();
    ASSERT_NE(browser.GetFileView()->GetTree(), nullptr);
    browser.GetFileView()->GetTree()->setColumnWidth(0, 321);

    // Another folder: the new list takes the width the old one had.
    ASSERT_TRUE(browser.SelectFavorite(1, browser.GetFavorites().at(1)));
    EXPECT_EQ(browser.GetHeaderSectionWidths()[0], 321);
    EXPECT_EQ(browser.GetFileView()->GetTree()->columnWidth(0), 321);

    browser.GetFileView()->GetTree()->setColumnWidth(2, 123);
    // No folder change follows the second width, so 123 can reach the store just through the
    // destructor, which takes it from the view still open.
    finder.reset();
    EXPECT_EQ(Stored().headerSectionWidths[0], 321);
    EXPECT_EQ(Stored().headerSectionWidths[2], 123);
}

TEST_F(FinderTest, RefreshShowsTheSameFolderInANewView)
{
    StoreFavorites(2);
    Finder& browser = Make();
    ASSERT_TRUE(browser.SelectFavorite(1, browser.GetFavorites()[1]));
    // Kept for comparison only; the view it points to is replaced by the refresh and must not be
    // used afterwards.
    const FinderView* before = browser.GetFileView();
    browser.GetToolBar()->GetRefreshButton()->click();
    EXPECT_NE(browser.GetFileView(), before);
    EXPECT_EQ(browser.GetCurrentFolderPath(), root.filePath(QStringLiteral("1")));
    EXPECT_EQ(browser.GetCurrentIndex(), 1);
}

TEST_F(FinderTest, PreviewWindowsOpenBesideTheBrowser)
{
    StoreFavorites(1);
    Finder& browser = Make();
    browser.resize(300, 600);
    browser.show();
    const QPoint anchor = browser.GetToolBar()->GetSearchLineEdit()->mapToGlobal(QPoint(0, -5));
    // QRect built from two points includes both corners, so 299 and 599 stand for the browser's
    // 300 by 600. The extra 15 makes the rectangle 315 wide, and its top left corner lies 5 above
    // the left end of the search field.
    EXPECT_EQ(browser.GetPreviewAnchorRect(), QRect(anchor, QPoint(anchor.x() + 299 + 15, anchor.y() + 599)));
}

TEST_F(FinderTest, TheViewStaysAtLeastOneItemHigh)
{
    StoreFavorites(1);
    Finder& browser = Make();
    // Little more height than the other parts of the browser need, so the view is pressed towards
    // its lower limit.
    browser.resize(300, 320);
    browser.show();
    ASSERT_NE(browser.GetFileView(), nullptr);
    EXPECT_GE(browser.GetFileView()->height(), browser.GetFileView()->GetItemHeight());
    browser.FitViewToPanel();
    EXPECT_GE(browser.GetFileView()->height(), Finder::kViewMinimumHeight);
}

// Reads the settings by their literal keys instead of through FavoritesStore::Load. Renaming a key
// would pass a save and load round trip but fail here, where users' existing stores would no
// longer be understood.
TEST_F(FinderTest, TheStoreIsTheProgramsFavoritesSettings)
{
    StoreFavorites(3);
    {
        Finder& browser = Make();
        ASSERT_TRUE(browser.MoveFavorite(0, 2));
        // An icon view reports no widths of its own.
        browser.SetHeaderSectionWidths(200, 120, 80, 60);
        finder.reset();
    }
    // Opened after the browser was destroyed, so it includes the widths written by the destructor.
    // The keys count from 1, the widths in memory from 0: headerSectionWidth1 is index 0.
    std::unique_ptr<QSettings> store = FavoritesStore::OpenStore();
    EXPECT_EQ(store->applicationName(), QStringLiteral("Favorites"));
    store->beginGroup(QStringLiteral("FavoriteList"));
    EXPECT_EQ(store->value(QStringLiteral("version")).toInt(), kFavoritesStoreVersion);
    EXPECT_EQ(store->value(QStringLiteral("viewMode")).toInt(), 0);
    // The destructor writes the widths of the view it had.
    EXPECT_EQ(store->value(QStringLiteral("headerSectionWidth1")).toInt(), 200);
    EXPECT_EQ(store->value(QStringLiteral("headerSectionWidth4")).toInt(), 60);
    const int size = store->beginReadArray(QStringLiteral("favorite_list"));
    ASSERT_EQ(size, 3);
    QStringList names;
    for (int i = 0; i < size; ++i) {
        store->setArrayIndex(i);
        names << store->value(QStringLiteral("name")).toString();
        EXPECT_EQ(store->value(QStringLiteral("type")).toInt(), kFavoriteEntryType);
        // Each folder was named after its favourite, so the path shows that name and path moved
        // together.
        EXPECT_EQ(store->value(QStringLiteral("path")).toString(), root.filePath(names.last()));
    }
    store->endArray();
    EXPECT_EQ(names, QStringList({"1", "2", "0"}));

    // The next browser starts from it.
    Finder& next = Make();
    EXPECT_EQ(Names(next.GetFavorites()), QStringList({"1", "2", "0"}));
    EXPECT_EQ(next.GetHeaderSectionWidths()[0], 200);
}

TEST_F(FinderTest, AddAndResetFavorites)
{
    StoreFavorites(1);
    Finder& browser = Make();
    const FavoriteEntry added{QStringLiteral("Added"), kFavoriteEntryType, root.path()};
    ASSERT_TRUE(browser.AddFavoriteAndOpen(1, added));
    EXPECT_EQ(browser.GetCurrentEntry(), added);
    // Not saved until the next change.
    EXPECT_EQ(Stored().favorites.size(), 1);
    // One favourite is stored and two are in memory. This second addition makes three and saves
    // them all, including the one that was added without a save. The same entry may appear twice.
    browser.AddFavorite(2, added);
    EXPECT_EQ(browser.GetCurrentIndex(), 2);
    EXPECT_EQ(Stored().favorites.size(), 3);

    // The defaults come from the assets folder.
    const QString fabric = GetAssetsFolderPath() + QStringLiteral("Materials/Fabric");
    // Remembers whether the folder was there already, so that the clean-up removes it only if this
    // test made it.
    const bool made = !QDir(fabric).exists();
    ASSERT_TRUE(QDir().mkpath(fabric));
    browser.ResetFavorites();
    const QList<FavoriteEntry> defaults = FavoritesStore::MakeDefaultFavorites(GetAssetsFolderPath());
    EXPECT_EQ(browser.GetFavorites(), defaults);
    EXPECT_EQ(browser.GetCurrentIndex(), 0);
    // value(0) gives a default entry for an empty list, where operator[] would be out of range.
    EXPECT_EQ(browser.GetCurrentEntry(), defaults.value(0));
    EXPECT_EQ(Stored().favorites, defaults);
    if (made)
        QDir(fabric).removeRecursively();
}

} // namespace
