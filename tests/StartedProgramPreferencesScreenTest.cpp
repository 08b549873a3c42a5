// User Settings in the started program: the auto-save interval and a
// shortcut changed through the window's own command are in force at once,
// are kept when the program starts again with the same settings, and the
// shortcut then works from the keyboard. The two starts are child processes
// of this test program sharing one home (QV_TEST_SHARED_HOME); with
// QV_SCREENSHOT_DIR=<folder> the pages' pictures go there.
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "AutosaveTimer.h"
#include "Dialog/DialogPreference.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

// The shortcut map's own entry for a key typed at an object, which the
// platform's key events go through; exported by Qt for its test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::StartedWindow;

namespace {

const char* const kSharedHomeVariable = "QV_TEST_SHARED_HOME";
const QString kIntervalKey = QStringLiteral("preference/AutoSave/AutoSaveTimeInterval");
const QString kChosenKeyKey = QStringLiteral("preference/menu_File/shortcuts/action_NewFile");
const QString kClearedKeyKey = QStringLiteral("preference/menu_File/shortcuts/actionSaveProject_Over");
const QString kChosenKey = QStringLiteral("Ctrl+Shift+K");
constexpr double kInterval = 7.5;

QString SharedHome()
{
    return qEnvironmentVariable(kSharedHomeVariable);
}

// Runs one phase of this program in the shared home; its output goes into
// the failure message.
bool RunPhase(const QString& home, const QString& phase, QString& output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSharedHomeVariable), home);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=StartedProgramPreferences.DISABLED_") + phase});
    const bool finished = child.waitForFinished(240000);
    output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

DialogPreference* OpenDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<DialogPreference*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Runs the window's User Settings command; the dialog it shows, once up, is
// given to the step, which closes it. Whether the dialog came.
bool RunPreferences(Quilvanix& window, const std::function<void(DialogPreference&)>& step)
{
    bool shown = false;
    int looks = 0;
    std::function<void()> look;
    look = [&] {
        DialogPreference* dialog = OpenDialog();
        if (dialog == nullptr) {
            // A command that shows nothing has returned long before this.
            if (++looks < 100)
                QTimer::singleShot(50, look);
            return;
        }
        shown = true;
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    };
    QTimer::singleShot(50, look);
    window.actionPreference->trigger();
    return shown;
}

QTreeWidgetItem* FindRow(QTreeWidget& tree, const QString& menu, const QString& name)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree.topLevelItem(i);
        if (top->data(0, Qt::UserRole).toString() != menu)
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->data(0, Qt::UserRole).toString() == name)
                return top->child(j);
    }
    return nullptr;
}

std::map<QString, QVariant> AllSettings()
{
    QSettings settings;
    std::map<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    return values;
}

} // namespace

TEST(StartedProgramPreferences, SettingsOutliveARestart)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QString output;
    ASSERT_TRUE(RunPhase(home.path(), QStringLiteral("ChangePhase"), output)) << output.toStdString();
    ASSERT_TRUE(RunPhase(home.path(), QStringLiteral("CheckPhase"), output)) << output.toStdString();
}

