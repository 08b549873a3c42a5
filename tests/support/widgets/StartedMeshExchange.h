#pragma once

// The started program driven through its mesh and scene file actions, for
// the screen tests of the imports and exports: the file and the import
// options answered, the export's file name and options answered and kept, a
// square garment draped for a moment, and the mesh exchange dialog answered
// as a user answers it.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include "Dialog/DialogImportOBJ.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"
#include "ui_ImportOBJ.h"

namespace QuilvanixTest {

// The window's action of that object name, null without one.
inline QAction* FindAction(Quilvane::Quilvanix& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// The window's open asker answers path; asked, when given, counts the
// questions.
inline void AnswerOpenFileWith(Quilvane::Quilvanix& window, const QString& path, int* asked = nullptr)
{
    window.askOpenFileName = [path, asked](const QString&, const QString&, QString* selected) {
        if (asked != nullptr)
            ++*asked;
        selected->clear();
        return path;
    };
}

// An import of path through the window: the open asker answers path, the
// import options asker the options.
inline void AnswerImportWith(Quilvane::Quilvanix& window, const QString& path,
                             const Quilvane::Quilvanix::ImportOptions& options = {})
{
    AnswerOpenFileWith(window, path);
    window.askImportOptions = [options](int, const QString&, bool) { return options; };
}

// The window's action of that name chosen as a user chooses it, and what
// it posts settled; a failure when the window has no such action.
inline void TriggerAction(Quilvane::Quilvanix& window, const char* name)
{
    QAction* action = FindAction(window, name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    Settle(20);
}

// Whether the program showed no message; the failure lists those it showed.
inline ::testing::AssertionResult NoMessageShown()
{
    if (Messages().Count() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Messages().Texts().join(QLatin1Char('|')).toStdString();
}

// The installed avatar, null without one.
inline Quilvane::Avatar* InstalledAvatar()
{
    return dynamic_cast<Quilvane::Avatar*>(Quilvane::Library::GetInstance()->GetAvatar());
}

// The installed avatar's current root, null without one.
inline Quilvane::AvatarRoot* CurrentAvatarRoot()
{
    Quilvane::Avatar* avatar = InstalledAvatar();
    return avatar != nullptr ? dynamic_cast<Quilvane::AvatarRoot*>(avatar->GetCurrentAvatarRoot()) : nullptr;
}

// The garment's cloth controller, null without one.
inline Quilvane::ClothController* CurrentCloth()
{
    return dynamic_cast<Quilvane::ClothController*>(Quilvane::Library::GetInstance()->GetClothController());
}

// How long a brief drape simulates (ms): a few steps, enough for the cloth
// to have its solver mesh and to move off its flat start.
constexpr int kBriefDrapeMilliseconds = 1500;

// A square pattern on the default avatar, simulated for a moment from the
// window's Simulate button, which is stopped again.
inline void DrapeSquareBriefly(Quilvane::Quilvanix& window)
{
    Quilvane::PatternEditor* editor = window.Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    AddSquarePattern(*editor);
    Settle(20);
    window.action_SimStop->setChecked(false);
    window.action_SimStop->trigger();
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < kBriefDrapeMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window.action_SimStop->isChecked())
        window.action_SimStop->trigger();
    Settle(20);
    // Simulating may make the cloth controller anew: callers look it up
    // after this.
    Quilvane::ClothController* cloth = CurrentCloth();
    ASSERT_NE(cloth, nullptr);
    ASSERT_FALSE(cloth->CollectPatterns().empty());
}

// The started program, for a test that goes on only when it came up with
// its default avatar.
class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
    }

    StartedWindow program;
    Quilvane::Quilvanix* window = nullptr;
};

// The started program for exports: the save asker answers savePath, and the
// export options asker takes what the window offers, as AnswerOptions
// changes it, keeping each kind asked for and the last answer.
class StartedMeshExportTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedProgramTest::SetUp());
        ASSERT_TRUE(folder.isValid());
        window->GetSaveDispatcher()->askSaveFileName = [this](const QString&, const QString&, QString*) {
            ++saveAsked;
            return savePath;
        };
        window->askMeshExportOptions = [this](int kind, Quilvane::MeshExchangeOption& options) {
            askedKinds.push_back(kind);
            AnswerOptions(options);
            asked = options;
            return true;
        };
    }

    // The test's changes to the options the window offers; none here.
    virtual void AnswerOptions(Quilvane::MeshExchangeOption&) {}

    QTemporaryDir folder;
    QString savePath;
    int saveAsked = 0;
    std::vector<int> askedKinds;
    Quilvane::MeshExchangeOption asked;
};

// The mesh exchange dialog answered as a user answers it, once it shows as
// the modal window (looked for every 50 ms, ten seconds at most): its kind
// is kept, onShown sees it, and its OK is clicked. When it never shows,
// every such dialog of the window is rejected, so that a late one does not
// hang the test. Made before the action that opens the dialog; the looks
// still pending end with it.
class MeshExchangeDialogAnswer {
public:
    explicit MeshExchangeDialogAnswer(Quilvane::Quilvanix& window,
                                      std::function<void(Quilvane::DialogImportOBJ&)> onShown = {})
        : window(window)
        , onShown(std::move(onShown))
    {
        QTimer::singleShot(kLookMilliseconds, &context, [this] { Look(); });
    }
    MeshExchangeDialogAnswer(const MeshExchangeDialogAnswer&) = delete;
    MeshExchangeDialogAnswer& operator=(const MeshExchangeDialogAnswer&) = delete;

    bool seen = false;
    QString kindName;

private:
    static constexpr int kLookMilliseconds = 50;
    static constexpr int kMostLooks = 200;

    void Look()
    {
        auto* dialog = qobject_cast<Quilvane::DialogImportOBJ*>(QApplication::activeModalWidget());
        if (dialog == nullptr && ++looks < kMostLooks) {
            QTimer::singleShot(kLookMilliseconds, &context, [this] { Look(); });
            return;
        }
        if (dialog == nullptr) {
            for (auto* running : window.findChildren<Quilvane::DialogImportOBJ*>())
                running->reject();
            return;
        }
        seen = true;
        kindName = dialog->GetKindName();
        Settle(10);
        if (onShown)
            onShown(*dialog);
        dialog->GetForm()->okButton->click();
    }

    Quilvane::Quilvanix& window;
    std::function<void(Quilvane::DialogImportOBJ&)> onShown;
    int looks = 0;
    QObject context;
};

} // namespace QuilvanixTest
