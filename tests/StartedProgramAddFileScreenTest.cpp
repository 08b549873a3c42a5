// File > Add > Project in the started program with a garment on the avatar:
// the open and add options come up, adding the project's garment alone with
// a translation places a second garment beside the first and leaves the
// avatars as they were, and the choices come back in the next dialog. With
// QV_SCREENSHOT_DIR=<folder> the dialog's picture goes there.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include "Dialog/DialogAddFile.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Avatar/Avatar.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_DialogAddFile.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// Answers the add-file dialog with the step once it is up; seen tells
// whether it came.
void AnswerAddFileDialog(const std::function<void(DialogAddFile&)>& step, bool& seen)
{
    QTimer::singleShot(50, [step, &seen] {
        auto* dialog = qobject_cast<DialogAddFile*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            AnswerAddFileDialog(step, seen);
            return;
        }
        seen = true;
        step(*dialog);
    });
}

unsigned int AvatarCount()
{
    unsigned int count = 0;
    while (Avatar::GetInstalled()->GetAvatarRootAt(count) != nullptr)
        ++count;
    return count;
}

} // namespace

TEST(StartedProgramAddFile, AddingAProjectAsksForItsOptionsAndKeepsThem)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    QuilvanixTest::AddSquarePattern(*program.editor);
    ASSERT_EQ(program.editor->GetPatterns().size(), 1u);

    const QString projectPath = program.home.filePath(QStringLiteral("added.zprj"));
    window->GetSaveDispatcher()->askSaveFileName = [&projectPath](const QString&, const QString& filters,
                                                                  QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return projectPath;
    };
    window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo::exists(projectPath));
    window->askOpenFileName = [&projectPath](const QString&, const QString&, QString*) { return projectPath; };
    const unsigned int avatarsBefore = AvatarCount();

    bool seen = false;
    AnswerAddFileDialog(
        [](DialogAddFile& dialog) {
            Ui_DialogAddFile* ui = dialog.GetForm();
            EXPECT_TRUE(ui->radioLoadTypeAdd->isChecked());
            EXPECT_TRUE(ui->checkBoxGarment->isEnabled());
            ui->checkBoxAvatar->setChecked(false);
            ui->comboBoxUnit->setCurrentIndex(1);
            ui->doubleSpinBoxX->setValue(80.0);
            ui->pushButtonOK->click();
        },
        seen);
    window->action_AddProject->trigger();
    Settle(20);
    ASSERT_TRUE(seen);

    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetPatterns().size(), 2u);
    auto* first = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    auto* added = dynamic_cast<Pattern*>(editor->GetPatterns()[1]);
    ASSERT_TRUE(first != nullptr && added != nullptr);
    // The translation is the direction in which the added garment is laid
    // out beside the first in 2D: to the right, clear of it.
    const vec2 apart = added->GetBounds().GetCenter() - first->GetBounds().GetCenter();
    EXPECT_GE(apart.x, 400.0f);
    EXPECT_NEAR(apart.y, 0.0f, 0.01f);
    EXPECT_EQ(AvatarCount(), avatarsBefore);

    // The next dialog starts from the choices accepted last; Cancel adds
    // nothing.
    seen = false;
    AnswerAddFileDialog(
        [](DialogAddFile& dialog) {
            Ui_DialogAddFile* ui = dialog.GetForm();
            EXPECT_EQ(ui->comboBoxUnit->currentIndex(), 1);
            EXPECT_EQ(ui->labelUnitX->text(), "cm");
            EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 80.0);
            EXPECT_TRUE(ui->checkBoxGarment->isChecked());
            EXPECT_FALSE(ui->checkBoxAvatar->isChecked());
            EXPECT_TRUE(QuilvanixTest::KeepScreenshot(dialog, QStringLiteral("add-project-options.png")));
            ui->pushButtonCancel->click();
        },
        seen);
    window->action_AddProject->trigger();
    Settle(20);
    ASSERT_TRUE(seen);
    EXPECT_EQ(window->Get2DViewWidget()->GetScene()->GetPatternEditor()->GetPatterns().size(), 2u);
}
