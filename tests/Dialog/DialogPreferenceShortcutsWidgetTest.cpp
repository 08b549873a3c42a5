// The shortcut page of the user settings: the tree of the window's menus,
// keys captured on it, the store and the window's actions kept in step.
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTreeWidget>

#include "Dialog/DialogPreference.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

const QString kAlreadyExists = QStringLiteral("This Shortcut already exists.");

QTreeWidgetItem* FindRow(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->data(0, Qt::UserRole).toString() == name)
            return child;
        if (QTreeWidgetItem* found = FindRow(child, name))
            return found;
    }
    return nullptr;
}

QStringList ChildNames(const QTreeWidgetItem* row)
{
    QStringList names;
    for (int i = 0; i < row->childCount(); ++i)
        names << row->child(i)->data(0, Qt::UserRole).toString();
    return names;
}

QVariant Stored(const QString& key)
{
    return QSettings().value(QStringLiteral("preference/") + key);
}

// The window with a menu of the test's own, so that the keys used here
// are free, and the page built over it.
class ShortcutPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QMenu* menu = window.myMenuBar->addMenu(QStringLiteral("Test"));
        menu->setObjectName(QStringLiteral("menu_Test"));
        one = AddAction(menu, QStringLiteral("action_TestOne"), QStringLiteral("&One"), QString());
        two = AddAction(menu, QStringLiteral("action_TestTwo"), QStringLiteral("Two"), QStringLiteral("Ctrl+Alt+F8"));
        AddAction(menu, QString(), QStringLiteral("Nameless"), QString());
        QMenu* sub = menu->addMenu(QStringLiteral("Sub"));
        sub->setObjectName(QStringLiteral("menu_TestSub"));
        sub->setEnabled(false);
        subAction = AddAction(sub, QStringLiteral("action_TestSubOne"), QStringLiteral("Sub one"),
                              QStringLiteral("Ctrl+Alt+F7"));

        QMenu* untitled = window.myMenuBar->addMenu(QString());
        untitled->setObjectName(QStringLiteral("menu_TestUntitled"));
        AddAction(untitled, QStringLiteral("action_TestUntitled"), QStringLiteral("Untitled"), QString());
        QMenu* disabled = window.myMenuBar->addMenu(QStringLiteral("Disabled test"));
        disabled->setObjectName(QStringLiteral("menu_TestDisabled"));
        disabled->setEnabled(false);
        AddAction(disabled, QStringLiteral("action_TestDisabled"), QStringLiteral("Disabled"), QString());

        // As the start-up records the built-in keys.
        QSettings().setValue(QStringLiteral("preference/defalut_ShortcutKey/action_TestTwo"),
                             QStringLiteral("Ctrl+Alt+F8"));
    }

    void Open()
    {
        dialog = std::make_unique<DialogPreference>(ProgramDialogContext(), &window);
        tree = dialog->findChild<QTreeWidget*>(QStringLiteral("Shortcut"));
        ASSERT_NE(tree, nullptr);
        testRow = FindTopRow(QStringLiteral("menu_Test"));
        ASSERT_NE(testRow, nullptr);
        oneRow = FindRow(testRow, QStringLiteral("action_TestOne"));
        twoRow = FindRow(testRow, QStringLiteral("action_TestTwo"));
        ASSERT_NE(oneRow, nullptr);
        ASSERT_NE(twoRow, nullptr);
    }

    QTreeWidgetItem* FindTopRow(const QString& name) const
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == name)
                return tree->topLevelItem(i);
        return nullptr;
    }

    // A key pressed with the row current, as the user types it.
    void Press(QTreeWidgetItem* row, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        tree->setCurrentItem(row);
        QuilvanixTest::Key(tree, key, modifiers);
    }

    static QAction* AddAction(QMenu* menu, const QString& name, const QString& text, const QString& shortcut)
    {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
        return action;
    }

    static QString ShortcutOf(const QAction* action) { return action->shortcut().toString(QKeySequence::PortableText); }

    Quilvanix window;
    QAction* one = nullptr;
    QAction* two = nullptr;
    QAction* subAction = nullptr;
    std::unique_ptr<DialogPreference> dialog;
    QTreeWidget* tree = nullptr;
    QTreeWidgetItem* testRow = nullptr;
    QTreeWidgetItem* oneRow = nullptr;
    QTreeWidgetItem* twoRow = nullptr;
};

} // namespace

