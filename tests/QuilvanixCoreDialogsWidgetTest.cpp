// The window's answers to the core's add-or-open questions and the commands
// it runs for the core.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "Dialog/DialogAddFile.h"
#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"
#include "ui_DialogAddFile.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::ShippedProject;
using QuilvanixTest::WindowAvatars;

namespace {

// A window whose saves are recorded, not written.
class RecordingSaves : public Quilvanix {
public:
    // The arguments of one SaveFileByKind call, in their order.
    struct Save {
        int kind;
        int option;
        QString path;
        bool flag;
    };
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override
    {
        saves.push_back({kind, option, path, flag});
        // Reports success, so the calling code carries on as after a real save.
        return true;
    }
    std::vector<Save> saves;
};

std::unique_ptr<Pattern> SquareFrom(const QString& source)
{
    // A pattern needs a current fabric, so one is added only if the library has none; repeated
    // calls therefore do not pile up fabrics.
    if (Library::GetInstance()->GetCurrentFabric() == nullptr)
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    auto pattern = std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The source path is the only thing that differs between these squares. An empty one stands
    // for a pattern that came from no file.
    pattern->SetElementOrigin(ElementOrigin(source, 0, 0, false, true));
    return pattern;
}

// How the add-file dialog is answered as soon as it runs.
enum class Answer { Add, Open, Cancel, Close };

// Answers the next add-file dialog: Add (with no translation), Open, Cancel
// or the title bar's close; counts the dialogs it answered.
void AnswerAddFileDialog(Answer answer, int& answered)
{
    // Has to be called before the code that opens the dialog, because a modal dialog blocks its
    // caller; the timer then fires inside the dialog's own event loop. The counter is captured by
    // reference and must outlive that moment.
    QTimer::singleShot(0, [answer, &answered] {
        auto* dialog = qobject_cast<DialogAddFile*>(QApplication::activeModalWidget());
        // The cast also gives null when another kind of window is modal or none is. The counter
        // then stays as it was, so the caller's own check fails too.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the add-file dialog is not the modal window";
            return;
        }
        ++answered;
        Ui_DialogAddFile* ui = dialog->GetForm();
        // Zeroes the translation before any answer, so an accepted dialog yields a position of 0
        // whatever the form held at first.
        ui->doubleSpinBoxX->setValue(0.0);
        ui->doubleSpinBoxY->setValue(0.0);
        ui->doubleSpinBoxZ->setValue(0.0);
        switch (answer) {
        case Answer::Add:
            // The choice is clicked before OK, since OK ends the dialog.
            ui->radioLoadTypeAdd->click();
            ui->pushButtonOK->click();
            break;
        case Answer::Open:
            ui->radioLoadTypeOpen->click();
            ui->pushButtonOK->click();
            break;
        case Answer::Cancel: ui->pushButtonCancel->click(); break;
        case Answer::Close: dialog->close(); break;
        }
    });
}

} // namespace

