// The main window's view commands: the one-to-one screen's size record and
// mode, the background colour, the main camera and the frame-rate switch.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A window whose colour dialog answers what the test says.
class ColourWindow : public Quilvanix {
public:
    QColor PickBackgroundColor(const QColor& initial) override
    {
        shown = initial;
        return answer;
    }
    QColor answer;
    QColor shown;
};

// The size record goes to the debug stream once per one-to-one step.
int sizeReports = 0;
void CountSizeReports(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && text.startsWith(QLatin1String("width : ")))
        ++sizeReports;
}

class QuilvanixOneToOneScreen : public QuilvanixTest::FreshQuilvanixForm {
protected:
    void SetUp() override
    {
        FreshQuilvanixForm::SetUp();
        SetSwitch(62, true);
        window->BuildCommandGroup(62);
        screenAction = FormAction("action1_1_Screen");
        previousHandler = qInstallMessageHandler(CountSizeReports);
        sizeReports = 0;
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        FreshQuilvanixForm::TearDown();
    }
    Camera* CurrentCamera() const { return window->Get3DView()->GetCurrentCamera(); }

    QAction* screenAction = nullptr;
    QtMessageHandler previousHandler = nullptr;
};

} // namespace

TEST(QuilvanixViewCommands, TheScreenRecordCountsWholeInchesInMillimetres)
{
    struct Case {
        QRect available;
        int dpiX, dpiY;
        int width, height, widthMm, heightMm;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), 96, 96, 1920, 1080, 508, 279},
        // 19 whole inches, not 19.79.
        {QRect(0, 0, 1900, 1080), 96, 96, 1900, 1080, 482, 279},
        {QRect(0, 0, 1366, 768), 96, 96, 1366, 768, 355, 203},
        {QRect(100, 40, 1366, 768), 96, 120, 1366, 768, 355, 152},
        // A screen without a physical resolution counts as 96 DPI.
        {QRect(0, 0, 1366, 768), 0, -1, 1366, 768, 355, 203},
    };
    for (const Case& c : cases) {
        const Quilvanix::ScreenSizeRecord record = Quilvanix::MakeScreenSizeRecord(c.available, c.dpiX, c.dpiY);
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.height, c.height);
        EXPECT_EQ(record.widthMm, c.widthMm) << c.width << " at " << c.dpiX;
        EXPECT_EQ(record.heightMm, c.heightMm) << c.height << " at " << c.dpiY;
        EXPECT_GT(record.dpiX, 0);
        EXPECT_GT(record.dpiY, 0);
    }
}