// Enabled, titled menus give rows; named actions come before the sub-menus;
// a disabled sub-menu's rows are listed without their shortcuts.
TEST_F(ShortcutPage, ListsTheMenusAndShowsTheStoredShortcuts)
{
    QSettings().setValue(QStringLiteral("preference/menu_Test/shortcuts/action_TestOne"), QStringLiteral("Ctrl+F12"));
    Open();

    EXPECT_EQ(FindTopRow(QStringLiteral("menu_TestUntitled")), nullptr);
    EXPECT_EQ(FindTopRow(QStringLiteral("menu_TestDisabled")), nullptr);
    EXPECT_EQ(testRow->text(0), QStringLiteral("Test"));
    EXPECT_EQ(ChildNames(testRow), (QStringList{QStringLiteral("action_TestOne"), QStringLiteral("action_TestTwo"),
                                                QStringLiteral("menu_TestSub")}));
    EXPECT_EQ(oneRow->text(0), QStringLiteral("&One"));
    EXPECT_EQ(oneRow->type(), QTreeWidgetItem::UserType);

    // Stored texts are shown; a missing one is stored from the action.
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Ctrl+F12"));
    EXPECT_EQ(twoRow->text(1), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")).toString(), QStringLiteral("Ctrl+Alt+F8"));
    QTreeWidgetItem* subRow = FindRow(testRow, QStringLiteral("action_TestSubOne"));
    ASSERT_NE(subRow, nullptr);
    EXPECT_TRUE(subRow->text(1).isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("preference/menu_Test/menu_TestSub/shortcuts/action_TestSubOne")));
    // Showing the stored texts applies nothing.
    EXPECT_TRUE(ShortcutOf(one).isEmpty());

    auto* pinKeys = dialog->findChild<QTreeWidget*>(QStringLiteral("FunctionShortcut"));
    ASSERT_NE(pinKeys, nullptr);
    ASSERT_EQ(pinKeys->topLevelItemCount(), 2);
    EXPECT_EQ(pinKeys->topLevelItem(0)->text(0), QStringLiteral("Create Pin"));
    EXPECT_EQ(pinKeys->topLevelItem(1)->text(0), QStringLiteral("Create Pin  (Use QWE Gizmo)"));
    EXPECT_EQ(pinKeys->topLevelItem(1)->text(1), QStringLiteral("P"));
    EXPECT_FALSE(pinKeys->isEnabled());
}

TEST_F(ShortcutPage, WarnsAtOpeningWhenARowShowsAPinKey)
{
    QSettings().setValue(QStringLiteral("preference/menu_Test/shortcuts/action_TestOne"), QStringLiteral("p"));
    Open();
    EXPECT_TRUE(Messages().Texts().contains(QStringLiteral(
        "The Create Pin (Use QWE Gizmo) shortcut key entered is currently in use and cannot be saved.")));
    EXPECT_EQ(oneRow->text(1), QStringLiteral("p"));
}

// A modifier alone waits; the key then is stored under the menu path and
// applied at once, any key, the arrows included.
TEST_F(ShortcutPage, CapturedKeyIsStoredAndApplied)
{
    Open();
    Messages().Reset();
    Press(oneRow, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(oneRow->text(1).isEmpty());

    Press(oneRow, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Ctrl+Alt+F9"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestOne")).toString(), QStringLiteral("Ctrl+Alt+F9"));
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Ctrl+Alt+F9"));
    EXPECT_EQ(one->toolTip(), QStringLiteral("One ( Ctrl+Alt+F9 )"));

    Press(oneRow, Qt::Key_Down);
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Down"));
    EXPECT_EQ(one->toolTip(), QStringLiteral("One ( Down )"));

    // Menu rows take no key, nested ones neither.
    Press(testRow, Qt::Key_F10, Qt::ControlModifier);
    Press(FindRow(testRow, QStringLiteral("menu_TestSub")), Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Down"));
    EXPECT_FALSE(QSettings().contains(QStringLiteral("preference/menu_Test/shortcuts/menu_TestSub")));
    EXPECT_EQ(Messages().Count(), 0);

    // A sub-menu's action is stored with the sub-menu's group between.
    QTreeWidgetItem* subRow = FindRow(testRow, QStringLiteral("action_TestSubOne"));
    Press(subRow, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/menu_TestSub/shortcuts/action_TestSubOne")).toString(),
              QStringLiteral("Ctrl+Shift+F11"));
    EXPECT_EQ(ShortcutOf(subAction), QStringLiteral("Ctrl+Shift+F11"));
}

