// The main window's events: the hidden-function keys behind their password
// prompt, the gizmo keys, the held-key map, the sketch mode's shortcuts,
// Escape, the close with its save question, the flip texts and the
// teardown of the dock connections.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>

#include "InitializeInterface.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/TitleBar.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "TitleFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

constexpr Qt::KeyboardModifiers kChord = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

// What the password prompt showed, and the answer the test gave it.
struct Prompt {
    QString title;
    QString label;
    QString text;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
};

// Answers every password prompt with the text and the result code, and
// records what each prompt showed.
class PromptAnswers {
public:
    PromptAnswers(QString typed, int result = QDialog::Accepted)
    {
        previous = DialogInsertString::SetAnswer([this, typed, result](DialogInsertString& dialog) {
            const auto* bar = dialog.findChild<TitleBar*>();
            prompts.push_back({bar != nullptr ? bar->GetTitle() : QString(), dialog.label->text(),
                               dialog.lineEdit->text(), dialog.lineEdit->echoMode()});
            dialog.lineEdit->setText(typed);
            return result;
        });
    }
    ~PromptAnswers() { DialogInsertString::SetAnswer(previous); }
    PromptAnswers(const PromptAnswers&) = delete;
    PromptAnswers& operator=(const PromptAnswers&) = delete;

    std::vector<Prompt> prompts;

private:
    DialogInsertString::Answer previous;
};

// A key sent to the window as a command would send it (not from the window
// system); whether the window accepted it.
bool Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

void Release(QWidget& window, int key, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&window, &event);
}

struct HiddenFunction {
    const char* name;
    int key;
    const char* title;
    QString (*passwordKey)();
    const char* password;
    bool (*isOn)();
};

const HiddenFunction kHiddenFunctions[] = {
    {"modular", Qt::Key_O, "Activate Modular Hidden Functions", [] { return Quilvanix::GetModularPasswordKey(); },
     "wortnel", [] { return Library::GetInstance()->AreModularHiddenFunctionsOn(); }},
    {"export", Qt::Key_G, "Activate Export Vestrel Hidden Functions", [] { return Quilvanix::GetExportPasswordKey(); },
     "dimsovk", [] { return Library::GetInstance()->AreExportHiddenFunctionsOn(); }},
    {"automatic draping", Qt::Key_F7, "Activate Automatic Draping",
     [] { return Quilvanix::GetAutomaticDrapingPasswordKey(); }, "brunoke",
     [] { return Library::GetInstance()->GetAutomaticDrapingSwitch() == Library::kAutomaticDrapingAsk; }},
};

void SetPassword(const HiddenFunction& function, const QString& password)
{
    QSettings().setValue(Quilvanix::GetHiddenFunctionsSettingsGroup() + QLatin1Char('/') + function.passwordKey(),
                         password);
}

// A window whose document is modified, so that closing asks to save.
class ModifiedWindow : public Quilvanix {
public:
    using Quilvanix::Quilvanix;
    bool IsDocumentModified() const override { return true; }
};

class CountingStartUp : public InitializeInterface {
public:
    void QuitApplication() override { ++quits; }
    int quits = 0;
};