TEST(QuilvanixCoreDialogs, TheGarmentAndAvatarQuestionsAnswerAddOpenOrCancel)
{
    struct Case {
        const char* name;
        bool boxesOn;
        Answer answer;
        bool startAdd;
        bool accepted;
        bool add;
    };
    // Start values are chosen to expose a change or its absence. "Open in place" starts with add
    // true and must turn it false, while "cancel" starts with true and must keep it. In the two
    // batch rows no dialog is scheduled, so their answer goes unused and contradicts the expected
    // result on purpose.
    const Case cases[] = {
        {"add", true, Answer::Add, false, true, true},
        {"open in place", true, Answer::Open, true, true, false},
        {"cancel", true, Answer::Cancel, true, false, true},
        // A dialog closed another way is no agreement to anything.
        {"closed", true, Answer::Close, false, false, false},
        // Without boxes the caller's choice stands, as the dialog's
        // automatic mode takes it.
        {"batch keeps add", false, Answer::Open, true, true, true},
        {"batch keeps open", false, Answer::Add, false, true, false},
    };
    Quilvanix window;
    const vec3 away(5.0f, 6.0f, 7.0f);
    for (const Case& c : cases) {
        Library::GetInstance()->SetMessageBoxesEnabled(c.boxesOn);
        // Form 0 asks the garment question and form 1 the avatar question; both must meet the same
        // expectations.
        for (int form = 0; form < 2; ++form) {
            Messages().Reset();
            int answered = 0;
            if (c.boxesOn)
                AnswerAddFileDialog(c.answer, answered);
            // Starts as the opposite of the expected value, so a call that leaves it untouched
            // fails.
            bool accepted = !c.accepted;
            bool add = c.startAdd;
            // Morph starts true and the frames at 0, so the false and the 30 expected further down
            // must have been written by the call.
            bool morph = true;
            vec3 position = away;
            float frames = 0.0f;
            if (form == 0)
                window.AskAddGarment(accepted, add, position);
            else
                window.AskAddAvatar(accepted, add, morph, position, frames);
            const std::string name = std::string(c.name) + (form == 0 ? " (garment)" : " (avatar)");
            EXPECT_EQ(accepted, c.accepted) << name;
            EXPECT_EQ(add, c.add) << name;
            EXPECT_EQ(answered, c.boxesOn ? 1 : 0) << name;
            EXPECT_EQ(Messages().Count(), 0) << name;
            // The dialog's translation (none here) when accepted, the
            // caller's value when cancelled.
            EXPECT_EQ(position.x, c.accepted ? 0.0f : away.x) << name;
            if (form == 1 && c.accepted && c.boxesOn) {
                EXPECT_FALSE(morph) << name;
                EXPECT_EQ(frames, 30.0f) << name;
            }
        }
    }
    // The switch sits in the library and not in the window, so it is turned on again for the tests
    // that follow.
    Library::GetInstance()->SetMessageBoxesEnabled(true);
}

TEST(QuilvanixCoreDialogs, AProjectOpenedInPlaceResetsTheDocumentFirstAndOneAddedJoinsIt)
{
    ASSERT_TRUE(QFile::exists(ShippedProject()));
    struct Case {
        const char* name;
        Answer answer;
        bool opened;
        int avatars;
        bool reset;
    };
    // One avatar is present before the second opening. Adding the same project makes 2, opening in
    // place replaces it and leaves 1, and cancelling leaves the 1 untouched.
    const Case cases[] = {
        {"open in place", Answer::Open, true, 1, true},
        {"add", Answer::Add, true, 2, false},
        {"cancel", Answer::Cancel, false, 1, false},
    };
    for (const Case& c : cases) {
        QuilvanixTest::InstallPatternEditorQueries();
        Quilvanix window;
        // Declared after the window it is tied to, so it is destroyed before that window.
        WindowAvatars installed(window);
        bool addMode = false;
        // The last argument is false for this first load and no answer is scheduled for it; the
        // second load passes true and must bring up exactly one dialog.
        ASSERT_TRUE(window.OpenProjectFile(ShippedProject(), 0, addMode, true, false));
        ASSERT_EQ(installed.Count(), 1);
        const QString titleBefore = window.GetDocumentTitle();
        Messages().Reset();
        int answered = 0;
        AnswerAddFileDialog(c.answer, answered);

        EXPECT_EQ(window.OpenProjectFile(ShippedProject(), 0, addMode, true, true), c.opened) << c.name;

        EXPECT_EQ(answered, 1) << c.name;
        EXPECT_EQ(installed.Count(), c.avatars) << c.name;
        // The flag is handed in by reference and reports the choice back. It is still false from
        // the first load, so only Add may turn it true.
        EXPECT_EQ(addMode, c.answer == Answer::Add) << c.name;
        // The reset names the document "Untitled"; the project read after
        // it is the document's project.
        EXPECT_EQ(window.GetDocumentTitle(), c.reset ? QStringLiteral("Untitled") : titleBefore) << c.name;
        // Both loads read the same file, so the record must hold this path in all three cases,
        // even after a reset or a cancel.
        EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord)->path, ShippedProject()) << c.name;
    }
}

