#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>

#include "CommandSlot.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using Row = Quilvanix::FormConnectionRow;

namespace {

const QString kNotAvailable = QStringLiteral("This command is not available in this version.");

// The number of connections of the signal, through QObject's own count.
struct ReceiverCount : QObject {
    static int Of(const QObject* sender, const QByteArray& signal)
    {
        int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
        return (sender->*receivers)(signal.constData());
    }
};

QByteArray Normalized(const char* signature)
{
    return QMetaObject::normalizedSignature(signature);
}

std::string Describe(const Row& row)
{
    const char* receivers[] = {"window", "3D", "2D", "tool bar", "frame", "fit-map dialog"};
    return std::string(receivers[static_cast<int>(row.receiver)]) + " " + row.signal + " -> " +
           (row.toolBar != nullptr ? row.toolBar : row.slot);
}

bool HasSlot(const QObject* receiver, const char* slot)
{
    return receiver->metaObject()->indexOfMethod(Normalized(slot).constData()) >= 0;
}

// How many times the row's signal reaches its slot. Takes the connections
// apart: for a window that is thrown away afterwards.
int TimesConnected(QObject* sender, const Row& row, QObject* receiver)
{
    const QByteArray signal = "2" + Normalized(row.signal);
    const int before = ReceiverCount::Of(sender, signal);
    DisconnectCommandSlot(sender, row.signal, receiver, {CommandReceiver::MainWindow, row.slot, row.waiting, row.link});
    return before - ReceiverCount::Of(sender, signal);
}

std::string SenderName(const Quilvanix& window, const Row& row)
{
    QObject* sender = window.GetFormConnectionSender(row);
    return sender != nullptr ? sender->objectName().toStdString() : std::string("(deleted)");
}

} // namespace

// The table itself: real form members with real signals, no pair twice.
class ConnectionTable : public QuilvanixTest::FreshQuilvanixForm {};

TEST_F(ConnectionTable, EverySenderOfAFreshFormHasItsSignal)
{
    std::set<std::tuple<QObject*, std::string, int, std::string>> pairs;
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        QObject* sender = window->GetFormConnectionSender(row);
        ASSERT_NE(sender, nullptr) << Describe(row);
        EXPECT_GE(sender->metaObject()->indexOfSignal(Normalized(row.signal).constData()), 0)
            << sender->objectName().toStdString() << " " << Describe(row);
        const std::string slot = row.toolBar != nullptr ? row.toolBar : row.slot;
        EXPECT_TRUE(pairs.insert({sender, row.signal, static_cast<int>(row.receiver), slot}).second)
            << "listed twice: " << sender->objectName().toStdString() << " " << Describe(row);
    }
    EXPECT_EQ(Quilvanix::GetFormConnectionRows().size(), 183u + 202u + 215u + 34u + 2u);
}

TEST(ConnectionTableSlots, EveryMainWindowSlotExists)
{
    std::string missing;
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        if (row.receiver == Row::Receiver::MainWindow &&
            Quilvanix::staticMetaObject.indexOfSlot(Normalized(row.slot).constData()) < 0)
            missing += std::string(" ") + row.slot;
    }
    EXPECT_TRUE(missing.empty()) << "main-window slots missing:" << missing;
}

// The configured window as construction connects it.
class ConnectedWindow : public ::testing::Test {
protected:
    Quilvanix window;
};

TEST_F(ConnectedWindow, EachRowOnItsSwitchesIsConnectedExactlyOnce)
{
    std::string wrong;
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        QObject* sender = window.GetFormConnectionSender(row);
        QObject* receiver = window.GetFormConnectionReceiver(row);
        if (sender == nullptr || receiver == nullptr || !HasSlot(receiver, row.slot))
            continue;
        const int expected = window.IsFormConnectionSwitchedOn(row) ? 1 : 0;
        const int times = TimesConnected(sender, row, receiver);
        if (times != expected)
            wrong += "\n  " + SenderName(window, row) + " " + Describe(row) + ": " + std::to_string(times);
    }
    EXPECT_TRUE(wrong.empty()) << "connected a wrong number of times:" << wrong;
}

TEST_F(ConnectedWindow, ViewCommandsNotBuiltSayTheyAreNotAvailable)
{
    int listed = 0;
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        if (row.receiver != Row::Receiver::View3D && row.receiver != Row::Receiver::View2D)
            continue;
        QAction* action = row.action != nullptr ? window.*row.action : nullptr;
        QObject* receiver = window.GetFormConnectionReceiver(row);
        if (action == nullptr || receiver == nullptr || !window.IsFormConnectionSwitchedOn(row) ||
            HasSlot(receiver, row.slot))
            continue;
        ++listed;
        std::cout << "[ view slot not built yet ] " << action->objectName().toStdString() << " -> " << row.slot << "\n";
        EXPECT_TRUE(action->property("missingCommandSlot").toStringList().contains(QLatin1String(row.slot)))
            << action->objectName().toStdString();
        if (action->property("connectedCommands").toInt() > 0)
            continue;
        Messages().Reset();
        action->trigger();
        ASSERT_GE(Messages().Count(), 1) << action->objectName().toStdString();
        EXPECT_EQ(Messages().Last().text, kNotAvailable) << action->objectName().toStdString();
    }
    std::cout << "[ view slots not built yet ] " << listed << "\n";
}