// The process's work folder, made with a file in it.
QString MakeProcessWorkFolder()
{
    const QString folder = GetProcessDataFolder(true);
    QFile file(folder + QStringLiteral("left.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("work");
    return folder;
}

} // namespace

// A wrong password or a cancelled prompt changes nothing and shows nothing;
// the right one in capitals unlocks; afterwards the chord opens no prompt.
TEST(QuilvanixEvents, EachHiddenFunctionOpensOnlyToItsPasswordInAnyCaseAndOnce)
{
    for (const HiddenFunction& function : kHiddenFunctions) {
        SCOPED_TRACE(function.name);
        Quilvanix window;
        Messages().Reset();
        {
            PromptAnswers wrong(QStringLiteral("not it"));
            EXPECT_TRUE(Press(window, function.key, kChord));
            PromptAnswers cancelled(QString::fromLatin1(function.password), QDialog::Rejected);
            EXPECT_TRUE(Press(window, function.key, kChord));
            ASSERT_EQ(wrong.prompts.size(), 1u);
            EXPECT_EQ(cancelled.prompts.size(), 1u);
            const Prompt& prompt = wrong.prompts[0];
            EXPECT_EQ(prompt.title, QLatin1String(function.title));
            EXPECT_EQ(prompt.label, QStringLiteral("Password"));
            EXPECT_TRUE(prompt.text.isEmpty());
            EXPECT_EQ(prompt.echo, QLineEdit::Password);
        }
        EXPECT_FALSE(function.isOn());
        EXPECT_EQ(Messages().Count(), 0);

        PromptAnswers right(QString::fromLatin1(function.password).toUpper());
        EXPECT_TRUE(Press(window, function.key, kChord));
        EXPECT_TRUE(function.isOn());
        // Taken no more: the key goes on.
        EXPECT_FALSE(Press(window, function.key, kChord));
        EXPECT_EQ(right.prompts.size(), 1u);
    }
}

TEST(QuilvanixEvents, UnlockingTheExportShowsItsActionsAndTheDrapingSaysSo)
{
    Quilvanix window;
    ASSERT_NE(window.action_ExportJson_Garment, nullptr);
    EXPECT_FALSE(window.action_ExportJson_Garment->isVisible());
    PromptAnswers answers(QStringLiteral("dimsovk"));
    Press(window, Qt::Key_G, kChord);
    for (QAction* action :
         {window.action_Export_Vestrel_Menu, window.action_ExportJson_Garment, window.action_ExportJson_Avt})
        if (action != nullptr) {
            EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
        }

    PromptAnswers draping(QStringLiteral("brunoke"));
    Messages().Reset();
    Press(window, Qt::Key_F7, kChord);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Hidden functions for automatic draping are activated!"));
    EXPECT_TRUE(Library::GetInstance()->AreAutomaticDrapingFunctionsOn());
}

// The passwords are settings: a changed one replaces the built-in default,
// an emptied one keeps the function locked even to an empty entry.
TEST(QuilvanixEvents, ThePasswordComesFromTheSettingsAndAnEmptyOneNeverMatches)
{
    const HiddenFunction& modular = kHiddenFunctions[0];
    Quilvanix window;
    SetPassword(modular, QStringLiteral("Quince"));
    {
        PromptAnswers old(QStringLiteral("wortnel"));
        Press(window, modular.key, kChord);
        // The whole text, not a part of it.
        PromptAnswers longer(QStringLiteral("quince "));
        Press(window, modular.key, kChord);
    }
    EXPECT_FALSE(modular.isOn());
    SetPassword(modular, QString());
    {
        PromptAnswers empty{QString()};
        Press(window, modular.key, kChord);
        ASSERT_EQ(empty.prompts.size(), 1u);
    }
    EXPECT_FALSE(modular.isOn());
    SetPassword(modular, QStringLiteral("Quince"));
    PromptAnswers right(QStringLiteral("qUINCE"));
    Press(window, modular.key, kChord);
    EXPECT_TRUE(modular.isOn());
}

TEST(QuilvanixEvents, QWAndESetTheGizmoModeOnlyWithTheDividedGizmo)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    library->SetGizmoHandleSet(0);
    EXPECT_FALSE(Press(window, Qt::Key_W));
    EXPECT_EQ(library->GetGizmoHandleSet(), 0);
    // The key is held whoever takes it.
    EXPECT_TRUE(library->IsKeyHeld(Qt::Key_W));

    QSettings().setValue(QStringLiteral("preference/Etc/GizmoType"), QStringLiteral("Divided"));
    const std::pair<int, int> keys[] = {{Qt::Key_W, 2}, {Qt::Key_E, 3}, {Qt::Key_Q, 1}};
    for (const auto& [key, mode] : keys) {
        EXPECT_TRUE(Press(window, key));
        EXPECT_EQ(library->GetGizmoHandleSet(), mode);
    }
}

TEST(QuilvanixEvents, AHeldKeyStaysHeldThroughItsAutoRepeatReleases)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    Press(window, Qt::Key_A);
    ASSERT_TRUE(library->IsKeyHeld(Qt::Key_A));
    Release(window, Qt::Key_A, true);
    EXPECT_TRUE(library->IsKeyHeld(Qt::Key_A));
    Release(window, Qt::Key_A);
    EXPECT_FALSE(library->IsKeyHeld(Qt::Key_A));
}