TEST(QuilvanixCoreDialogs, DeletingAvatarsTakesOnlyTheSelectedOnes)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    // Without an avatar manager nothing happens.
    window.OnDeleteAvatar();

    WindowAvatars installed(window);
    bool addMode = false;
    ASSERT_TRUE(window.OpenProjectFile(ShippedProject(), 0, addMode, true, false));
    ASSERT_EQ(installed.Count(), 1);
    // Drops any selection there may be, so the next call has avatars to delete but none selected.
    Library::GetInstance()->ClearSelection();
    window.OnDeleteAvatar();
    EXPECT_EQ(installed.Count(), 1);

    // Index 0 is valid because the count was just confirmed to be 1. Selecting this root is the
    // only difference from the call before, which deleted nothing.
    installed.avatars.GetAvatarRootAt(0)->Select();
    window.OnDeleteAvatar();
    EXPECT_EQ(installed.Count(), 0);
}

TEST(QuilvanixCoreDialogs, TheAccessoryMakerNeedsAnAvatar)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    window.OpenAccessoryMaker();
    // Asserted and not merely expected, since the lines below read the last message and need one
    // to be there.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to open the Avatar file."));
    EXPECT_EQ(Messages().Last().type, 2);

    WindowAvatars installed(window);
    bool addMode = false;
    ASSERT_TRUE(window.OpenProjectFile(ShippedProject(), 0, addMode, true, false));
    // Drops the earlier failure message and anything the project load posted, so the zero below
    // speaks only for the second call.
    Messages().Reset();
    window.OpenAccessoryMaker();
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(QuilvanixCoreDialogs, SavingTheAvatarAsksForItsFile)
{
    RecordingSaves window;
    window.OnFileSaveAvatarDisableExportOBJ();
    // Guards the indexing below: with no recorded save the test stops here.
    ASSERT_EQ(window.saves.size(), 1u);
    EXPECT_EQ(window.saves[0].kind, FileType::Avatar);
    EXPECT_EQ(window.saves[0].option, 0);
    EXPECT_TRUE(window.saves[0].path.isEmpty());
    EXPECT_FALSE(window.saves[0].flag);
}

TEST(QuilvanixCoreDialogs, DeletingScenePropsEmptiesTheirStoreAndThePage)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    library->SetSceneProp(7, QStringLiteral("/tmp/chair.obj"));
    library->SetSceneProp(9, QStringLiteral("/tmp/table.obj"));
    // Declared after the window, so it is destroyed first; the page must have let go of its
    // pointer by then, which the last check confirms.
    Element shown;
    window.ShowProperties({&shown});

    window.OnDeleteSceneProp();

    EXPECT_EQ(library->GetScenePropCount(), 0);
    EXPECT_TRUE(library->GetScenePropLinks().empty());
    EXPECT_TRUE(window.GetPropertyEditorElementList().empty());
}

TEST(QuilvanixCoreDialogs, TheRefreshSourceIsTheOneFileThePatternsCameFrom)
{
    struct Case {
        const char* name;
        QStringList sources;
        // An empty path doubles as the expectation that the call returns false.
        QString path;
    };
    const Case cases[] = {
        {"one file twice", {"/p/coat.dxf", "/p/coat.dxf"}, "/p/coat.dxf"},
        {"one file and none", {"", "/p/coat.dxf"}, "/p/coat.dxf"},
        // No dialog offers the choice among several: none is taken.
        {"two files", {"/p/coat.dxf", "/p/sleeve.dxf"}, ""},
        {"no source", {""}, ""},
    };
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    PatternEditor* editor = window.Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        // This vector owns the patterns, while the editor's list receives only raw pointers to
        // them.
        std::vector<std::unique_ptr<Pattern>> patterns;
        for (const QString& source : c.sources) {
            patterns.push_back(SquareFrom(source));
            editor->GetPatterns().push_back(patterns.back().get());
        }
        // A leftover value shows that the path is written even on failure: two different files
        // must give an empty string, not "stale".
        QString path = QStringLiteral("stale");
        EXPECT_EQ(window.GetPreLoadedFilePath(path), !c.path.isEmpty()) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
        // Cleared before the owning vector goes out of scope at the end of the pass, so the editor
        // is not left with dangling pointers and the next case starts from an empty list.
        editor->GetPatterns().clear();
    }
}
