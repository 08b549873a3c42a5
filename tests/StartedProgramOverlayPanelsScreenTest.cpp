// The overlay icon panels over the started program's 3D window, reached
// with the mouse: hovering springs a panel's icons out, a click on an icon
// runs its action (the 3D picture changes), and choosing in a group panel
// checks the menu's action.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QTemporaryDir>

#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewMouse.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::ViewMouse;

namespace {

// Lets the icons' movements run to their end.
void RunAnimations(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

QPoint CentreOf(const BaseIcon* icon)
{
    return icon->mapToScene(icon->boundingRect().center()).toPoint();
}

// The pixels that differ clearly between two frames of one size.
int ChangedPixels(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60)
                ++changed;
        }
    return changed;
}

class StartedProgramOverlayPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.home.isValid());
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        host3D = window->Get3DViewWidget();
        ASSERT_NE(host3D, nullptr);
        view = host3D->GetScene();
        editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
        ASSERT_NE(editor, nullptr);
    }

    // A panel of cloth on the avatar's front: the garment panels' kind.
    void AddCloth()
    {
        auto* pattern = new Pattern(std::vector<vec2>{{-200, 0}, {200, 0}, {200, 500}, {-200, 500}});
        PatternList added(false);
        added.push_back(pattern);
        editor->AddPatterns(added, false, nullptr);
        Settle();
        if (Arrangement* place = FindArrangement(QStringLiteral("Front")))
            pattern->AssignArrangement(*place, false, true);
        Settle(10);
    }

    QImage Frame()
    {
        Settle(2);
        QPaintEvent event(host3D->rect());
        QCoreApplication::sendEvent(host3D, &event);
        return host3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    View3DWidget* host3D = nullptr;
    QtView3D* view = nullptr;
    PatternEditor* editor = nullptr;
};

} // namespace

TEST_F(StartedProgramOverlayPanels, HoverSpringsTheGarmentIconsOutAndAClickHidesTheCloth)
{
    AddCloth();
    ASSERT_NE(Library::GetInstance()->GetClothController(), nullptr);
    BasePanel* garment = view->GetMainIconPanel(QtView3D::GarmentIconPanel);
    ASSERT_NE(garment, nullptr);
    ASSERT_EQ(garment->scene(), view);
    BaseIcon* head = garment->GetHeadIcon();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetAction(), window->actionCloth_Icon);
    BaseIcon* cloth = garment->FindIcon(window->action_ShowCloth);
    ASSERT_NE(cloth, nullptr);
    EXPECT_FALSE(cloth->isVisible()) << "collapsed at start";
    const QImage shut = Frame();

    ViewMouse mouse(*host3D);
    mouse.Move(CentreOf(head));
    RunAnimations(800);
    EXPECT_TRUE(garment->IsOpen());
    EXPECT_TRUE(cloth->isVisible());
    // The second icon of the row, one icon and the gap right of the head.
    EXPECT_EQ(cloth->pos(), QPointF(29, 0));
    const QImage open = Frame();
    KeepScreenshot(open, QStringLiteral("overlay-garment-panel-open.png"));
    EXPECT_GT(ChangedPixels(shut, open), 100) << "the row of icons shows over the scene";

    // Along the row to the cloth icon and a click on it.
    ASSERT_TRUE(window->action_ShowCloth->isChecked());
    mouse.Move(CentreOf(head) + QPoint(14, 0));
    mouse.Click(CentreOf(cloth));
    EXPECT_FALSE(window->action_ShowCloth->isChecked());
    // Away from the panels, which close again, to compare the scene alone.
    mouse.Move(QPoint(host3D->width() / 2, host3D->height() - 20));
    RunAnimations(300);
    EXPECT_FALSE(garment->IsOpen());
    const QImage hidden = Frame();
    KeepScreenshot(hidden, QStringLiteral("overlay-cloth-hidden.png"));
    EXPECT_GT(ChangedPixels(shut, hidden), 200) << "the cloth went from the 3D picture";
}

TEST_F(StartedProgramOverlayPanels, ChoosingInTheGarmentStyleGroupChecksTheMenusAction)
{
    AddCloth();
    auto* group = qobject_cast<GroupIconPanel*>(view->GetMainIconPanel(QtView3D::GarmentStylePanel));
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->GetIcons().size(), 2);
    const QAction* before = group->GetHeadIcon()->GetAction();
    ASSERT_TRUE(before->isChecked());

    ViewMouse mouse(*host3D);
    mouse.Move(CentreOf(group->GetHeadIcon()));
    RunAnimations(700);
    EXPECT_TRUE(group->IsFrameExpanded());
    BaseIcon* choice = group->GetIcons()[1];
    EXPECT_TRUE(choice->isVisible());
    const QImage open = Frame();
    KeepScreenshot(open, QStringLiteral("overlay-garment-style-group-open.png"));

    QAction* chosen = choice->GetAction();
    mouse.Move(CentreOf(choice));
    mouse.Click(CentreOf(choice));
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_FALSE(before->isChecked());
    // The menu's own check follows: it is the same action.
    const QMenu* menu = window->menu_Display_3DGarment_Rendering_Style;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(chosen));
    EXPECT_EQ(group->GetHeadIcon(), choice);
    EXPECT_EQ(group->GetIcons().front(), choice);
    RunAnimations(400);
    EXPECT_EQ(choice->pos(), QPointF(0, 0)) << "the choice slid into the head's place";
}