// In sketch mode a key the window accepts as a shortcut override reaches
// the focused widget as typing instead of running its shortcut.
TEST(QuilvanixEvents, InSketchModeOnlyEditingKeysKeepTheirShortcuts)
{
    Quilvanix window;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool typed;
    };
    const Case cases[] = {
        {Qt::Key_S, Qt::ControlModifier, true},  {Qt::Key_A, Qt::NoModifier, true},
        {Qt::Key_Z, Qt::NoModifier, true},       {Qt::Key_Z, Qt::ControlModifier, false},
        {Qt::Key_Y, Qt::ControlModifier, false}, {Qt::Key_C, Qt::ControlModifier, false},
        {Qt::Key_V, Qt::ControlModifier, false}, {Qt::Key_R, Qt::ControlModifier, false},
        {Qt::Key_Delete, Qt::NoModifier, false}, {Qt::Key_Backspace, Qt::NoModifier, false},
    };
    auto overridden = [&](const Case& c) {
        QKeyEvent event(QEvent::ShortcutOverride, c.key, c.modifiers);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    };
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    for (const Case& c : cases)
        EXPECT_EQ(overridden(c), c.typed) << c.key;
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_FALSE(overridden(cases[0]));
}

TEST(QuilvanixEvents, EscapeEndsTheTypedInputModeInTheTwoDEditor)
{
    Quilvanix window;
    View2DBase* view = window.Get2DView();
    ASSERT_NE(view, nullptr);
    PatternEditor* editor = view->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetEditMode(15, true, false);
    ASSERT_EQ(editor->GetEditMode(), 15);
    EXPECT_TRUE(Press(window, Qt::Key_Escape));
    EXPECT_EQ(editor->GetEditMode(), 40);
}

// Cancel keeps the window, the frame and the work folder; No closes and
// removes the work folder.
TEST(QuilvanixEvents, ACancelledSaveQuestionKeepsTheProgramRunning)
{
    TitleFrame frame;
    CountingStartUp startUp;
    ModifiedWindow window(nullptr, &frame, &startUp);
    frame.show();
    const QString folder = MakeProcessWorkFolder();
    ASSERT_FALSE(folder.isEmpty());

    Messages().Reset();
    Messages().QueueAnswer(2);
    window.action_AppExit->trigger();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("File not saved. Do you want to save?"));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("left.txt")));
    EXPECT_EQ(startUp.quits, 0);

    Messages().QueueAnswer(1);
    window.action_AppExit->trigger();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(startUp.quits, 1);
}

// The flip texts are plain only for a right press in the 3D edit mode 16;
// otherwise indented, as the form has them.
TEST(QuilvanixEvents, ARightPressInEditModeSixteenShowsThePlainFlipTexts)
{
    Quilvanix window;
    QMenu* menu = window.GetContextMenus().patternMenu3D;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(window.actionReverse_Horizontally, nullptr);
    auto press = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &event);
    };
    Library* library = Library::GetInstance();
    library->SetCurrent3DTool(16);
    press(Qt::RightButton);
    EXPECT_EQ(window.actionReverse_Horizontally->text(), QStringLiteral("Flip Horizontally"));
    EXPECT_EQ(window.actionReverse_Vertically->text(), QStringLiteral("Flip Vertically"));
    press(Qt::LeftButton);
    EXPECT_EQ(window.actionReverse_Horizontally->text(), QStringLiteral("    Flip Horizontally"));
    press(Qt::RightButton);
    library->SetCurrent3DTool(1);
    press(Qt::RightButton);
    EXPECT_EQ(window.actionReverse_Vertically->text(), QStringLiteral("    Flip Vertically"));
}

// After the teardown a main dock about to float no longer reaches the
// window, which would keep its layout for the redocking.
TEST(QuilvanixEvents, AfterTheTeardownNoDockSignalReachesTheWindow)
{
    for (const bool tornDown : {false, true}) {
        Quilvanix window;
        KqMainDockWidget* dock = window.Get3DWindowDock();
        ASSERT_NE(dock, nullptr);
        if (tornDown) {
            window.ReleaseBeforeDestruction();
            EXPECT_TRUE(window.GetDockShowActionMap().isEmpty());
            EXPECT_TRUE(window.GetDockDockingActionMap().isEmpty());
        }
        Q_EMIT dock->DockWidgetFloating(true);
        EXPECT_EQ(window.GetSavedMainDockGeometry().isEmpty(), tornDown);
        // The destructor runs it once more and finds nothing left.
    }
}
