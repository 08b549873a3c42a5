#include <gtest/gtest.h>

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderWidgetItemInterface.h"
#include "AssetBrowser/KqFinderWidget.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Type;

namespace {

// Stands for the browser: records the slots the tool bar calls by name and
// the ends of the search field's edits.
class RecordingBrowser : public QWidget, public FinderWidgetItemInterface {
    Q_OBJECT
public:
    // False stands for an edit ended with Return, true for one ended by losing the focus.
    void OnEditFinished(bool focusLost) override { edits << focusLost; }

    QStringList calls;
    QStringList searchTexts;
    QList<bool> edits;

public Q_SLOTS:
    // These names and signatures must match what the tool bar connects to. As the slots are found
    // by name, a mismatch does not stop the build; the call just never arrives.
    void OnSearchClicked() { calls << QStringLiteral("search"); }
    void OnSearchCancelClicked() { calls << QStringLiteral("cancel"); }
    void OnRefreshClicked() { calls << QStringLiteral("refresh"); }
    void OnViewListClicked() { calls << QStringLiteral("list"); }
    void OnViewIconClicked() { calls << QStringLiteral("icon"); }
    void OnSearchLineEditKeyPressed(const QString& text) { searchTexts << text; }
};

class KqFinderWidgetTest : public ::testing::Test {
protected:
    // A tool bar built for the mode in the shown browser window.
    KqFinderWidget* Build(int viewMode)
    {
        // The browser becomes the parent and would delete the tool bar at its own end. The tests
        // delete it earlier, which also removes it from the parent's children.
        auto* toolBar = new KqFinderWidget(&browser);
        toolBar->BuildToolBar(viewMode);
        return toolBar;
    }

    RecordingBrowser browser;
};

// Which view buttons the mode must give, and the calls expected when all existing buttons are
// clicked in order.
struct ModeCase {
    int viewMode;
    bool listButton;
    bool iconButton;
    QStringList callsOfAllButtons;
};

} // namespace