// Return and Enter clear the row; the reserved keys change nothing.
TEST_F(ShortcutPage, RefusesReturnEnterAndTheReservedKeys)
{
    Open();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Press(twoRow, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
        Messages().Reset();
        Press(twoRow, key);
        EXPECT_TRUE(twoRow->text(1).isEmpty()) << key;
        EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")), QVariant(QString())) << key;
        EXPECT_TRUE(ShortcutOf(two).isEmpty()) << key;
        EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This key cannot be used as a Shortcut.")}) << key;
    }

    Press(oneRow, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    for (Qt::Key key : {Qt::Key_W, Qt::Key_P, Qt::Key_Plus, Qt::Key_Minus}) {
        Messages().Reset();
        Press(oneRow, key);
        EXPECT_EQ(oneRow->text(1), QStringLiteral("Ctrl+Alt+F9")) << key;
        EXPECT_EQ(ShortcutOf(one), QStringLiteral("Ctrl+Alt+F9")) << key;
        EXPECT_EQ(Messages().Texts(), QStringList{kAlreadyExists}) << key;
    }
}

// A key another row shows is taken only when the user agrees; that row is
// then cleared in the store and on its action.
TEST_F(ShortcutPage, AKeyInUseIsTakenOnlyWithTheUsersYes)
{
    Open();
    Messages().Reset();
    Messages().QueueAnswer(1);
    Press(oneRow, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().type, 3);
    EXPECT_TRUE(oneRow->text(1).isEmpty());
    EXPECT_EQ(twoRow->text(1), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(ShortcutOf(two), QStringLiteral("Ctrl+Alt+F8"));

    Press(oneRow, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_TRUE(twoRow->text(1).isEmpty());
    EXPECT_TRUE(ShortcutOf(two).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")), QVariant(QString()));
}

// Under the divided gizmo Q, W and E belong to the gizmo: Q is shown and
// stored but reaches no action.
TEST_F(ShortcutPage, DividedGizmoKeepsQOffTheAction)
{
    QSettings().setValue(QStringLiteral("preference/Etc/GizmoType"), QStringLiteral("Divided"));
    Open();
    Press(oneRow, Qt::Key_Q);
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Q"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestOne")).toString(), QStringLiteral("Q"));
    EXPECT_TRUE(ShortcutOf(one).isEmpty());
    Press(oneRow, Qt::Key_W);
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Q"));

    // The option's own pass takes the single keys off every action.
    two->setShortcut(QKeySequence(Qt::Key_E));
    dialog->SetGizmoKey();
    EXPECT_TRUE(ShortcutOf(two).isEmpty());
}

// The buttons follow clicked action rows only; Delete and Reset work on
// the row that shows them, whichever row is selected.
TEST_F(ShortcutPage, RowButtonsDeleteAndReset)
{
    Open();
    dialog->OnButtonStateChanged(twoRow, 0);
    auto* reset = qobject_cast<QPushButton*>(tree->itemWidget(twoRow, 2));
    auto* remove = qobject_cast<QPushButton*>(tree->itemWidget(twoRow, 3));
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("Reset"));
    EXPECT_EQ(remove->text(), QStringLiteral("Delete"));
    dialog->OnButtonStateChanged(testRow, 0);
    EXPECT_EQ(tree->itemWidget(twoRow, 3), remove);

    tree->setCurrentItem(oneRow);
    remove->click();
    EXPECT_TRUE(twoRow->text(1).isEmpty());
    EXPECT_TRUE(ShortcutOf(two).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")), QVariant(QString()));

    reset->click();
    EXPECT_EQ(twoRow->text(1), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(ShortcutOf(two), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")).toString(), QStringLiteral("Ctrl+Alt+F8"));
    // A reset to the text the row already shows still leaves the key on.
    reset->click();
    EXPECT_EQ(ShortcutOf(two), QStringLiteral("Ctrl+Alt+F8"));

    // A row without a built-in key is cleared.
    Press(oneRow, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    dialog->OnButtonStateChanged(oneRow, 0);
    EXPECT_EQ(tree->itemWidget(twoRow, 2), nullptr);
    dialog->OnResetShortcutItem();
    EXPECT_TRUE(oneRow->text(1).isEmpty());
    EXPECT_TRUE(ShortcutOf(one).isEmpty());
}

// A refused built-in key leaves the row, the store and the action as they
// were: the action is not left without its shortcut.
TEST_F(ShortcutPage, RefusedDefaultOnResetKeepsTheActionsShortcut)
{
    Open();
    Press(oneRow, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    QSettings().setValue(QStringLiteral("preference/defalut_ShortcutKey/action_TestOne"), QStringLiteral("P"));
    dialog->OnButtonStateChanged(oneRow, 0);
    Messages().Reset();
    dialog->OnResetShortcutItem();
    EXPECT_EQ(Messages().Texts(), QStringList{kAlreadyExists});
    EXPECT_EQ(oneRow->text(1), QStringLiteral("Ctrl+Alt+F9"));
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Ctrl+Alt+F9"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestOne")).toString(), QStringLiteral("Ctrl+Alt+F9"));
}

// At start the stored texts are in force, an empty one included; an action
// without one has its current key stored.
TEST_F(ShortcutPage, StartUpAppliesTheStoredShortcuts)
{
    QSettings settings;
    settings.setValue(QStringLiteral("preference/menu_Test/shortcuts/action_TestOne"), QStringLiteral("Ctrl+Alt+F6"));
    settings.setValue(QStringLiteral("preference/menu_Test/shortcuts/action_TestTwo"), QString());
    window.ApplyStoredShortcuts();
    EXPECT_EQ(ShortcutOf(one), QStringLiteral("Ctrl+Alt+F6"));
    EXPECT_TRUE(ShortcutOf(two).isEmpty());
    // The disabled sub-menu is not visited.
    EXPECT_EQ(ShortcutOf(subAction), QStringLiteral("Ctrl+Alt+F7"));
    EXPECT_FALSE(settings.contains(QStringLiteral("preference/menu_Test/menu_TestSub/shortcuts/action_TestSubOne")));
    // The window's own menus are stored as they stand.
    ASSERT_NE(window.actionPreference, nullptr);
    EXPECT_TRUE(settings.contains(QStringLiteral("preference/menu_Setting/shortcuts/actionPreference")));
}

// A view-control preset gives the simulation stop its key without a
// question; another holder of the key loses it, in the store as well.
TEST_F(ShortcutPage, APresetChoiceGivesTheSimulationStopItsKey)
{
    Open();
    QTreeWidgetItem* stopRow = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && stopRow == nullptr; ++i)
        stopRow = FindRow(tree->topLevelItem(i), QStringLiteral("action_SimStop"));
    ASSERT_NE(stopRow, nullptr);
    auto* presets = dialog->findChild<QComboBox*>(QStringLiteral("AVPresetComboBox"));
    ASSERT_NE(presets, nullptr);

    Press(oneRow, Qt::Key_QuoteLeft);
    ASSERT_EQ(oneRow->text(1), QStringLiteral("`"));
    Messages().Reset();
    presets->setCurrentIndex(4);
    EXPECT_EQ(stopRow->text(1), QStringLiteral("`"));
    EXPECT_EQ(ShortcutOf(window.action_SimStop), QStringLiteral("`"));
    EXPECT_TRUE(oneRow->text(1).isEmpty());
    EXPECT_TRUE(ShortcutOf(one).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestOne")), QVariant(QString()));

    presets->setCurrentIndex(2);
    EXPECT_EQ(stopRow->text(1), QStringLiteral("Space"));
    EXPECT_EQ(ShortcutOf(window.action_SimStop), QStringLiteral("Space"));
    EXPECT_EQ(Messages().Count(), 0);
}

// "Reset user settings?" answered Yes on the shortcut page gives every
// action its built-in key and the store follows the rows that changed.
TEST_F(ShortcutPage, ResettingThePageRestoresTheBuiltInShortcuts)
{
    Open();
    Press(oneRow, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    Press(twoRow, Qt::Key_F10, Qt::ControlModifier | Qt::AltModifier);
    auto* pages = dialog->findChild<QStackedWidget*>(QStringLiteral("PreferenceStackedWidget"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(0);

    Messages().Reset();
    Messages().QueueAnswer(1);
    dialog->OnResetCurrentTab();
    EXPECT_EQ(ShortcutOf(two), QStringLiteral("Ctrl+Alt+F10"));

    dialog->OnResetCurrentTab();
    EXPECT_EQ(twoRow->text(1), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(ShortcutOf(two), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestTwo")).toString(), QStringLiteral("Ctrl+Alt+F8"));
    EXPECT_TRUE(oneRow->text(1).isEmpty());
    EXPECT_TRUE(ShortcutOf(one).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("menu_Test/shortcuts/action_TestOne")), QVariant(QString()));
    EXPECT_EQ(ShortcutOf(window.action_NewFile), QStringLiteral("Ctrl+N"));
}
