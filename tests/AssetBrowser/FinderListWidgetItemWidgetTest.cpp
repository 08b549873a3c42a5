/*
 * Checks how an entry of the browser's favourites list answers the mouse, the keyboard and the
 * focus: its look, opening, renaming, deleting, dragging and its menu. The entries report to a
 * recording finder, whose hooks call back into the entries to change their look, so the round trip
 * runs without a real browser. Tests send events and then compare the recorded calls, the entries
 * handed over and the widget's state. The rename editor opens after a delay, and a lost focus
 * brings the labels back through the event loop, so events have to run before those results are
 * checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/RecordingFavoriteFinder.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Click;
using QuilvanixTest::Key;
using QuilvanixTest::Messages;
using QuilvanixTest::RecordingFavoriteFinder;
using QuilvanixTest::SendMouse;
using QuilvanixTest::Type;

namespace {

// A progress display that is showing.
class ShowingProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    // The answer that counts: while the Library holds a display that is visible, the entries
    // refuse clicks.
    bool IsVisible() const override { return true; }
    void SetProgress(const QString&, int) override {}
    int SetProgressValue(int) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
};

FavoriteEntry Favorite(const QString& name, const QString& path)
{
    FavoriteEntry entry;
    entry.name = name;
    entry.path = path;
    return entry;
}

// Two entries in an active window beside a field that can take the focus;
// the fake browser highlights and unhighlights them as the browser does.
class FinderListWidgetItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        // This path has a version section and the second entry's has none, which the hover test
        // relies on. The numbers 0 and 1 are the ones that come back in the recorded calls, as in
        // HighlightFavorite(0).
        first =
            new FinderListWidgetItem(Favorite("Shirts", "/data/Assets_ver_4.1.99/Garment/Shirts"), &finder, 0, &window);
        second = new FinderListWidgetItem(Favorite("Mine", "/home/u/Mine"), &finder, 1, &window);
        other = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(other);
        finder.onHighlight = [this](int index) { Entry(index)->SetHighlightedLook(); };
        finder.onUnhighlight = [this](int index) { Entry(index)->ClearHighlightedLook(); };
        finder.onClearVersionLabels = [this] {
            first->ClearVersionLabel();
            second->ClearVersionLabel();
        };
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    }

    // Any index but 0 leads to the second entry, also one that neither of the two has.
    FinderListWidgetItem* Entry(int index) const { return index == 0 ? first : second; }

    // Lets events run for the time.
    static void Wait(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // Runs events instead of sleeping, because the rename timer fires only from the event
        // loop. The limit of 10 ms for each round keeps the overrun small.
        while (timer.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Sends the event straight to the widget, so the hover does not depend on where the real mouse
    // pointer is.
    static void Enter(QWidget* widget)
    {
        const QPointF centre = widget->rect().center();
        QEnterEvent event(centre, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &event);
    }

    // Declared before the window and so destroyed after it: the entries keep this address and may
    // still report while the window goes.
    RecordingFavoriteFinder finder;
    QWidget window;
    FinderListWidgetItem* first = nullptr;
    FinderListWidgetItem* second = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// The result is a space and whatever follows the prefix in the last path section that begins with
// it, so of 1.0.0 and 4.1.99 the later section wins. Case matters, and MyAssets_ver_3 does not
// count because the prefix is not at its start. With no match, or an empty path, the space is left
// alone.
TEST(FinderListWidgetItemVersion, TheLastAssetsVersionSectionOfThePathWithASpaceBefore)
{
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"/data/Assets_ver_4.1.99/Garment", " 4.1.99"},
        {"/a/Assets_ver_1.0.0/b/Assets_ver_4.1.99", " 4.1.99"},
        {"/a/Assets_ver_", " "},
        {"/a/assets_ver_4.1.99", " "},
        {"/a/MyAssets_ver_3/b", " "},
        {"/home/u/Mine", " "},
        {"", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinderListWidgetItem::AssetVersionText(QString::fromUtf8(c.path)), QString::fromUtf8(c.text))
            << c.path;
}

// Entering has the finder clear the labels of both entries before the entry sets its own, which
// makes one clearing call for each of the two enters. A single space means hovered without a
// version, and an empty text means not hovered.
TEST_F(FinderListWidgetItemTest, HoveringShowsOnlyThisEntrysVersionAndLeavingEmptiesIt)
{
    Enter(second);
    EXPECT_EQ(second->GetVersionLabel()->text(), QStringLiteral(" "));
    Enter(first);
    EXPECT_EQ(first->GetVersionLabel()->text(), QStringLiteral(" 4.1.99"));
    EXPECT_EQ(second->GetVersionLabel()->text(), QString());
    EXPECT_EQ(finder.CallsOf("ClearFavoriteVersionLabels").size(), 2);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(first, &leave);
    EXPECT_EQ(first->GetVersionLabel()->text(), QString());
}

// Every state's look: the frame's colour and the labels' sheet of the key.
TEST_F(FinderListWidgetItemTest, EachStateHasItsBackgroundAndTextColour)
{
    // The expected colours are read from the theme, so the table tests which colour a state takes
    // and not its value.
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    // Background and text follow separate rules. For the background the highlight goes before the
    // hover; for the text being current goes before both. An entry that is highlighted and current
    // therefore has highlightListColor behind fontMenuSelectedColor.
    const struct {
        const char* state;
        bool current;
        bool highlighted;
        bool hovered;
        QString background;
        QString text;
    } cases[] = {
        {"plain", false, false, false, theme.bgBase1DepthColor, theme.fontListNormalColor},
        {"current", true, false, false, theme.bgBase1DepthColor, theme.fontMenuSelectedColor},
        {"highlighted and current", true, true, false, theme.highlightListColor, theme.fontMenuSelectedColor},
        {"highlighted", false, true, false, theme.highlightListColor, theme.fontListSelectedColor},
        {"hovered and current", true, false, true, theme.bgListHoverColor, theme.fontMenuSelectedColor},
        {"hovered", false, false, true, theme.bgListHoverColor, theme.fontListSelectedColor},
        // A highlighted entry keeps its look under the mouse.
        {"hovered and highlighted", false, true, true, theme.highlightListColor, theme.fontListSelectedColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A local child of the window: it is destroyed at the end of each pass and takes itself
        // out of its parent, so the window does not delete it again.
        FinderListWidgetItem entry(Favorite("Shirts", "/data/Shirts"), &finder, 0, &window);
        // Each case passes through the current look first, so the cases that are not current also
        // show that clearing it takes the text colour back.
        entry.SetCurrentLook();
        if (!c.current)
            entry.ClearCurrentLook();
        if (c.highlighted)
            entry.SetHighlightedLook();
        if (c.hovered)
            Enter(&entry);
        const QString sheet = entry.GetNameLabel()->styleSheet();
        EXPECT_TRUE(sheet.contains(QStringLiteral("background-color : %1;").arg(c.background))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("color: %1;}").arg(c.text))) << sheet.toStdString();
        EXPECT_EQ(entry.GetVersionLabel()->styleSheet(), sheet);
        // For an entry that is hovered without being highlighted, only the labels' sheet is
        // compared and not the frame's colour.
        if (!c.hovered || c.highlighted) {
            EXPECT_EQ(entry.GetFrameColour(), c.background);
        }
    }
}

// The first click only highlights the entry and marks it as the dragged one. A click on an entry
// already highlighted starts a timer, and the editor opens when that runs out, which leaves time
// for a double click. The editor then takes the place of the name label, and the focus moving into
// it must not end the highlight.
TEST_F(FinderListWidgetItemTest, AFirstClickHighlightsAndASecondSingleClickOpensTheEditorAfterTheDelay)
{
    Click(first);
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_EQ(finder.CallsOf("HighlightFavorite"), QStringList{"HighlightFavorite(0)"});
    EXPECT_EQ(finder.CallsOf("SetDraggedFavorite"), QStringList{"SetDraggedFavorite(0)"});

    Click(first);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(first->GetEditTimer().isActive());
    EXPECT_EQ(first->GetEditTimer().interval(), FinderListWidgetItem::kRenameDelayMs);
    // The 200 ms on top leave room for a timer that fires late.
    Wait(FinderListWidgetItem::kRenameDelayMs + 200);
    ASSERT_TRUE(first->IsEditing());
    ASSERT_NE(first->GetNameLineEdit(), nullptr);
    EXPECT_EQ(first->GetNameLineEdit()->text(), QStringLiteral("Shirts"));
    EXPECT_TRUE(first->GetNameLineEdit()->hasFocus());
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_EQ(first->GetNameLabel(), nullptr);
    EXPECT_TRUE(finder.CallsOf("UnhighlightFavorite").isEmpty());
}

TEST_F(FinderListWidgetItemTest, ADoubleClickOpensTheFolderAndNeverTheEditor)
{
    Click(first);
    // The platform sends a double click in place of the second press.
    SendMouse(first, QEvent::MouseButtonDblClick, Qt::LeftButton);
    // The entry is highlighted by now, so this release must not be taken for the second click that
    // starts a rename.
    SendMouse(first, QEvent::MouseButtonRelease, Qt::LeftButton);
    // Waits past the rename delay, so a timer left running would show itself as an open editor.
    Wait(FinderListWidgetItem::kRenameDelayMs + 200);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(finder.CallsOf("SelectFavorite"), QStringList{"SelectFavorite(0)"});
    // The finder keeps the entry passed with the call, which shows that the full path goes to the
    // browser and not just the index.
    ASSERT_EQ(finder.records.size(), 1u);
    EXPECT_EQ(finder.records[0].path, QStringLiteral("/data/Assets_ver_4.1.99/Garment/Shirts"));

    // The entry was highlighted already: the double click also stops a
    // rename that the click before it would have started.
    Click(first);
    SendMouse(first, QEvent::MouseButtonDblClick, Qt::LeftButton);
    SendMouse(first, QEvent::MouseButtonRelease, Qt::LeftButton);
    Wait(FinderListWidgetItem::kRenameDelayMs + 200);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(finder.CallsOf("SelectFavorite").size(), 2);
    // Without the rename nothing would end the suspended focus-loss handling.
    EXPECT_TRUE(first->HasFocusLossHandling());
}

// An arrow key types nothing but still empties the editor, so Return finds an empty text. The old
// name is kept, and yet the entry is handed to ReplaceFavorite like after any other edit.
TEST_F(FinderListWidgetItemTest, TheFirstKeyEmptiesTheEditorAndAnEmptyNameKeepsTheOldOne)
{
    first->SetHighlightedLook();
    first->OnPopUpRenameActionClicked();
    FinderLineEdit* editor = first->GetNameLineEdit();
    ASSERT_NE(editor, nullptr);
    Key(editor, Qt::Key_Left);
    EXPECT_EQ(editor->text(), QString());
    Key(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));

    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(first->GetNameLineEdit(), nullptr);
    EXPECT_EQ(first->GetEntry().name, QStringLiteral("Shirts"));
    ASSERT_NE(first->GetNameLabel(), nullptr);
    EXPECT_EQ(first->GetNameLabel()->text(), QStringLiteral("Shirts"));
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_EQ(finder.CallsOf("ReplaceFavorite"), QStringList{"ReplaceFavorite(0)"});
    ASSERT_EQ(finder.records.size(), 1u);
    EXPECT_EQ(finder.records[0].name, QStringLiteral("Shirts"));
    // After Return the entry keeps the focus, for the list's keys.
    EXPECT_TRUE(first->hasFocus());

    first->OnPopUpRenameActionClicked();
    // Fetched again, because the editor of the last edit went away with it and the old pointer
    // must not be used.
    editor = first->GetNameLineEdit();
    ASSERT_NE(editor, nullptr);
    // The first letter empties the old name before it goes in, so the text is "tops" and not
    // "Shirtstops".
    Type(editor, QStringLiteral("tops"));
    EXPECT_EQ(editor->text(), QStringLiteral("tops"));
    // A lost focus ends the edit as well, and takes the name.
    other->setFocus();
    // After a lost focus the labels come back only from the event loop, so the edit does not count
    // as ended before this.
    QApplication::processEvents();
    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(first->GetEntry().name, QStringLiteral("tops"));
    EXPECT_EQ(first->GetNameLabel()->text(), QStringLiteral("tops"));
    ASSERT_EQ(finder.records.size(), 2u);
    EXPECT_EQ(finder.records[1].name, QStringLiteral("tops"));
    // A rename changes the name only; the path stays.
    EXPECT_EQ(finder.records[1].path, first->GetEntry().path);
}

// Whichever look is taken away, the open edit ends with it and the typed name is kept rather than
// thrown away.
TEST_F(FinderListWidgetItemTest, LosingTheCurrentOrTheHighlightEndsARename)
{
    first->SetCurrentLook();
    first->SetHighlightedLook();
    first->OnPopUpRenameActionClicked();
    Type(first->GetNameLineEdit(), QStringLiteral("x"));
    first->ClearHighlightedLook();
    EXPECT_FALSE(first->IsEditing());
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_EQ(first->GetEntry().name, QStringLiteral("x"));

    first->OnPopUpRenameActionClicked();
    first->ClearCurrentLook();
    EXPECT_FALSE(first->IsEditing());
    EXPECT_FALSE(first->IsCurrent());
    // One call for each of the two edits, although nothing was typed in the second.
    EXPECT_EQ(finder.CallsOf("ReplaceFavorite").size(), 2);

    // A click on another entry: the field loses the focus, which stores the
    // name at once, and the other entry takes the highlight before this
    // one's labels come back.
    first->SetHighlightedLook();
    first->OnPopUpRenameActionClicked();
    Type(first->GetNameLineEdit(), QStringLiteral("y"));
    other->setFocus();
    EXPECT_EQ(finder.CallsOf("ReplaceFavorite").size(), 3);
    EXPECT_EQ(first->GetEntry().name, QStringLiteral("y"));
    // Comes on purpose before the events run: the labels built afterwards must not bring back the
    // highlight that was taken away in between.
    first->ClearHighlightedLook();
    QApplication::processEvents();
    EXPECT_FALSE(first->IsEditing());
    EXPECT_FALSE(first->IsHighlighted());
    ASSERT_NE(first->GetNameLabel(), nullptr);
    EXPECT_EQ(first->GetNameLabel()->text(), QStringLiteral("y"));
}

// The window goes while a name is edited: the field's last loss of focus
// must not build widgets in a closing window.
TEST_F(FinderListWidgetItemTest, ClosingTheWindowDuringARenameKeepsTheName)
{
    // On the heap, so the test can destroy it in the middle of the edit. The entry and its editor
    // are its children and go with it.
    auto* window2 = new QWidget();
    auto* layout = new QVBoxLayout(window2);
    // No entry of the fixture has index 5, so the call recorded below can come only from this one.
    auto* entry = new FinderListWidgetItem(Favorite("Shirts", "/data/Shirts"), &finder, 5, window2);
    layout->addWidget(entry);
    ASSERT_TRUE(QuilvanixTest::ShowActive(*window2));
    entry->OnPopUpRenameActionClicked();
    Type(entry->GetNameLineEdit(), QStringLiteral("z"));
    delete window2;
    // A call still queued for the destroyed entry would run here.
    QApplication::processEvents();
    ASSERT_EQ(finder.CallsOf("ReplaceFavorite"), QStringList{"ReplaceFavorite(5)"});
    // Read from the finder's record, since the entry itself no longer exists.
    EXPECT_EQ(finder.records.back().name, QStringLiteral("z"));
}

// The path is copied whole, with its last folder and no closing backslash, since a favourite is
// itself a folder.
TEST_F(FinderListWidgetItemTest, CopyThePathPutsItWithBackslashes)
{
    FinderListWidgetItem entry(Favorite("Shirts", "C:/Data/Shirts"), &finder, 0, &window);
    entry.OnPopUpCopyActionClicked();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("C:\\Data\\Shirts"));
}

TEST_F(FinderListWidgetItemTest, ARightClickHighlightsAndSuspendsTheFocusLossUntilTheMenuCloses)
{
    // Without the focus there would be nothing to lose to the menu, and the test would prove
    // nothing.
    second->setFocus();
    SendMouse(second, QEvent::MouseButtonPress, Qt::RightButton);
    SendMouse(second, QEvent::MouseButtonRelease, Qt::RightButton);
    // The menu is still open when the release returns, so it has to be shown without blocking.
    // With QMenu::exec() the test would hang in the release above.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, second->GetContextMenu());
    EXPECT_EQ(finder.CallsOf("HighlightFavorite"), QStringList{"HighlightFavorite(1)"});
    EXPECT_TRUE(second->IsHighlighted());
    EXPECT_FALSE(second->HasFocusLossHandling());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Delete", "Rename", "", "Copy the path"}));
    // The menu took the focus without ending the highlight.
    EXPECT_TRUE(finder.CallsOf("UnhighlightFavorite").isEmpty());

    menu->close();
    // Lets whatever the closing menu has queued run before the check.
    QApplication::processEvents();
    EXPECT_TRUE(second->HasFocusLossHandling());
}

// The browser is told only when the handling is on and the entry is highlighted. With the handling
// suspended the highlight stays; without a highlight there is nothing to report.
TEST_F(FinderListWidgetItemTest, LosingTheFocusUnhighlightsUnlessTheHandlingIsSuspended)
{
    const struct {
        bool handling;
        bool highlighted;
        int unhighlights;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handling << c.highlighted);
        // The count below is for one case, while the finder's list gathers over all of them.
        finder.calls.clear();
        first->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(first->hasFocus());
        if (c.highlighted)
            first->SetHighlightedLook();
        first->SetFocusLossHandling(c.handling);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(finder.CallsOf("UnhighlightFavorite").size(), c.unhighlights);
        // True just for the second case, where the entry was highlighted and the loss was
        // suspended.
        EXPECT_EQ(first->IsHighlighted(), c.highlighted && !c.handling);
        // The cases share this entry, so the look and the handling go back to their starting state
        // for the next one.
        first->ClearHighlightedLook();
        first->SetFocusLossHandling(true);
    }
}

// The answers are queued before the request because the question is asked and answered inside it.
// Answer 1 leaves the favourite alone and answer 0 deletes it. During a rename the request returns
// without asking, so the count of messages stays at 2 and no third answer is needed.
TEST_F(FinderListWidgetItemTest, DeletingAsksAndOnlyYesDeletesAndNeverWhileRenaming)
{
    Messages().QueueAnswer(1);
    first->DeleteRequest();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Do you want to delete favorites?"));
    EXPECT_EQ(Messages().Last().type, 3);
    EXPECT_TRUE(finder.CallsOf("DeleteFavoriteLater").isEmpty());
    // Must be on again after the question, or the next real loss of focus would leave the
    // highlight standing.
    EXPECT_TRUE(first->HasFocusLossHandling());

    Messages().QueueAnswer(0);
    second->OnPopUpDeleteActionClicked();
    EXPECT_EQ(finder.CallsOf("DeleteFavoriteLater"), QStringList{"DeleteFavoriteLater(1)"});

    first->OnPopUpRenameActionClicked();
    first->DeleteRequest();
    EXPECT_EQ(Messages().Count(), 2);
}

// With dropMoves set, the finder reports that the drop moved a favourite. The release must then
// stop there: it neither highlights the entry as a click would nor leaves it armed for a further
// drag.
TEST_F(FinderListWidgetItemTest, ADropThatMovesAFavoriteEndsTheRelease)
{
    finder.dropMoves = true;
    SendMouse(first, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(first, QEvent::MouseMove, Qt::LeftButton);
    // The finder is given screen coordinates, so the entry's centre is mapped before the
    // comparison.
    const QPoint centre = first->mapToGlobal(first->rect().center());
    EXPECT_EQ(finder.CallsOf("HoverFavoritesAt"),
              QStringList{QStringLiteral("HoverFavoritesAt(%1,%2)").arg(centre.x()).arg(centre.y())});
    SendMouse(first, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(finder.CallsOf("DropFavoriteAt").size(), 1);
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_FALSE(first->IsArmed());
}

// While the document's progress shows, clicks are refused; a drag still
// ends with its drop.
TEST_F(FinderListWidgetItemTest, WhileTheProgressShowsOnlyTheDropAndTheDragStartGoThrough)
{
    ShowingProgress progress;
    Library::GetInstance()->SetProgressManager(&progress);
    Click(first);
    Click(first, Qt::RightButton);
    SendMouse(first, QEvent::MouseButtonDblClick, Qt::LeftButton);
    SendMouse(first, QEvent::MouseButtonRelease, Qt::LeftButton);
    // Taken out before the local display goes out of scope, since the Library lives on and would
    // keep a pointer to a destroyed object.
    Library::GetInstance()->SetProgressManager(nullptr);

    // No menu came from the right click, no highlight from either click and no opened folder from
    // the double click.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_TRUE(finder.CallsOf("HighlightFavorite").isEmpty());
    EXPECT_TRUE(finder.CallsOf("SelectFavorite").isEmpty());
    // Three presses, counting the double click, and three releases were sent; two of each reach
    // the browser as the start and the end of a drag.
    EXPECT_EQ(finder.CallsOf("SetDraggedFavorite").size(), 2);
    EXPECT_EQ(finder.CallsOf("DropFavoriteAt").size(), 2);
}
