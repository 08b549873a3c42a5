/*
 * Checks the tool bar's visibility per play mode, its end pieces, the order of its items and its
 * right-click menu, and then the buttons that it makes for actions. ToolBarMenuProvider supplies
 * the toggle actions that the menu shows and counts how often their check marks are refreshed.
 * Several results depend on surroundings that a test has to set up first: the play mode, a main
 * frame, the object name of the parent window or an active window. The last test gathers the style
 * sheets and loads each image that they name.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QuilvanixInterface.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::PopupTexts;
using QuilvanixTest::ShowOnScreen;

namespace {

// The main window's side of the tool-bar menu: hands out toggle actions per
// window and counts the refreshes of their check marks.
class ToolBarMenuProvider : public QuilvanixInterface {
public:
    // The interface is wide, and the tool bar menu needs only the two action lists and the sync
    // call; the other overrides do nothing.
    void OpenFileFromPath(const QString&, bool, bool) override {}
    void OpenFileOfKind(unsigned int, const QString&, bool) override {}
    void SetPatternEditorValue(const QString&, int) override {}
    void InsertPrintTexture(const QString&, int) override {}
    void ChangeModeByName(const QString&, int) override {}
    // Replaces the caller's list instead of adding to it.
    void Get2DToolBarMenuActions(QList<QAction*>& actions) override { actions = actions2D; }
    void Get3DToolBarMenuActions(QList<QAction*>& actions) override { actions = actions3D; }
    void SetExternalFlag(bool) override {}
    void RefreshViewPanels(int, int) override {}
    void SyncToolBarActions() override { ++syncs; }

    QList<QAction*> actions2D;
    QList<QAction*> actions3D;
    int syncs = 0;
};

// Asks for each mode from 0 to 8 and lists those in which the bar is to be shown, so that one
// comparison covers both the modes that are on and those that are off.
QList<int> WantedModes(const KqToolBar& bar)
{
    QList<int> wanted;
    for (int mode = 0; mode <= 8; ++mode) {
        if (bar.IsVisibleInMode(mode))
            wanted << mode;
    }
    return wanted;
}

// The texts of the popup menu that the call opens, which is then closed.
} // namespace

TEST(KqToolBar, DefaultVisibilityFollowsModesAndName)
{
    // The modes go to the constructor and wanted is what remains visible. The measure and size
    // bars belong to modes but start hidden in all of them, which depends on the object name.
    struct Case {
        const char* name;
        QList<int> modes;
        QList<int> wanted;
    };
    const Case cases[] = {
        {"Simulation ToolBar", {0, 1, 6}, {0, 1, 6}},
        {"UV ToolBar", {8}, {8}},
        {"Measure ToolBar", {0, 1}, {}},
        {"ChangeSize ToolBar", {1, 6}, {}},
        // A mode outside 0 to 8 has no entry.
        {"Other ToolBar", {9}, {}},
    };
    for (const Case& c : cases) {
        // As the main window does: the title is not the name, which comes
        // after construction.
        KqToolBar bar(QStringLiteral("Some Toolbar"), nullptr, nullptr, c.modes);
        bar.setObjectName(QLatin1String(c.name));
        EXPECT_EQ(WantedModes(bar), c.wanted) << c.name;
        // The map has an entry for each mode, as text, whether or not the bar belongs to it.
        EXPECT_EQ(bar.GetVisibilityMap().keys(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"})) << c.name;
        // The UV bar has {8} in both lists, so it is shown by default; the measure bar has {0, 1}
        // against an empty list, so it is not. The bar for mode 9 has an empty list too but still
        // counts as shown by default, hence the extra condition.
        EXPECT_EQ(bar.IsShownByDefault(), c.wanted == c.modes || c.modes == QList<int>{9}) << c.name;
    }
    KqToolBar parentOnly;
    EXPECT_TRUE(parentOnly.GetModes().isEmpty());
    EXPECT_EQ(WantedModes(parentOnly), QList<int>{});
    // A mode without an entry gives false.
    EXPECT_FALSE(parentOnly.IsVisibleInMode(42));
}

TEST(KqToolBar, UserChoiceIsKeptPerModeAndResetToTheDefault)
{
    // A user's choice is recorded under the current play mode, so that mode is set before anything
    // is hidden.
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    QMainWindow window;
    auto* bar = new KqToolBar(QStringLiteral("Simulation Toolbar"), &window, nullptr, {0, 1, 6});
    bar->setObjectName(QStringLiteral("Simulation ToolBar"));
    window.addToolBar(bar);
    // The window is shown first, so that hide() below is a real change of visibility for the bar
    // to report.
    window.show();
    ConnectVisibilitySignal(bar);
    ConnectVisibilitySignal(bar); // connected once only

    bar->hide();
    // Only the current mode, 1, is switched off. Modes 0 and 6 keep their default although the bar
    // is now hidden on screen.
    EXPECT_FALSE(bar->IsVisibleInMode(1));
    EXPECT_TRUE(bar->IsVisibleInMode(0));
    EXPECT_TRUE(bar->IsVisibleInMode(6));

    // While the main window changes visibility itself, nothing is recorded.
    DisconnectVisibilitySignal(bar);
    bar->show();
    EXPECT_FALSE(bar->IsVisibleInMode(1));

    // Sets a mode outside the bar's own list. The reset of 2 then removes it and the reset of 1
    // undoes the hiding, which gives {0, 1, 6} again.
    bar->SetVisibleInMode(2, true);
    EXPECT_TRUE(bar->IsVisibleInMode(2));
    bar->ResetVisibleInMode(2);
    bar->ResetVisibleInMode(1);
    EXPECT_EQ(WantedModes(*bar), (QList<int>{0, 1, 6}));
}

TEST(KqToolBar, VerticalHidesEndPiecesAndTakesTheVerticalStyle)
{
    KqToolBar bar;
    ASSERT_NE(bar.GetLeftEndButton(), nullptr);
    EXPECT_EQ(bar.GetLeftEndButton()->objectName(), QStringLiteral("dummyLeftButton"));
    EXPECT_EQ(bar.GetRightEndButton()->objectName(), QStringLiteral("dummyRightButton"));
    EXPECT_FALSE(bar.GetLeftEndButton()->isEnabled());
    EXPECT_FALSE(bar.isFloatable());
    EXPECT_TRUE(bar.styleSheet().startsWith(QStringLiteral("QToolBar {background-color: #252526;")));
    EXPECT_TRUE(bar.styleSheet().contains(QStringLiteral("spacing: 5px;")));

    // Changing the orientation is enough: the bar swaps its style sheet and hides the end pieces
    // by itself, and turning back restores both.
    bar.setOrientation(Qt::Vertical);
    EXPECT_FALSE(bar.GetLeftEndAction()->isVisible());
    EXPECT_FALSE(bar.GetRightEndAction()->isVisible());
    EXPECT_EQ(
        bar.styleSheet(),
        QStringLiteral("QToolBar {background: #252526; spacing: 5px;} QToolBar::handle {image: "
                       "url(:Quilvanix/Resources/ToolBar/Toolbar_Handle_Vertical.svg); image-position: bottom;}"));

    bar.setOrientation(Qt::Horizontal);
    EXPECT_TRUE(bar.GetLeftEndAction()->isVisible());
    EXPECT_TRUE(bar.GetRightEndAction()->isVisible());
    EXPECT_TRUE(bar.styleSheet().contains(QStringLiteral("border-top: 1px solid #313133")));

    // The end pieces can also be hidden on request while the bar is horizontal.
    bar.SetEndPiecesVisible(false);
    EXPECT_FALSE(bar.GetLeftEndAction()->isVisible());
    EXPECT_FALSE(bar.GetRightEndAction()->isVisible());
}

TEST(KqToolBar, ItemsGoBeforeTheRightEndPieceInCallOrder)
{
    KqToolBar bar;
    QAction first(QStringLiteral("First"));
    first.setObjectName(QStringLiteral("actionFirst"));
    QAction second(QStringLiteral("Second"));
    second.setObjectName(QStringLiteral("actionSecond"));
    bar.AddActionButton(&first);
    QAction* separator = bar.InsertSeparator();
    bar.AddActionButton(&second);
    // Inserting a widget makes the bar its parent. This one lives on the stack and is declared
    // after the bar, so it is destroyed first and the bar never deletes it.
    QLineEdit field;
    QAction* fieldAction = bar.InsertWidget(&field);

    const QList<QAction*> actions = bar.actions();
    // Six items: the left end piece, the first button, the separator, the second button, the field
    // and the right end piece.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions.first(), bar.GetLeftEndAction());
    EXPECT_EQ(actions.last(), bar.GetRightEndAction());
    EXPECT_EQ(actions[2], separator);
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(bar.GetSeparatorAction(), separator);
    EXPECT_EQ(actions[4], fieldAction);

    // The bar does not hold the given action itself. It holds an action for a button widget, and
    // that button has the given action as its default and takes over its object name.
    auto* firstButton = qobject_cast<KqToolButton*>(bar.widgetForAction(actions[1]));
    auto* secondButton = qobject_cast<KqToolButton*>(bar.widgetForAction(actions[3]));
    ASSERT_NE(firstButton, nullptr);
    ASSERT_NE(secondButton, nullptr);
    EXPECT_EQ(firstButton->defaultAction(), &first);
    EXPECT_EQ(firstButton->objectName(), QStringLiteral("actionFirst"));
    EXPECT_EQ(secondButton->defaultAction(), &second);

    // An item appended past the end piece by other code: the next button
    // puts the end piece last again.
    bar.addAction(QStringLiteral("Appended"));
    QAction third(QStringLiteral("Third"));
    bar.AddActionButton(&third);
    // The appended item stood behind the end piece until the third button was added. Moving the
    // piece must not lose its button, so its parent is checked as well.
    EXPECT_EQ(bar.actions().last(), bar.GetRightEndAction());
    EXPECT_EQ(bar.GetRightEndButton()->parentWidget(), &bar);
}

TEST(KqToolBar, RightClickShowsTheTogglesOfItsWindowOnly)
{
    // The menu stays empty unless a main frame exists, so this object has to live for the whole
    // test, although nothing calls it directly.
    RecordingMainFrame frame;
    ToolBarMenuProvider provider;
    QAction toggle3D(QStringLiteral("Simulation Toolbar"));
    QAction toggle2D(QStringLiteral("Pattern Toolbar"));
    provider.actions3D = {&toggle3D};
    provider.actions2D = {&toggle2D};

    struct Case {
        const char* host;
        QStringList texts;
    };
    const Case cases[] = {
        {"dummyWin1", {"Simulation Toolbar"}},
        {"dummyWin2", {"Pattern Toolbar"}},
        {"DummyDockingWindow", {}},
    };
    for (const Case& c : cases) {
        QMainWindow host;
        // The object name of the parent window chooses the list: dummyWin1 gets the 3D actions,
        // dummyWin2 the 2D actions and another window none.
        host.setObjectName(QLatin1String(c.host));
        KqToolBar bar(QStringLiteral("Toolbar"), &host, &provider, {1});
        QMenu menu;
        // Filling a menu directly tests the choice of actions without opening a popup.
        bar.FillToolBarMenu(menu);
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text();
        EXPECT_EQ(texts, c.texts) << c.host;
    }

    // Through the mouse: a left release opens nothing and refreshes nothing;
    // a right release refreshes the check marks and runs the menu.
    QMainWindow host;
    host.setObjectName(QStringLiteral("dummyWin1"));
    auto* bar = new KqToolBar(QStringLiteral("Toolbar"), &host, &provider, {1});
    host.addToolBar(bar);
    host.show();
    EXPECT_EQ(PopupTexts([bar] { QuilvanixTest::SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton); }),
              QStringList{"<no menu>"});
    EXPECT_EQ(provider.syncs, 0);
    EXPECT_EQ(PopupTexts([bar] { QuilvanixTest::SendMouse(bar, QEvent::MouseButtonRelease, Qt::RightButton); }),
              QStringList{"Simulation Toolbar"});
    EXPECT_EQ(provider.syncs, 1);
    // The toolkit's own tool-bar menu of the window never opens.
    EXPECT_EQ(PopupTexts([bar] {
                  // The toolkit delivers a context menu request as an event separate from the
                  // mouse release, so it is sent on its own here.
                  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
                  QApplication::sendEvent(bar, &event);
              }),
              QStringList{"<no menu>"});
}

// Repeats the dummyWin1 setup of the test before but creates no main frame. The provider and its
// action are there, and the menu is still empty.
TEST(KqToolBar, NoMainWindowGivesAnEmptyMenu)
{
    ToolBarMenuProvider provider;
    QAction toggle3D(QStringLiteral("Simulation Toolbar"));
    provider.actions3D = {&toggle3D};
    QMainWindow host;
    host.setObjectName(QStringLiteral("dummyWin1"));
    KqToolBar bar(QStringLiteral("Toolbar"), &host, &provider, {1});
    QMenu menu;
    bar.FillToolBarMenu(menu);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(KqToolButton, IsAFixedThemeSizedButtonWithTheToolBarArtwork)
{
    KqToolButton button;
    EXPECT_EQ(button.objectName(), QStringLiteral("KqToolButton"));
    EXPECT_EQ(button.size(), QSize(32, 28));
    // Equal minimum and maximum sizes keep a layout from stretching or shrinking the button.
    EXPECT_EQ(button.minimumSize(), button.maximumSize());
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(button.GetScalingBaseSize(), QSize(32, 28));
    const QString sheet = button.styleSheet();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("QToolButton {border-image: url(:Quilvanix/Resources/ToolBar/"
                                                "Toolbar_MouseAction_None.svg) 1;")));
    // The extra padding applies only in popup mode 1, where the button has a separate menu part.
    EXPECT_TRUE(sheet.contains(QStringLiteral("1;}QToolButton[popupMode=\"1\"] {padding-right: 7px;")));
    EXPECT_TRUE(sheet.endsWith(QStringLiteral("QToolButton::menu-arrow {background: transparent;}")));
}

TEST(KqToolButton, ToolTipsTakeTheThemesBaseFontSize)
{
    // The tooltip font is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const QFont before = QToolTip::font();
    ColorAndStyleSheet::GetInstance()->SetBaseFontSize(17);
    KqToolButton button;
    button.setToolTip(QStringLiteral("Simulation"));
    // The font is read after the tooltip event, so the event is sent directly instead of waiting
    // for the pointer to rest on the button.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &tip);
    EXPECT_EQ(QToolTip::font().pixelSize(), 17);
    QToolTip::hideText();
    QToolTip::setFont(before);
}

TEST(KqToolButton, FiredActionGivesTheFocusToTheCentralWidget)
{
    QMainWindow window;
    auto* view = new QLineEdit(&window);
    window.setCentralWidget(view);
    auto* bar = new KqToolBar(QStringLiteral("Toolbar"), &window, nullptr, {1});
    window.addToolBar(bar);
    QAction action(QStringLiteral("Tool"));
    bar->AddActionButton(&action);
    // This field takes the focus first. Without it, the check after the click could not show that
    // the focus moved.
    auto* other = new QLineEdit(bar);
    bar->InsertWidget(other);
    // Keyboard focus is only given inside an active window, so the test stops here if the window
    // cannot be activated.
    ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());

    auto* button = bar->findChild<KqToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(view->hasFocus());

    // A button outside a main window's tool bar leaves the focus alone.
    QWidget plain;
    auto* loose = new KqToolButton(&plain);
    QAction looseAction(QStringLiteral("Loose"));
    SetDefaultActionWithName(loose, &looseAction);
    // The focus goes back to the field first, since the click before moved it to the central
    // widget.
    other->setFocus();
    loose->click();
    EXPECT_TRUE(other->hasFocus());
}

TEST(KqToolBar, EveryImageTheStylesNameIsShipped)
{
    KqToolBar bar;
    // The horizontal sheet is read now, because turning the bar below replaces it with the
    // vertical one.
    QString sheets = bar.styleSheet() + bar.GetLeftEndButton()->styleSheet() + bar.GetRightEndButton()->styleSheet() +
                     KqToolButton::BuildStyleSheet();
    bar.setOrientation(Qt::Vertical);
    sheets += bar.styleSheet();
    // Captures what stands between the brackets, so url(:a/b.svg) gives :a/b.svg, which can be
    // loaded as a resource path.
    const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int count = 0;
    for (auto match = url.globalMatch(sheets); match.hasNext(); ++count) {
        const QString path = match.next().captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    // Counts each mention, repeated images included. It also fails when the pattern finds nothing,
    // a case in which the loop would pass without checking an image. A style that gains or loses
    // an image needs this number changed.
    EXPECT_EQ(count, 13);
}