// Each tool bar offers the other mode's button, and every button it has calls
// its slot of the browser.
TEST_F(KqFinderWidgetTest, TheViewModeButtonIsTheOtherModesAndEveryButtonCallsItsSlot)
{
    // An unknown mode such as 7 gets neither view button, so three calls are recorded instead of
    // four.
    const ModeCase cases[] = {
        {KqFinderWidget::ViewModeIcon, true, false, {"search", "cancel", "refresh", "list"}},
        {KqFinderWidget::ViewModeList, false, true, {"search", "cancel", "refresh", "icon"}},
        {7, false, false, {"search", "cancel", "refresh"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.viewMode);
        browser.calls.clear();
        KqFinderWidget* toolBar = Build(c.viewMode);
        EXPECT_EQ(toolBar->GetViewListButton() != nullptr, c.listButton);
        EXPECT_EQ(toolBar->GetViewIconButton() != nullptr, c.iconButton);
        EXPECT_EQ(toolBar->findChild<QToolButton*>(QStringLiteral("FinderButtonViewList")) != nullptr, c.listButton);
        EXPECT_EQ(toolBar->findChild<QToolButton*>(QStringLiteral("FinderButtonViewIcon")) != nullptr, c.iconButton);
        for (QToolButton* button :
             {toolBar->GetSearchButton(), toolBar->GetSearchCancelButton(), toolBar->GetRefreshButton(),
              toolBar->GetViewListButton(), toolBar->GetViewIconButton()}) {
            // One of the two view buttons is null in each known mode, and both are for mode 7.
            if (button != nullptr)
                button->click();
        }
        EXPECT_EQ(browser.calls, c.callsOfAllButtons);
        // Frees the buttons before the next case builds its own under the same parent.
        delete toolBar;
    }
}

TEST_F(KqFinderWidgetTest, AFreshToolBarHasTheFocusInItsEmptyFieldAndHidesStopSearch)
{
    KqFinderWidget* toolBar = Build(KqFinderWidget::ViewModeIcon);
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // before hasFocus is checked.
    ASSERT_TRUE(QuilvanixTest::ShowActive(browser));
    FinderLineEdit* field = toolBar->GetSearchLineEdit();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->objectName(), QStringLiteral("FavoriteNameLineEdit"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->size(), QSize(105, 19));
    EXPECT_TRUE(toolBar->GetSearchCancelButton()->isHidden());
    EXPECT_FALSE(toolBar->GetSearchButton()->isHidden());
    EXPECT_EQ(toolBar->height(), 25);
    EXPECT_EQ(toolBar->GetSearchButton()->toolTip(), QStringLiteral("Search"));
    EXPECT_EQ(toolBar->GetSearchCancelButton()->toolTip(), QStringLiteral("Stop Search"));
    EXPECT_EQ(toolBar->GetRefreshButton()->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(toolBar->GetViewListButton()->toolTip(), QStringLiteral("List View"));
    EXPECT_EQ(toolBar->GetRefreshButton()->size(), QSize(19, 19));
    EXPECT_EQ(toolBar->GetSearchButton()->size(), QSize(18, 18));
    EXPECT_TRUE(toolBar->GetRefreshButton()->autoRaise());
    delete toolBar;
}

// The icons are shipped resources: a missing file would leave the button
// blank.
TEST_F(KqFinderWidgetTest, EveryButtonShowsItsShippedIconInBothStates)
{
    for (int viewMode : {KqFinderWidget::ViewModeIcon, KqFinderWidget::ViewModeList}) {
        KqFinderWidget* toolBar = Build(viewMode);
        for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            const QIcon icon = button->icon();
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
                EXPECT_FALSE(icon.pixmap(QSize(18, 18), mode, QIcon::Off).isNull());
            // The pictures are compared as images because two pixmaps cannot be compared by
            // content. They must differ, or the button would not react to the mouse.
            const QImage normal = icon.pixmap(QSize(18, 18), QIcon::Normal).toImage();
            const QImage over = icon.pixmap(QSize(18, 18), QIcon::Active).toImage();
            EXPECT_NE(normal, over);
        }
        delete toolBar;
    }
}

TEST_F(KqFinderWidgetTest, TheSearchFieldReportsItsTextAndItsEditsToTheBrowser)
{
    KqFinderWidget* toolBar = Build(KqFinderWidget::ViewModeList);
    FinderLineEdit* field = toolBar->GetSearchLineEdit();
    Type(field, QStringLiteral("ab"));
    // Each typed character reports the whole text so far, not just the new letter.
    EXPECT_EQ(browser.searchTexts, (QStringList{"a", "ab"}));
    EXPECT_EQ(toolBar->GetSearchText(), QStringLiteral("ab"));
    QuilvanixTest::Key(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(browser.edits, QList<bool>{false});

    toolBar->SetSearchText(QStringLiteral("coat"));
    EXPECT_EQ(field->text(), QStringLiteral("coat"));
    // Text set from code is reported like typed text, so the browser must expect a call back while
    // it sets the field.
    EXPECT_EQ(browser.searchTexts.last(), QStringLiteral("coat"));
    delete toolBar;
}

TEST_F(KqFinderWidgetTest, WithoutABuiltFieldTheSearchTextIsNullAndSettingItDoesNothing)
{
    // On the stack and declared after the fixture's browser, so it goes first and leaves its
    // parent before that parent could delete it.
    KqFinderWidget toolBar(&browser);
    // A null text means that there is no field, while a built field that is empty gives text that
    // is empty.
    EXPECT_TRUE(toolBar.GetSearchText().isNull());
    toolBar.SetSearchText(QStringLiteral("coat"));
    EXPECT_TRUE(toolBar.GetSearchText().isNull());
    EXPECT_EQ(toolBar.GetSearchLineEdit(), nullptr);
    EXPECT_TRUE(browser.searchTexts.isEmpty());
}

// The browser replaces its tool bar on every folder change: the old one goes
// with all its buttons and tells the browser nothing more.
TEST_F(KqFinderWidgetTest, ADeletedToolBarLeavesNoChildrenOrConnectionsBehind)
{
    KqFinderWidget* toolBar = Build(KqFinderWidget::ViewModeIcon);
    ASSERT_TRUE(QuilvanixTest::ShowActive(browser));
    // A QPointer turns null when its object is deleted, which allows asking afterwards whether the
    // field and the button went too.
    QPointer<FinderLineEdit> field = toolBar->GetSearchLineEdit();
    QPointer<QToolButton> refresh = toolBar->GetRefreshButton();
    delete toolBar;
    EXPECT_TRUE(field.isNull());
    EXPECT_TRUE(refresh.isNull());
    EXPECT_TRUE(browser.findChildren<QToolButton*>().isEmpty());
    // The field had the focus when it was deleted. Losing it that way must not be reported as the
    // end of an edit.
    EXPECT_TRUE(browser.edits.isEmpty());
    EXPECT_TRUE(browser.searchTexts.isEmpty());
    // Runs whatever events are still queued, so that a late call involving the deleted tool bar
    // would happen inside this test.
    QApplication::processEvents();
}

#include "KqFinderWidgetWidgetTest.moc"