// The first start: the interval and two shortcuts are changed in the dialog.
TEST(StartedProgramPreferences, DISABLED_ChangePhase)
{
    const QString sharedHome = SharedHome();
    if (sharedHome.isEmpty())
        GTEST_SKIP() << "run by SettingsOutliveARestart";
    StartedWindow program(sharedHome, {});
    ASSERT_TRUE(program.started);
    Quilvanix& window = *program.window;

    const bool shown = RunPreferences(window, [&window](DialogPreference& dialog) {
        auto* pages = dialog.findChild<QStackedWidget*>(QStringLiteral("PreferenceStackedWidget"));
        auto* interval = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("spinBoxTimeInterval"));
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("Shortcut"));
        auto* close = dialog.findChild<QPushButton*>(QStringLiteral("closeButton"));
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(interval, nullptr);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(close, nullptr);
        ASSERT_EQ(pages->count(), 7);

        pages->setCurrentIndex(3);
        interval->setValue(kInterval);
        Q_EMIT interval->editingFinished();
        EXPECT_DOUBLE_EQ(QSettings().value(kIntervalKey).toDouble(), kInterval);
        EXPECT_DOUBLE_EQ(Library::GetInstance()->GetAutoSaveInterval(), kInterval);

        pages->setCurrentIndex(0);
        QTreeWidgetItem* chosen = FindRow(*tree, QStringLiteral("menu_File"), QStringLiteral("action_NewFile"));
        QTreeWidgetItem* cleared =
            FindRow(*tree, QStringLiteral("menu_File"), QStringLiteral("actionSaveProject_Over"));
        ASSERT_NE(chosen, nullptr);
        ASSERT_NE(cleared, nullptr);
        tree->setCurrentItem(chosen);
        QuilvanixTest::Key(tree, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(chosen->text(1), kChosenKey);
        EXPECT_EQ(QSettings().value(kChosenKeyKey).toString(), kChosenKey);
        EXPECT_EQ(window.action_NewFile->shortcut().toString(QKeySequence::PortableText), kChosenKey);

        Messages().Reset();
        tree->setCurrentItem(cleared);
        QuilvanixTest::Key(tree, Qt::Key_Return);
        EXPECT_TRUE(cleared->text(1).isEmpty());
        EXPECT_EQ(QSettings().value(kClearedKeyKey), QVariant(QString()));
        EXPECT_TRUE(window.actionSaveProject_Over->shortcut().isEmpty());
        EXPECT_TRUE(Messages().Texts().contains(QStringLiteral("This key cannot be used as a Shortcut.")));

        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QuilvanixTest::Settle();
            EXPECT_TRUE(QuilvanixTest::KeepScreenshot(
                dialog, QStringLiteral("preferences-page-%1-%2.png").arg(page).arg(pages->widget(page)->objectName())));
        }
        close->click();
    });
    EXPECT_TRUE(shown) << "User Settings showed no dialog";
    EXPECT_EQ(OpenDialog(), nullptr);
}

// The second start in the same home: what the first kept is in force, and
// opening and closing the dialog changes no stored value.
TEST(StartedProgramPreferences, DISABLED_CheckPhase)
{
    const QString sharedHome = SharedHome();
    if (sharedHome.isEmpty())
        GTEST_SKIP() << "run by SettingsOutliveARestart";
    StartedWindow program(sharedHome, {});
    ASSERT_TRUE(program.started);
    Quilvanix& window = *program.window;

    EXPECT_DOUBLE_EQ(QSettings().value(kIntervalKey).toDouble(), kInterval);
    EXPECT_EQ(QSettings().value(kChosenKeyKey).toString(), kChosenKey);
    EXPECT_EQ(QSettings().value(kClearedKeyKey), QVariant(QString()));
    EXPECT_DOUBLE_EQ(Library::GetInstance()->GetAutoSaveInterval(), kInterval);
    ASSERT_NE(window.GetAutosaveTimer(), nullptr);
    EXPECT_TRUE(window.GetAutosaveTimer()->IsActive());
    EXPECT_EQ(window.action_NewFile->shortcut().toString(QKeySequence::PortableText), kChosenKey);
    // A deleted shortcut stays deleted.
    EXPECT_TRUE(window.actionSaveProject_Over->shortcut().isEmpty());

    // The key typed at the window reaches the action; its command is not
    // what this test is about, so only the trigger is counted.
    QObject::disconnect(window.action_NewFile, &QAction::triggered, nullptr, nullptr);
    int triggered = 0;
    QObject::connect(window.action_NewFile, &QAction::triggered, [&triggered] { ++triggered; });
    QApplication::setActiveWindow(window.window());
    QuilvanixTest::Settle();
    QObject* target = QApplication::focusWidget() != nullptr ? static_cast<QObject*>(QApplication::focusWidget())
                                                             : static_cast<QObject*>(window.window());
    qt_sendShortcutOverrideEvent(target, 0, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, QString(), false, 1);
    QuilvanixTest::Settle();
    EXPECT_EQ(triggered, 1);

    const std::map<QString, QVariant> before = AllSettings();
    const bool shown = RunPreferences(window, [](DialogPreference& dialog) {
        auto* close = dialog.findChild<QPushButton*>(QStringLiteral("closeButton"));
        ASSERT_NE(close, nullptr);
        close->click();
    });
    EXPECT_TRUE(shown) << "User Settings showed no dialog";
    const std::map<QString, QVariant> after = AllSettings();
    for (const auto& [key, value] : before) {
        const auto found = after.find(key);
        ASSERT_NE(found, after.end()) << key.toStdString();
        EXPECT_EQ(found->second, value) << key.toStdString();
    }
}