TEST_F(ConnectedWindow, MenusReachTheirUpdateAndModeSlots)
{
    // Menus of the table: each menu's update slot, or its record as missing.
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        if (row.menu == nullptr)
            continue;
        // Deleted with its feature.
        QMenu* menu = window.*row.menu;
        if (menu == nullptr)
            continue;
        if (!HasSlot(&window, row.slot)) {
            EXPECT_TRUE(menu->property("missingCommandSlot").toStringList().contains(QLatin1String(row.slot)))
                << menu->objectName().toStdString();
            continue;
        }
        EXPECT_EQ(TimesConnected(menu, row, &window), 1) << menu->objectName().toStdString();
    }
}

TEST_F(ConnectionTable, AnimationAndSketchEntriesReachTheModeSlot)
{
    window->ConnectActions();
    for (QMenu* menu : {window->menuAnimation, window->menuSketch}) {
        ASSERT_NE(menu, nullptr);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->menu() == nullptr && action->isEnabled())
                entry = action;
        ASSERT_NE(entry, nullptr) << menu->objectName().toStdString();
        QList<QAction*> passed;
        const auto probe = QObject::connect(menu, &QMenu::triggered, [&passed](QAction* action) { passed << action; });
        entry->trigger();
        QObject::disconnect(probe);
        EXPECT_EQ(passed, QList<QAction*>{entry});
        EXPECT_TRUE(QObject::disconnect(menu, &QMenu::triggered, window.get(), &Quilvanix::OnAutoChangeMode));
    }
}

TEST_F(ConnectedWindow, ToolBarsFollowTheirChecks)
{
    QAction* check = window.action_ToolBarSimulation;
    ASSERT_NE(check, nullptr);
    KqToolBar* toolBar = window.GetToolBar(QStringLiteral("Simulation ToolBar"));
    ASSERT_NE(toolBar, nullptr);
    check->setChecked(true);
    check->setChecked(false);
    EXPECT_TRUE(toolBar->isHidden());
    check->setChecked(true);
    EXPECT_FALSE(toolBar->isHidden());
}

// Switch conditions with two numbers, on a fresh form.
struct JoinCase {
    const char* action;
    const char* slot;
    int first;
    bool firstOn;
    int second;
    bool secondOn;
    bool connected;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.action << " " << c.first << (c.firstOn ? " on, " : " off, ") << c.second << (c.secondOn ? " on" : " off");
}

class ConnectionTableJoin : public QuilvanixTest::FreshQuilvanixForm, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(ConnectionTableJoin, FollowsBothSwitches)
{
    const JoinCase& c = GetParam();
    SetSwitch(c.first, c.firstOn);
    SetSwitch(c.second, c.secondOn);
    QAction* action = FormAction(c.action);
    ASSERT_NE(action, nullptr);
    window->ConnectActions();
    const bool wired = QuilvanixTest::IsWired(
        action, c.slot == std::string("OnDelete()") ? static_cast<QObject*>(window.get()) : Scene2D(), c.slot);
    EXPECT_EQ(wired, c.connected);
}

INSTANTIATE_TEST_SUITE_P(Quilvanix, ConnectionTableJoin,
                         ::testing::Values(JoinCase{"actionNotch", "OnEditNotch()", 16, true, 111, false, false},
                                           JoinCase{"actionNotch", "OnEditNotch()", 16, false, 111, true, false},
                                           JoinCase{"actionNotch", "OnEditNotch()", 16, true, 111, true, true},
                                           JoinCase{"action_DeletePiping", "OnDelete()", 39, false, 119, true, true},
                                           JoinCase{"action_DeletePiping", "OnDelete()", 39, true, 119, false, true},
                                           JoinCase{"action_DeletePiping", "OnDelete()", 39, false, 119, false, false}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) {
                             const JoinCase& c = info.param;
                             return std::string(c.action) + "_" + std::to_string(c.first) +
                                    (c.firstOn ? "On_" : "Off_") + std::to_string(c.second) +
                                    (c.secondOn ? "On" : "Off");
                         });

