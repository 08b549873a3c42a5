// The started program's OBJ import through its own menu action and the real
// mesh exchange options dialog: the file comes from the window's open asker,
// the dialog is answered on screen, and its OK reaches the loader. With
// QV_SCREENSHOT_DIR=<folder> the dialog's picture goes there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "Quilvanix.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// A cube of side 1 in the file's units.
constexpr char kCube[] = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                         "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

} // namespace

TEST(StartedProgramImportOptions, AnOBJImportInInchesAtFullScaleHandsTheLoaderTheInchScale)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;

    const QString path = program.home.filePath(QStringLiteral("cube.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kCube);
    file.close();
    window->askOpenFileName = [&path](const QString&, const QString&, QString* selected) {
        selected->clear();
        return path;
    };
    // The real dialog runs; the wrapper only keeps what it answered.
    int askedMode = -1;
    Quilvanix::ImportOptions answered;
    answered.accepted = false;
    window->askImportOptions = [&](int mode, const QString& asked, bool add) {
        askedMode = mode;
        answered = window->RunImportOptionsDialog(mode, asked, add);
        return answered;
    };

    bool dialogSeen = false;
    QString title;
    bool poserUnitsShown = true;
    int tries = 0;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<DialogImportOBJ*>(QApplication::activeModalWidget());
        if (dialog == nullptr && ++tries < 200) {
            QTimer::singleShot(50, answer);
            return;
        }
        if (dialog == nullptr) {
            // Never the active modal window: end whatever runs so that the
            // test fails instead of hanging.
            for (auto* running : window->findChildren<DialogImportOBJ*>())
                running->reject();
            return;
        }
        dialogSeen = true;
        Ui_ImportOBJ* form = dialog->GetForm();
        form->rb_inch->click();
        form->scaleSpin->setValue(100.0);
        Settle(10);
        title = dialog->GetKindName();
        poserUnitsShown = form->rb_8feet->isVisible();
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("import_options_obj.png")));
        form->okButton->click();
    };
    QTimer::singleShot(50, answer);
    window->action_ImportOBJ->trigger();
    Settle(10);

    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(askedMode, 11);
    EXPECT_EQ(title, QStringLiteral("IMPORT_OBJ_ANY"));
    EXPECT_TRUE(poserUnitsShown);
    ASSERT_TRUE(answered.accepted);
    EXPECT_NEAR(answered.scale, 25.4f, 1e-4f);
    EXPECT_FALSE(answered.add);
    EXPECT_EQ(answered.objectType, 0);

    // A scale of 0 from any asker is refused before a loader sees it.
    const size_t boxes = QuilvanixTest::Messages().Entries().size();
    window->askImportOptions = [](int, const QString&, bool add) {
        Quilvanix::ImportOptions zero;
        zero.add = add;
        zero.scale = 0.0f;
        return zero;
    };
    window->action_ImportOBJ->trigger();
    Settle(10);
    ASSERT_EQ(QuilvanixTest::Messages().Entries().size(), boxes + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Texts().back(), QStringLiteral("The scale must be greater than 0."));
}
