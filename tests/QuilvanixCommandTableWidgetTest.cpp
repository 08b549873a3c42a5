/*
 * Checks the table that ties the window's actions to slots of the window and its 2D and 3D views.
 * One test gathers the commands still marked as waiting from the feature lines, the tool-bar
 * groups and the form's rows, in that order, and compares them with a text file. The other
 * switches the rows on, builds their command groups and tests each connection by undoing it. A
 * waiting command has to be recorded on its action there, and to show a message when triggered.
 * Both work on the fresh form that the fixture inherits.
 */
#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "CommandSlot.h"
#include "Quilvanix.h"
#include "QuilvanixCommandRow.h"
#include "QuilvanixCommandTable.h"
#include "Source/Common/GoZAppsFolder.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using TableLine = QuilvanixCommandTable::Line;
using Row = Quilvanix::FormConnectionRow;

namespace {

// Compared as a whole with the text of the message, so the two have to change together.
const QString kNotAvailable = QStringLiteral("This command is not available in this version.");
// One command to a line: the action's object name, the receiver and the slot's signature,
// separated by tabs.
const QString kWaitingList = QStringLiteral(QV_TEST_DATA_DIR "/QuilvanixForm/waiting-commands.txt");

// These words are part of the checked-in list, so changing one changes the list. The switch has no
// default, which lets a compiler warn about a receiver added later.
QString ReceiverName(CommandReceiver receiver)
{
    switch (receiver) {
    case CommandReceiver::MainWindow: return QStringLiteral("window");
    case CommandReceiver::View2D: return QStringLiteral("2D");
    case CommandReceiver::View3D: return QStringLiteral("3D");
    case CommandReceiver::ToolBar: return QStringLiteral("tool bar");
    }
    return {};
}

QString ReceiverName(Row::Receiver receiver)
{
    // Indexed by the enumerator's value, so the names must stand in the order of Row::Receiver and
    // a new receiver needs its name here. That order has 3D before 2D, unlike the switch above.
    const char* names[] = {"window", "3D", "2D", "tool bar", "frame", "fit-map dialog"};
    return QString::fromLatin1(names[static_cast<int>(receiver)]);
}

// The meta object finds a method only by its normalized signature: "f( const QString & )" has to
// be looked up as "f(QString)".
QByteArray Normalized(const char* signature)
{
    return QMetaObject::normalizedSignature(signature);
}

class CommandTable : public QuilvanixTest::FreshQuilvanixForm {
protected:
    QObject* Receiver(CommandReceiver receiver) const
    {
        switch (receiver) {
        case CommandReceiver::MainWindow: return window.get();
        case CommandReceiver::View2D: return Scene2D();
        case CommandReceiver::View3D: return Scene3D();
        // No single object stands for the tool bar here, so a table line with this receiver would
        // stop the connection test at its null check.
        case CommandReceiver::ToolBar: return nullptr;
        }
        return nullptr;
    }
    // Every row with its switches on; the display row, which prunes actions
    // of other rows, last.
    void BuildEveryRowOn()
    {
        // The switches of all rows are set before the first group is built, so no group is built
        // while another row is still off.
        for (const CommandRowSwitches& entry : kCommandRowSwitches) {
            SetSwitch(entry.first, true);
            SetSwitch(entry.second, true);
        }
        for (const CommandRowSwitches& entry : kCommandRowSwitches) {
            // The group of the display row is not built, and the connection test passes over its
            // lines to match.
            if (entry.row != CommandRow::ProductDisplay)
                window->BuildCommandGroup(entry.first);
        }
    }
};

} // namespace

