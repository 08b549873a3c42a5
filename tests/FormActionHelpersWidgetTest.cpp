#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStringList>

#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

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
    ConnectCommand(&wired, &receiver.target, "toggle()");
    wired.trigger();
    EXPECT_TRUE(receiver.target.isChecked());
    EXPECT_FALSE(wired.property("missingCommandSlot").isValid());

    QAction missing;
    ConnectCommand(&missing, &receiver.target, "OnNotThereYet()");
    EXPECT_EQ(missing.property("missingCommandSlot").toStringList(), QStringList{QStringLiteral("OnNotThereYet()")});
    missing.trigger();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("This command is not available in this version."));

    // One command that exists is enough: the action is not dead.
    QAction mixed;
    ConnectCommand(&mixed, &receiver.target, "OnNotThereYet()");
    ConnectCommand(&mixed, &receiver.target, "toggle()");
    mixed.trigger();
    EXPECT_FALSE(receiver.target.isChecked());
    EXPECT_EQ(Messages().Count(), 1);
}

TEST(FormActionHelpers, OtherSignalsAndMissingEndsAreTakenAsGiven)
{
    Messages().Reset();
    Receiver receiver;
    QAction toggle;
    toggle.setCheckable(true);
    ConnectCommand(&toggle, "toggled(bool)", &receiver.target, "setChecked( bool )");
    toggle.setChecked(true);
    EXPECT_TRUE(receiver.target.isChecked());
    // Nothing happens, and nothing crashes, without an end.
    ConnectCommand(nullptr, &receiver.target, "toggle()");
    ConnectCommand(&toggle, nullptr, "toggle()");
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