TEST_F(QuilvanixOneToOneScreen, CheckingGoesToRealSizeAndUncheckingComesBack)
{
    ASSERT_NE(screenAction, nullptr);
    ASSERT_NE(CurrentCamera(), nullptr);
    QAction* fold = FormAction("actionFold_Pattern");
    QAction* zoom = FormAction("actionZoom_to_Selected");

    screenAction->trigger();
    EXPECT_TRUE(screenAction->isChecked());
    EXPECT_EQ(CurrentCamera()->GetProjectionMode(), Camera::OrthographicWidth);
    EXPECT_EQ(CurrentCamera()->GetOrthoScaleMode(), 0);
    EXPECT_TRUE(window->GetExitOneOnOneModeAction()->isVisible());
    for (QAction* action : {fold, zoom}) {
        if (action != nullptr) {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        }
    }

    screenAction->trigger();
    EXPECT_EQ(CurrentCamera()->GetProjectionMode(), Camera::Perspective);
    EXPECT_EQ(CurrentCamera()->GetOrthoScaleMode(), 1);
    EXPECT_FALSE(window->GetExitOneOnOneModeAction()->isVisible());
    for (QAction* action : {fold, zoom}) {
        if (action != nullptr) {
            EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(sizeReports, 2);
}

TEST_F(QuilvanixOneToOneScreen, LeavingByTheOverlayUnchecksWithoutRunningTheToggleAndKeepsOneConnection)
{
    ASSERT_NE(screenAction, nullptr);
    screenAction->trigger();
    ASSERT_TRUE(screenAction->isChecked());
    // A second connection made elsewhere must not survive as a double.
    QObject::connect(screenAction, &QAction::triggered, window.get(), &Quilvanix::OnOneToOneScreen);
    sizeReports = 0;

    window->GetExitOneOnOneModeAction()->trigger();
    EXPECT_FALSE(screenAction->isChecked());
    EXPECT_EQ(CurrentCamera()->GetProjectionMode(), Camera::Perspective);
    EXPECT_EQ(CurrentCamera()->GetOrthoScaleMode(), 1);
    // Only the exit's own report: the toggle's slot did not run.
    EXPECT_EQ(sizeReports, 1);

    sizeReports = 0;
    screenAction->trigger();
    EXPECT_EQ(sizeReports, 1);
    EXPECT_EQ(CurrentCamera()->GetProjectionMode(), Camera::OrthographicWidth);
    EXPECT_TRUE(QuilvanixTest::IsWired(screenAction, window.get(), "OnOneToOneScreen()"));
    EXPECT_FALSE(QuilvanixTest::IsWired(screenAction, window.get(), "OnOneToOneScreen()"));
}

TEST(QuilvanixViewCommands, TheSecondBackgroundColourFollowsTheFirstAlsoAfterACancel)
{
    ColourWindow window;
    View3DBase* view = window.Get3DView();
    ASSERT_NE(view, nullptr);
    view->SetBackgroundColors(vec4(0.2f, 0.4f, 0.6f, 1.0f));
    view->SetBackgroundColor(vec4(1.0f, 0.0f, 0.0f, 1.0f), false);

    window.OnChangeBackgroundColor();
    EXPECT_EQ(window.shown, QColor(255, 0, 0, 255));
    EXPECT_EQ(view->GetBackgroundColor().x, 1.0f);
    EXPECT_EQ(view->GetDefaultBackgroundColor().x, 1.0f);
    EXPECT_EQ(view->GetDefaultBackgroundColor().z, 0.0f);

    window.answer = QColor(0, 51, 255, 102);
    window.OnChangeBackgroundColor();
    const vec4 colour = view->GetBackgroundColor();
    EXPECT_FLOAT_EQ(colour.x, 0.0f);
    EXPECT_FLOAT_EQ(colour.y, 0.2f);
    EXPECT_FLOAT_EQ(colour.z, 1.0f);
    EXPECT_FLOAT_EQ(colour.w, 0.4f);
    EXPECT_FLOAT_EQ(view->GetDefaultBackgroundColor().y, 0.2f);
}

TEST(QuilvanixViewCommands, OnlyAFirstSelectedCameraThatIsNotCurrentBecomesTheMainCamera)
{
    Quilvanix window;
    View3DBase* view = window.Get3DView();
    ASSERT_NE(view, nullptr);
    Camera* main = view->GetCurrentCamera();
    ASSERT_NE(main, nullptr);
    Camera* other =
        view->CreateCamera(vec3(0.0f, 920.0f, 3000.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Side"), false, false);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(view->GetCurrentCamera(), main);
    Library* library = Library::GetInstance();

    // The current camera first: nothing, though the other follows it.
    library->ClearSelection();
    main->Select();
    other->Select();
    window.OnChangeMainCamera();
    EXPECT_EQ(view->GetCurrentCamera(), main);
    EXPECT_FALSE(other->IsActive());

    library->ClearSelection();
    other->Select();
    window.OnChangeMainCamera();
    EXPECT_EQ(view->GetCurrentCamera(), other);
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(main->IsActive());
    library->ClearSelection();
}

TEST(QuilvanixViewCommands, TheFrameRateSwitchTwiceIsWhereItWas)
{
    Quilvanix window;
    View3DBase* view = window.Get3DView();
    ASSERT_NE(view, nullptr);
    const bool before = view->IsShowStatistics();
    window.OnShowFrameRate();
    EXPECT_NE(view->IsShowStatistics(), before);
    window.OnShowFrameRate();
    EXPECT_EQ(view->IsShowStatistics(), before);
}

TEST(QuilvanixViewCommands, CommandsWhoseDialogIsMissingSaySo)
{
    Quilvanix window;
    for (void (Quilvanix::*command)() :
         {&Quilvanix::On3DGridBrightness, &Quilvanix::OnFormatBackground, &Quilvanix::OnOpneOneToOneDialog}) {
        Messages().Reset();
        (window.*command)();
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QStringLiteral("This command is not available in this version."));
    }
}