// The commands that this version lacks, of every table (feature groups,
// tool-bar groups, menu rows), as the checked-in list has them: a command
// that comes or goes shows as a diff.
TEST_F(CommandTable, WaitingCommandsAreTheCheckedInList)
{
    QStringList waiting;
    // A waiting line of the feature or the tool-bar groups; false when its
    // action is not in the fresh form.
    auto addWaiting = [this, &waiting](QAction* Quilvanix::*member, const CommandSlot& slot) {
        if (!slot.waiting)
            return true;
        QAction* action = window.get()->*member;
        // ASSERT macros return from a void function and cannot be used in this lambda, so the
        // failure goes back to the caller as false.
        if (action == nullptr)
            return false;
        waiting << action->objectName() + QLatin1Char('\t') + ReceiverName(slot.receiver) + QLatin1Char('\t') +
                       QString::fromLatin1(slot.signature);
        return true;
    };
    // The comparison at the end is by position, so the order of these three loops is also the
    // order of the text file.
    for (const TableLine& line : QuilvanixCommandTable::Lines())
        ASSERT_TRUE(addWaiting(line.action, line.slot)) << line.slot.signature;
    for (QuilvanixCommandTable::ToolBarGroup group : QuilvanixCommandTable::ToolBarGroups()) {
        for (const QuilvanixCommandTable::ToolBarLine& line : QuilvanixCommandTable::ToolBarLines(group))
            ASSERT_TRUE(addWaiting(line.action, line.slot)) << line.slot.signature;
    }
    for (const Row& row : Quilvanix::GetFormConnectionRows()) {
        if (!row.waiting)
            continue;
        QObject* sender = window->GetFormConnectionSender(row);
        ASSERT_NE(sender, nullptr) << row.slot;
        waiting << sender->objectName() + QLatin1Char('\t') + ReceiverName(row.receiver) + QLatin1Char('\t') +
                       QString::fromLatin1(row.slot);
    }
    QFile file(kWaitingList);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << kWaitingList.toStdString();
    QStringList listed = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A file that ends in a line break splits into one empty word too many: "a\nb\n" gives "a",
    // "b" and "".
    if (!listed.isEmpty() && listed.last().isEmpty())
        listed.removeLast();
    // On a difference the whole new list is printed, ready to be put into the file.
    EXPECT_EQ(waiting, listed) << "the waiting commands now:\n" << waiting.join(QLatin1Char('\n')).toStdString();
}

// With its row on, every command of the table reaches its slot, and every
// waiting one is recorded and says that it is not available.
TEST_F(CommandTable, EveryLineWithASlotIsConnected)
{
    BuildEveryRowOn();
    const bool goZInstalled = IsGoZInstalled();
    int connected = 0;
    for (const TableLine& line : QuilvanixCommandTable::Lines()) {
        // Lines that depend on the exchange are connected only where it is installed, so they are
        // passed over elsewhere.
        if (line.row == CommandRow::ProductDisplay ||
            (line.condition == QuilvanixCommandTable::Condition::GoZInstalled && !goZInstalled))
            continue;
        QAction* action = window.get()->*line.action;
        ASSERT_NE(action, nullptr) << line.slot.signature;
        const std::string name = action->objectName().toStdString() + " " + line.slot.signature;
        QObject* receiver = Receiver(line.slot.receiver);
        ASSERT_NE(receiver, nullptr) << name;
        const QByteArray slot = Normalized(line.slot.signature);
        if (line.slot.waiting) {
            // Fails as soon as the receiver gets the method, a sign that the line should no longer
            // be marked as waiting.
            EXPECT_LT(receiver->metaObject()->indexOfMethod(slot.constData()), 0) << "built now: " << name;
            EXPECT_TRUE(action->property("missingCommandSlot").toStringList().contains(QLatin1String(slot))) << name;
            // Triggering this action would also run the commands that are connected to it, so the
            // message is not tried.
            if (action->property("connectedCommands").toInt() > 0)
                continue;
            // Emptied first, so the message read below belongs to this action.
            Messages().Reset();
            action->trigger();
            ASSERT_GE(Messages().Count(), 1) << name;
            EXPECT_EQ(Messages().Last().text, kNotAvailable) << name;
            continue;
        }
        // A member function that is no slot compiles too; it is not found.
        EXPECT_GE(receiver->metaObject()->indexOfSlot(slot.constData()), 0) << "not a slot: " << name;
        // The check undoes the connection, which works only if it was made; after this the action
        // no longer reaches the slot.
        EXPECT_TRUE(DisconnectCommandSlot(action, line.signal, receiver, line.slot)) << "not connected: " << name;
        ++connected;
    }
    // Without this the test would also pass if the loop had skipped every line.
    EXPECT_GT(connected, 0);
}