// The GoZ entries need the installed exchange besides their switch.
class ConnectionTableGoZ : public QuilvanixTest::FreshQuilvanixForm {
protected:
    void SetUp() override
    {
        FreshQuilvanixForm::SetUp();
        ASSERT_TRUE(appsFolder.isValid());
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), appsFolder.path());
        SetSwitch(112, true);
    }
    void Install()
    {
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
        ASSERT_TRUE(QDir(appsFolder.path()).mkpath(QStringLiteral("Quilvanix")));
        QFile log(appsFolder.filePath(QStringLiteral("Quilvanix/GoZ_InstallLog.txt")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    QTemporaryDir appsFolder;
};

TEST_F(ConnectionTableGoZ, EntriesWaitForTheInstallationAndConnectOnce)
{
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), false);
    window->ConnectActions();
    const Row* run = nullptr;
    for (const Row& row : Quilvanix::GetFormConnectionRows())
        if (row.action == &Quilvanix::actionRun_GoZ)
            run = &row;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(TimesConnected(window->actionRun_GoZ, *run, window.get()), 0);
    EXPECT_TRUE(QuilvanixTest::IsWired(window->actionGoZ_Install, window.get(), "OnGoZInstall()"));

    // Connected when the menu comes back; a second call adds nothing.
    Install();
    window->ConnectGoZCommands();
    window->ConnectGoZCommands();
    EXPECT_EQ(TimesConnected(window->actionRun_GoZ, *run, window.get()), 1);
}

// Keys several actions share are live on one of them in every mode.
TEST_F(ConnectedWindow, NoKeyIsAmbiguousInAnyMode)
{
    for (int mode : {PlayModeAnimation, PlayModeSimulation, PlayModeSketch, PlayModePlacementOnFabric, PlayModeColorway,
                     PlayModePhysicalPropertyEmulator, PlayModeModularDesign, PlayModeUVEditor}) {
        window.ApplySharedShortcutsForMode(mode);
        QMap<QPair<QString, int>, QStringList> live;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (!action->isEnabled() || action->associatedObjects().isEmpty() ||
                action->shortcutContext() == Qt::WidgetShortcut)
                continue;
            // The application context reaches every window of the program.
            const int context = action->shortcutContext() == Qt::ApplicationShortcut ? 1 : 0;
            for (const QKeySequence& key : action->shortcuts())
                live[{key.toString(), context}] << action->objectName();
        }
        for (auto it = live.cbegin(); it != live.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "mode " << mode << ": " << it.key().first.toStdString() << " on "
                                            << it.value().join(QLatin1String(", ")).toStdString();
        EXPECT_EQ(live.value({QStringLiteral("Ctrl+S"), 0}), QStringList{"actionSaveProject_Over"}) << mode;
    }
    // The key stays shown on the silent twin.
    EXPECT_EQ(window.actionActivate_Pattern->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
}

TEST_F(ConnectedWindow, DeleteGoesToTheSketchOnlyInTheSketchMode)
{
    ASSERT_NE(window.actionDelete, nullptr);
    EXPECT_EQ(window.actionDelete->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));
    window.ApplySharedShortcutsForMode(PlayModeSketch);
    EXPECT_EQ(window.actionDelete->shortcutContext(), Qt::WidgetShortcut);
    if (window.actionDelete_Sketch != nullptr) {
        EXPECT_EQ(window.actionDelete_Sketch->shortcutContext(), Qt::WindowShortcut);
    }
    window.ApplySharedShortcutsForMode(PlayModeSimulation);
    EXPECT_EQ(window.actionDelete->shortcutContext(), Qt::WindowShortcut);
    if (window.actionDelete_Sketch != nullptr) {
        EXPECT_EQ(window.actionDelete_Sketch->shortcutContext(), Qt::WidgetShortcut);
    }
}

TEST_F(ConnectedWindow, TheViewsStepOfAModeChangeMovesTheSharedKeys)
{
    window.FollowPlayModeInViews(PlayModeSketch);
    EXPECT_EQ(window.actionDelete->shortcutContext(), Qt::WidgetShortcut);
    window.FollowPlayModeInViews(PlayModeAnimation);
    EXPECT_EQ(window.actionDelete->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(ConnectionTable, CommandsOfReceiversNotBuiltSayTheyAreNotAvailable)
{
    SetSwitch(12, true);
    SetSwitch(20, true);
    window->ConnectActions();
    // A check the program sets says nothing; only a choice does.
    QAction* fitMap = window->actionStretching_Ratio_Display_Option;
    ASSERT_NE(fitMap, nullptr);
    Messages().Reset();
    fitMap->setChecked(!fitMap->isChecked());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(fitMap->property("missingCommandSlot")
                    .toStringList()
                    .contains(QStringLiteral("OnChangedDlgVisibleState(bool)")));
}
