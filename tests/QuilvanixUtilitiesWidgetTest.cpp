// Check states applied by object name: the action ends in the state asked for
// and its handler runs exactly once, whatever state it started in.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"

using namespace Quilvane;

namespace {

struct Toggle {
    QAction* action;
    int triggered = 0;
    explicit Toggle(QObject* parent, const char* name) : action(new QAction(parent))
    {
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, action, [this] { ++triggered; });
    }
};

struct StateCase {
    bool startsChecked;
    int state;
    bool endsChecked;
    int triggers;
};

} // namespace

TEST(QuilvanixUtilities, ByNameTheActionEndsInTheStateAskedAndTriggersOnce)
{
    const StateCase cases[] = {
        {true, 2, true, 1},
        {false, 2, true, 1},
        {false, 0, false, 1},
        {true, 0, false, 1},
        // The partial state, and no number at all, change nothing.
        {true, 1, true, 0},
        {false, 1, false, 0},
    };
    Quilvanix window;
    for (const StateCase& c : cases) {
        Toggle toggle(&window, "actionTestToggle");
        Toggle other(&window, "actionOtherToggle");
        toggle.action->setChecked(c.startsChecked);
        window.ApplyActionStateByName(QStringLiteral("actionTestToggle"), c.state);
        EXPECT_EQ(toggle.action->isChecked(), c.endsChecked) << c.startsChecked << " " << c.state;
        EXPECT_EQ(toggle.triggered, c.triggers) << c.startsChecked << " " << c.state;
        EXPECT_EQ(other.triggered, 0);
        delete toggle.action;
        delete other.action;
    }
    Toggle toggle(&window, "actionTestToggle");
    window.ApplyActionStateByName(QStringLiteral("actionTestToggle"), QStringLiteral("on"));
    EXPECT_EQ(toggle.triggered, 0);
}

TEST(QuilvanixUtilities, InAListOnlyTheCheckedStateIsApplied)
{
    QObject owner;
    Toggle checked(&owner, "actionTestToggle");
    Toggle unchecked(&owner, "actionTestToggle");
    Toggle other(&owner, "actionOtherToggle");
    checked.action->setChecked(true);
    const QList<QAction*> actions = {checked.action, nullptr, unchecked.action, other.action};

    Quilvanix::ApplyActionStateInList(QStringLiteral("actionTestToggle"), 0, actions);
    EXPECT_TRUE(checked.action->isChecked());
    EXPECT_EQ(checked.triggered + unchecked.triggered, 0);

    Quilvanix::ApplyActionStateInList(QStringLiteral("actionTestToggle"), 2, actions);
    EXPECT_TRUE(checked.action->isChecked());
    EXPECT_TRUE(unchecked.action->isChecked());
    EXPECT_EQ(checked.triggered, 1);
    EXPECT_EQ(unchecked.triggered, 1);
    EXPECT_EQ(other.triggered, 0);
    EXPECT_FALSE(other.action->isChecked());
}
