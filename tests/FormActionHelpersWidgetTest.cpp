#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStringList>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

CommandSlot Toggle()
{
    return {CommandReceiver::MainWindow, "toggle()", false, &CommandSlotDetail::LinkSlot<QAction, &QAction::toggle>};
}

CommandSlot SetChecked()
{
    return {CommandReceiver::MainWindow, "setChecked(bool)", false,
            &CommandSlotDetail::LinkSlot<QAction, &QAction::setChecked>};
}

CommandSlot NotThereYet()
{
    return WaitingCommandSlot(CommandReceiver::MainWindow, "OnNotThereYet()");
}

// A receiver with slots of its own: a checkable action that the commands
// toggle or check.
struct Receiver {
    Receiver() { target.setCheckable(true); }
    QAction target;
};

} // namespace

TEST(FormActionHelpers, AnExistingSlotRunsAndAMissingOneSaysSoOnlyWhenNothingElseRuns)
{
    Messages().Reset();
    Receiver receiver;
    QAction wired;
    ConnectCommandSlot(&wired, "triggered()", &receiver.target, Toggle());
    wired.trigger();
    EXPECT_TRUE(receiver.target.isChecked());
    EXPECT_FALSE(wired.property("missingCommandSlot").isValid());

    QAction missing;
    ConnectCommandSlot(&missing, "triggered()", &receiver.target, NotThereYet());
    EXPECT_EQ(missing.property("missingCommandSlot").toStringList(), QStringList{QStringLiteral("OnNotThereYet()")});
    missing.trigger();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("This command is not available in this version."));

    // One command that exists is enough: the action is not dead.
    QAction mixed;
    ConnectCommandSlot(&mixed, "triggered()", &receiver.target, NotThereYet());
    ConnectCommandSlot(&mixed, "triggered()", &receiver.target, Toggle());
    mixed.trigger();
    EXPECT_FALSE(receiver.target.isChecked());
    EXPECT_EQ(Messages().Count(), 1);
}

// The link goes through the slot's pointer: a signal the slot cannot take,
// a sender without the signal or a receiver of another class is refused and
// recorded, and a connection made is taken apart again.
TEST(FormActionHelpers, SignalsReachSlotsOnlyWhereTheArgumentsAndClassesFit)
{
    Messages().Reset();
    Receiver receiver;
    QAction toggle;
    toggle.setCheckable(true);
    EXPECT_TRUE(ConnectCommandSlot(&toggle, "toggled( bool )", &receiver.target, SetChecked()));
    toggle.setChecked(true);
    EXPECT_TRUE(receiver.target.isChecked());
    EXPECT_TRUE(DisconnectCommandSlot(&toggle, "toggled(bool)", &receiver.target, SetChecked()));
    EXPECT_FALSE(DisconnectCommandSlot(&toggle, "toggled(bool)", &receiver.target, SetChecked()));
    toggle.setChecked(false);
    EXPECT_TRUE(receiver.target.isChecked());

    QAction refused;
    QMenu menu;
    QWidget notAnAction;
    // "triggered()" gives no check state to a slot that needs one; a menu
    // has no toggled signal; a widget is no action.
    EXPECT_FALSE(ConnectCommandSlot(&refused, "triggered()", &receiver.target, SetChecked()));
    EXPECT_FALSE(ConnectSignalSlot(&menu, "toggled(bool)", &receiver.target, SetChecked()));
    EXPECT_FALSE(ConnectCommandSlot(&refused, "triggered()", &notAnAction, Toggle()));
    EXPECT_FALSE(ConnectCommandSlot(&refused, "clicked()", &receiver.target, Toggle()));
    const QStringList recorded = {QStringLiteral("setChecked(bool)"), QStringLiteral("toggle()")};
    EXPECT_EQ(refused.property("missingCommandSlot").toStringList(), recorded);
    // Nothing happens, and nothing crashes, without an end.
    ConnectCommandSlot(nullptr, "triggered()", &receiver.target, Toggle());
    ConnectCommandSlot(&toggle, "triggered()", nullptr, Toggle());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(FormActionHelpers, DeletedMembersAreNullAndAddsSkipThem)
{
    QWidget host;
    auto* action = new QAction(&host);
    auto* menu = new QMenu(&host);
    DeleteFormAction(action);
    DeleteFormMenu(menu);
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(menu, nullptr);
    EXPECT_TRUE(host.findChildren<QAction*>().isEmpty());
    // Deleting again, and adding the null member anywhere, does nothing.
    DeleteFormAction(action);
    KqToolBar toolBar;
    QActionGroup group(&host);
    QMenu target;
    const int toolBarItems = toolBar.actions().size();
    AddActionToToolBar(&toolBar, action);
    AddActionToGroup(&group, action);
    AddActionToWidget(&target, action);
    AddSeparatorToMenu(nullptr);
    EXPECT_EQ(toolBar.actions().size(), toolBarItems);
    EXPECT_TRUE(group.actions().isEmpty());
    EXPECT_TRUE(target.actions().isEmpty());
}
