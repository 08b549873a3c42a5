/*
 * Drives the favourites list widget with a recording finder in place of the real one, so the tests
 * can check both the state of the entries and the calls the list sends out. A fixture holds the
 * favourites, the finder and a window; each test then calls Build with the indices it needs, which
 * wires the finder's callbacks back to the list and shows the window active. Questions to the user
 * are answered from a queue that has to be filled before the click or key that asks them. A
 * derived fixture replaces the folder dialog with a function and checks the path kept in the
 * settings. The last test needs no list and checks a plain geometry helper.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/RecordingFavoriteFinder.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Key;
using QuilvanixTest::Messages;
using QuilvanixTest::RecordingFavoriteFinder;

namespace {

// Counts the keys that reach it.
class KeyCountingWindow : public QWidget {
public:
    // Qt hands a key event that a child ignores on to its parent, so a count of 0 proves that the
    // list accepted the key itself.
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
};

// Name and path carry the index, so a mismatch shows which entry was taken: index 2 gives "F2" and
// "/data/F2". A count of 0 gives an empty list.
QList<FavoriteEntry> Favorites(int count)
{
    QList<FavoriteEntry> favorites;
    for (int i = 0; i < count; ++i) {
        FavoriteEntry entry;
        entry.name = QStringLiteral("F%1").arg(i);
        entry.path = QStringLiteral("/data/F%1").arg(i);
        favorites << entry;
    }
    return favorites;
}

// A list of four favourites in an active window; the fake browser hands the
// highlight requests back to the list as the browser does.
class FinderFavoriteListTest : public ::testing::Test {
protected:
    // The list is not made here, because its current and highlighted index are constructor
    // arguments that differ from test to test.
    void SetUp() override
    {
        favorites = Favorites(4);
        layout = new QVBoxLayout(&window);
        window.resize(300, 400);
    }

    // Without a third argument the list shows the fixture's four favourites. The window must be
    // shown active before a test sets focus, since Qt gives keyboard focus only inside an active
    // window.
    FinderFavoriteList* Build(int currentIndex, int highlightedIndex, const QList<FavoriteEntry>* shown = nullptr)
    {
        list = new FinderFavoriteList(shown != nullptr ? shown : &favorites, currentIndex, FavoriteEntry(),
                                      highlightedIndex, &finder, &window);
        layout->addWidget(list);
        // The callbacks capture the fixture and read its list pointer when they fire, so after
        // another Build they reach the new list.
        finder.onHighlight = [this](int index) { list->HighlightEntry(index); };
        finder.onUnhighlight = [this](int index) { list->UnhighlightEntry(index); };
        finder.onClearVersionLabels = [this] { list->ClearVersionLabels(); };
        EXPECT_TRUE(QuilvanixTest::ShowActive(window));
        QApplication::processEvents();
        return list;
    }

    FinderListWidgetItem* Entry(int index) const { return list->GetEntries().at(index); }

    // Members are destroyed in reverse order: the window goes first and takes its child, the list,
    // with it while the finder and the favourites that the list was given still exist. Keep these
    // two above the window.
    QList<FavoriteEntry> favorites;
    RecordingFavoriteFinder finder;
    KeyCountingWindow window;
    QVBoxLayout* layout = nullptr;
    // Owned by the window as its child. A test may delete it earlier, which also takes it out of
    // the window and the layout.
    FinderFavoriteList* list = nullptr;
};

} // namespace

TEST_F(FinderFavoriteListTest, TheConstructionGivesTheCurrentAndTheHighlightedEntryTheirLooks)
{
    // The inputs come first, then the expected results, with -1 for none. The entry that looks
    // highlighted and the index the list reports are separate columns because they can differ:
    // with current 4 and highlight 2 no entry gets a look, yet the reported index is 2.
    const struct {
        const char* what;
        int current;
        int highlighted;
        int currentEntry;
        int highlightedEntry;
        int highlightedIndex;
    } cases[] = {
        {"current, none highlighted", 1, -1, 1, -1, -1},
        {"another highlighted", 1, 2, 1, 2, 2},
        {"the current highlighted", 3, 3, 3, 3, 3},
        {"a negative current gives no looks", -1, 2, -1, -1, 2},
        {"a current past the end gives no looks", 4, 2, -1, -1, 2},
        {"a highlight past the end is none", 0, 9, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.current, c.highlighted);
        // Stops here on a wrong size, because the loop below reads entries 0 to 3 by index.
        ASSERT_EQ(list->GetEntries().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Entry(i)->IsCurrent(), i == c.currentEntry) << i;
            EXPECT_EQ(Entry(i)->IsHighlighted(), i == c.highlightedEntry) << i;
            EXPECT_EQ(Entry(i)->GetIndex(), i);
            EXPECT_EQ(Entry(i)->GetEntry(), favorites[i]);
        }
        EXPECT_EQ(list->GetHighlightedIndex(), c.highlightedIndex);
        // The next case builds into the same window and layout, so the old list has to leave
        // first.
        delete list;
    }
}

// Current index 0 names no entry here, so construction has to cope with an index that is past the
// end of an empty list.
TEST_F(FinderFavoriteListTest, WithoutFavoritesOnlyTheTitleBarShows)
{
    const QList<FavoriteEntry> none;
    Build(0, -1, &none);
    EXPECT_TRUE(list->GetEntries().empty());
    auto* title = list->findChild<QLabel*>(QStringLiteral("FavoriteTitleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Favorites"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(list->GetAddButton()->objectName(), QStringLiteral("FinderButtonAdd"));
    EXPECT_EQ(list->GetResetButton()->objectName(), QStringLiteral("FinderButtonReset"));
    // The window is resized to a height of 400, yet the list is expected to keep 255 with nothing
    // to show.
    EXPECT_EQ(list->height(), 255);
    // Scrolling to the end must work without a last entry. ShowDropIndicator returns the number of
    // entries, 0 here and 4 in the drop test below.
    list->ScrollToEnd();
    EXPECT_EQ(list->ShowDropIndicator(0, 0), 0);
}

// The operations of the browser name entries by index; one that names none
// changes nothing.
TEST_F(FinderFavoriteListTest, IndicesThatNameNoEntryAreIgnored)
{
    Build(1, 2);
    // One below the range, the first past the end of four entries, and one far beyond it. Current
    // 1 and highlighted 2 are both valid beforehand, so a call that wrongly acted would show.
    for (int bad : {-1, 4, 100}) {
        SCOPED_TRACE(bad);
        list->HighlightEntry(bad);
        list->UnhighlightEntry(bad);
        list->SetCurrentEntry(bad);
        list->ClearCurrentEntry(bad);
        list->SuspendFocusLossHandling(bad);
        list->ResumeFocusLossHandling(bad);
        EXPECT_EQ(list->GetHighlightedIndex(), 2);
        EXPECT_EQ(list->GetCurrentIndex(), 1);
    }
    // The same calls with valid indices do act, which shows that the loop above did not pass
    // merely because they do nothing.
    list->SetCurrentEntry(3);
    EXPECT_EQ(list->GetCurrentIndex(), 3);
    EXPECT_EQ(list->GetCurrentFavorite(), favorites[3]);
    EXPECT_TRUE(Entry(3)->IsCurrent());
    list->ClearCurrentEntry(1);
    EXPECT_FALSE(Entry(1)->IsCurrent());
    list->SuspendFocusLossHandling(0);
    EXPECT_FALSE(Entry(0)->HasFocusLossHandling());
    list->ResumeFocusLossHandling(0);
    EXPECT_TRUE(Entry(0)->HasFocusLossHandling());
}

TEST_F(FinderFavoriteListTest, ResetAsksAndOnYesStartsWithTheFirstCurrentAndNoneHighlighted)
{
    Build(2, 3);
    // Answer 1 declines and answer 0 accepts. After the decline the question has been shown, but
    // no reset reaches the finder and the indices stay at 2 and 3.
    Messages().QueueAnswer(1);
    list->GetResetButton()->click();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Do you want to reset favorites?"));
    EXPECT_EQ(Messages().Last().type, 3);
    EXPECT_TRUE(finder.CallsOf("ResetFavorites").isEmpty());
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_EQ(list->GetHighlightedIndex(), 3);

    Messages().QueueAnswer(0);
    list->GetResetButton()->click();
    EXPECT_EQ(finder.CallsOf("ResetFavorites").size(), 1);
    // Both indices have to move, from 2 to 0 and from 3 to -1, because the old ones may name
    // entries that the reset list no longer has.
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(list->GetHighlightedIndex(), -1);
}

TEST_F(FinderFavoriteListTest, TheDropIndexFollowsTheHalvesOfTheEntries)
{
    Build(0, -1);
    // A line counts as lit when its style sheet contains this colour, so the test does not depend
    // on the rest of the style.
    const QString lit = ColorAndStyleSheet::GetInstance()->highlightListColor;
    // A global point at the fraction of the entry's height, inside its width.
    auto at = [this](int index, double fraction) {
        FinderListWidgetItem* entry = Entry(index);
        return entry->mapToGlobal(QPoint(entry->width() / 2, static_cast<int>(entry->height() * fraction)));
    };
    // The drop index names the entry after which the drop lands, and -1 stands for before the
    // first. The lower half of entry 2 and the upper half of entry 3 mean the same gap, so both
    // give 2 and light the lower line of entry 2. Entry 0 has no entry above it, so its upper half
    // lights its own upper line.
    const struct {
        const char* where;
        int entry;
        double fraction;
        int dropIndex;
        bool upperLineOfEntry0;
    } cases[] = {
        {"upper half of entry 0", 0, 0.25, -1, true}, {"lower half of entry 0", 0, 0.75, 0, false},
        {"lower half of entry 2", 2, 0.75, 2, false}, {"upper half of entry 3", 3, 0.25, 2, false},
        {"lower half of entry 3", 3, 0.75, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint point = at(c.entry, c.fraction);
        EXPECT_EQ(list->ShowDropIndicator(point.x(), point.y()), 4);
        EXPECT_EQ(list->GetDropIndex(), c.dropIndex);
        EXPECT_EQ(Entry(0)->GetUpperLine()->styleSheet().contains(lit), c.upperLineOfEntry0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Entry(i)->GetLowerLine()->styleSheet().contains(lit), i == c.dropIndex) << i;
    }

    // Beside the entries the index stays; clearing removes every line.
    const QPoint right = Entry(1)->mapToGlobal(QPoint(Entry(1)->width() + 5, Entry(1)->height() / 2));
    // The last case left the index at 3. The point lies at the height of entry 1 but 5 pixels past
    // its width, so the index must stay 3 and not become 0 or 1.
    list->ShowDropIndicator(right.x(), right.y());
    EXPECT_EQ(list->GetDropIndex(), 3);
    list->ClearDropIndicators();
    // No drop position is -2, since -1 already means before the first entry.
    EXPECT_EQ(list->GetDropIndex(), -2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Entry(i)->GetUpperLine()->styleSheet().contains(lit)) << i;
        EXPECT_FALSE(Entry(i)->GetLowerLine()->styleSheet().contains(lit)) << i;
    }
}

TEST_F(FinderFavoriteListTest, DeleteAsksOncePerHighlightedEntryAndOtherKeysStopAtTheList)
{
    Build(0, -1);
    // Keys reach the list from the focused entry, through the scroll area.
    Entry(1)->setFocus();
    // With focus but no highlight there is nothing to delete, so no question appears. Deletion
    // goes by highlight, not by focus.
    Key(Entry(1), Qt::Key_Delete);
    EXPECT_EQ(Messages().Count(), 0);

    list->HighlightEntry(1);
    list->HighlightEntry(3);
    // One answer for each of the two questions; they are used in the order in which they were
    // queued.
    Messages().QueueAnswer(0);
    Messages().QueueAnswer(0);
    Key(Entry(1), Qt::Key_Delete);
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_EQ(finder.CallsOf("DeleteFavoriteLater"), (QStringList{"DeleteFavoriteLater(1)", "DeleteFavoriteLater(3)"}));

    // The questions come for entry 1 and then entry 3, so declining the first and accepting the
    // second adds a single call for entry 3: two earlier calls plus one make three. Backspace
    // works like Delete, also when sent to the list itself.
    Messages().QueueAnswer(1);
    Messages().QueueAnswer(0);
    Key(list, Qt::Key_Backspace);
    EXPECT_EQ(Messages().Count(), 4);
    EXPECT_EQ(finder.CallsOf("DeleteFavoriteLater").size(), 3);
    EXPECT_EQ(finder.calls.last(), QStringLiteral("DeleteFavoriteLater(3)"));

    // Each key is sent once to an entry and once to the list. None may ask a question or travel on
    // to the window.
    for (int key : {Qt::Key_A, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape}) {
        Key(Entry(1), key);
        Key(list, key);
    }
    EXPECT_EQ(Messages().Count(), 4);
    EXPECT_EQ(window.keys, 0);
}

TEST_F(FinderFavoriteListTest, HasFocusedEntryFollowsTheFocus)
{
    Build(0, -1);
    EXPECT_FALSE(list->HasFocusedEntry());
    Entry(2)->setFocus();
    EXPECT_TRUE(list->HasFocusedEntry());
    // Starting a rename must not make the entry count as unfocused.
    Entry(2)->OnPopUpRenameActionClicked();
    EXPECT_TRUE(list->HasFocusedEntry());
    // The Add button belongs to the list but is not an entry, so focus on it does not count.
    list->GetAddButton()->setFocus();
    EXPECT_FALSE(list->HasFocusedEntry());
}

// The Add button's folder question, answered in place of the platform dialog.
class FinderFavoriteListAddTest : public FinderFavoriteListTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one is called by hand, and
        // first, because Build needs its layout and favourites.
        FinderFavoriteListTest::SetUp();
        ASSERT_TRUE(folders.isValid());
        shirts = folders.path() + QStringLiteral("/Data/Assets/Shirts");
        ASSERT_TRUE(QDir().mkpath(shirts));
        Build(0, -1);
        // Records what the list asked for and returns the answer as it stands at the click, so a
        // test sets the answer before clicking. An empty string stands for a cancelled dialog.
        list->SetFolderAsker([this](QWidget* parent, const QString& caption, const QString& folder) {
            EXPECT_EQ(parent, list);
            captions << caption;
            startFolders << folder;
            return answer;
        });
    }

    // Reads the setting itself, because that is where the list takes the start folder of the next
    // question from.
    static QString StoredAddPath()
    {
        return ReadSettingValue(QStringLiteral("Path"), QStringLiteral("favoriteAddPath")).toString();
    }

    QTemporaryDir folders;
    QString shirts;
    QString answer;
    QStringList captions;
    QStringList startFolders;
};

TEST_F(FinderFavoriteListAddTest, TheFirstAddOpensInDocumentsAndTheNextOneAboveTheFolderAdded)
{
    const QString documents = QDir::homePath() + QStringLiteral("/Documents/");
    // A cancelled question adds no favourite but still stores the folder it opened in.
    answer = QString();
    list->GetAddButton()->click();
    EXPECT_EQ(startFolders, QStringList{documents});
    EXPECT_EQ(captions, QStringList{"Select  Folder"});
    EXPECT_EQ(StoredAddPath(), documents);
    EXPECT_TRUE(finder.calls.isEmpty());

    // Typed with backslashes: stored with slashes.
    answer = QString(shirts).replace(QLatin1Char('/'), QLatin1Char('\\'));
    list->GetAddButton()->click();
    // The 4 equals the number of favourites the list was built with. Scrolling has to follow the
    // add, or the end would be that of the old list.
    EXPECT_EQ(finder.calls, (QStringList{"AddFavorite(4)", "ScrollFavoritesToEnd"}));
    ASSERT_EQ(finder.records.size(), 1u);
    EXPECT_EQ(finder.records[0].name, QStringLiteral("Shirts"));
    EXPECT_EQ(finder.records[0].type, kFavoriteEntryType);
    EXPECT_EQ(finder.records[0].path, shirts);
    // The parent of the added folder is stored, so a sibling can be picked next: adding
    // ".../Data/Assets/Shirts" stores ".../Data/Assets".
    EXPECT_EQ(StoredAddPath(), folders.path() + QStringLiteral("/Data/Assets"));

    answer = QString();
    list->GetAddButton()->click();
    EXPECT_EQ(startFolders.last(), folders.path() + QStringLiteral("/Data/Assets"));
}

TEST_F(FinderFavoriteListAddTest, AFileOrTheRootIsRefusedWithItsMessageAndNothingStored)
{
    const QString file = folders.path() + QStringLiteral("/notes.txt");
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // A known value is stored beforehand, so that a refused answer which overwrote it would be
    // noticed.
    SetSettingValue(QStringLiteral("Path"), QStringLiteral("favoriteAddPath"), shirts);

    // A file and a missing path get the same message. A lone backslash counts as the root because
    // backslashes are turned into slashes.
    const struct {
        QString answer;
        const char* message;
    } cases[] = {
        {file, "This folder is not dir."},
        {folders.path() + QStringLiteral("/missing"), "This folder is not dir."},
        {QStringLiteral("/"), "This folder is root."},
        {QStringLiteral("\\"), "This folder is root."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Clears the messages of the previous case, so that exactly one is expected each time.
        Messages().Reset();
        answer = c.answer;
        list->GetAddButton()->click();
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(finder.calls.isEmpty());
        EXPECT_EQ(StoredAddPath(), shirts);
        EXPECT_EQ(startFolders.last(), shirts);
    }
}

TEST(FinderFavoriteListGeometry, AGlobalPointIsInsideTheWidgetEdgesIncluded)
{
    QWidget widget;
    widget.setGeometry(40, 30, 100, 20);
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    // Offsets from the widget's top left corner, for a size of 100 by 20. Both edges count, so 100
    // is inside and 101 outside, whereas QRect::contains would already stop after 99.
    const struct {
        int dx;
        int dy;
        bool inside;
    } cases[] = {{0, 0, true}, {100, 20, true}, {50, 10, true}, {-1, 0, false}, {101, 0, false}, {0, 21, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ContainsGlobalPoint(&widget, origin.x() + c.dx, origin.y() + c.dy), c.inside) << c.dx << "," << c.dy;
    // A null widget contains no point, so callers may pass one.
    EXPECT_FALSE(ContainsGlobalPoint(nullptr, 0, 0));
}
