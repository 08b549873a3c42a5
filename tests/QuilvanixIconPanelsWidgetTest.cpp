// The icon panels the window lays out over the 3D view: which actions, in
// which order, where, and what the feature switches add.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QSet>

#include <utility>

#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconBackgroundImage.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "View3DWidget.h"

using namespace Quilvane;

namespace {

using Panel = BasePanel;

// The same number serves twice: EnableOneOnOne passes it to SetSwitch as a switch and to
// BuildCommandGroup as a command group.
constexpr int kOneOnOne = 62;
constexpr int kPuckering = 89;

// A null panel gives an empty list, so a missing panel fails a name comparison instead of
// crashing. An icon whose action is gone still takes a place, as "(deleted)", which keeps the
// positions of the other names and makes a stale icon visible in the failure text.
QStringList NamesOf(const Panel* panel)
{
    QStringList names;
    if (panel != nullptr)
        for (const BaseIcon* icon : panel->GetIcons())
            names << (icon->GetAction() != nullptr ? icon->GetAction()->objectName() : QStringLiteral("(deleted)"));
    return names;
}

// The actions of a group's menu that carry an icon, in menu order.
QStringList IconActionsOf(const QMenu* menu)
{
    QStringList names;
    // Separators and actions without an icon are left out, because the result is compared with the
    // icons a group panel shows.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && !action->icon().isNull())
            names << action->objectName();
    return names;
}

// The cast of a null panel is null as well, so no panel counts as no group.
bool IsGroup(const Panel* panel)
{
    return qobject_cast<const GroupIconPanel*>(panel) != nullptr;
}

// Each test gets a fresh window and calls CreateViewIconPanels itself, after it has set the
// switches and changed the actions it is about.
class IconPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Quilvanix>();
        view = window->Get3DViewWidget()->GetScene();
        // The width of 800 is the right edge from which the one-on-one tests work out their
        // positions.
        window->Get3DViewWidget()->resize(800, 600);
    }
    static void SetSwitch(int number, bool on) { Library::GetInstance()->SetPlugInEnabled(number, on); }
    // The switch goes on first, then the record of built groups is dropped, then the group is
    // built, so the build runs with the feature on. A failed ASSERT leaves this helper only, not
    // the test that called it.
    void EnableOneOnOne()
    {
        SetSwitch(kOneOnOne, true);
        window->ForgetBuiltCommandGroups();
        window->BuildCommandGroup(kOneOnOne);
        ASSERT_NE(window->GetExitOneOnOneModeAction(), nullptr);
    }

    std::unique_ptr<Quilvanix> window;
    QtView3D* view = nullptr;
};

} // namespace

// The panel in place n stands at y = 10 + 29 * n, so the fifth, with n = 4, is at 10 + 116 = 126.
// All of them share x = 10.
TEST_F(IconPanels, FiveMainPanelsStepDownByThePitchWithTheirActionsInOrder)
{
    // The window is built with puckering off, which takes its display
    // action: one stands in for it.
    auto* puckering = new QAction(window.get());
    puckering->setObjectName(QStringLiteral("actionShow_Puckering"));
    QPixmap drawn(28, 28);
    drawn.fill(Qt::blue);
    puckering->setIcon(QIcon(drawn));
    // The switch goes on after the window was built and before the panels are made, so only the
    // making of the panels runs with it on.
    SetSwitch(kPuckering, true);
    window->CreateViewIconPanels();

    // The icon height 28 and the gap 1 of the default theme.
    ASSERT_EQ(window->GetViewIconPanelPitch(), 29);
    // Kind 0 is shared by the garment and map panels and kind 1 by the two avatar panels. The
    // one-on-one panels tested further down have kind 2.
    const struct {
        QtView3D::MainIconPanel slot;
        bool group;
        int kind;
        double y;
    } expected[] = {
        {QtView3D::GarmentIconPanel, false, 0, 10}, {QtView3D::AvatarIconPanel, false, 1, 39},
        {QtView3D::GarmentStylePanel, true, 0, 68}, {QtView3D::MapIconPanel, false, 0, 97},
        {QtView3D::AvatarStylePanel, true, 1, 126},
    };
    for (const auto& e : expected) {
        const Panel* panel = view->GetMainIconPanel(e.slot);
        ASSERT_NE(panel, nullptr) << e.slot;
        EXPECT_EQ(panel->scene(), view) << e.slot;
        EXPECT_EQ(IsGroup(panel), e.group) << e.slot;
        EXPECT_EQ(panel->GetKind(), e.kind) << e.slot;
        EXPECT_FALSE(panel->IsVertical()) << e.slot;
        EXPECT_EQ(panel->pos(), QPointF(10, e.y)) << e.slot;
        // Collapsed: the head alone shows.
        ASSERT_NE(panel->GetHeadIcon(), nullptr) << e.slot;
        EXPECT_TRUE(panel->GetHeadIcon()->isVisible()) << e.slot;
        EXPECT_FALSE(panel->IsOpen()) << e.slot;
    }

    // The last two names are counted from the end, so the icons between them and the head may
    // change without touching this test. For a list that is too short, value() returns an empty
    // string, which fails the comparison without reading out of range.
    const QStringList garment = NamesOf(view->GetMainIconPanel(QtView3D::GarmentIconPanel));
    EXPECT_EQ(garment.value(0), QStringLiteral("actionCloth_Icon"));
    EXPECT_EQ(garment.value(garment.size() - 2), QStringLiteral("actionShow_Puckering"));
    EXPECT_EQ(garment.value(garment.size() - 1), QStringLiteral("actionShow_Garment_Measurements"));
    EXPECT_EQ(NamesOf(view->GetMainIconPanel(QtView3D::AvatarIconPanel)).value(0), QStringLiteral("actionAvatar_Icon"));
    EXPECT_EQ(NamesOf(view->GetMainIconPanel(QtView3D::MapIconPanel)),
              QStringList({"actionFitmap_Icon", "action_ClothPressure", "actionStrain_Map", "actionFit_Map",
                           "action_ShowContactPoint"}));
    // A group holds its menu's choices, the checked one first.
    for (auto [slot, menuName] : {std::pair{QtView3D::GarmentStylePanel, "menu_Display_3DGarment_Rendering_Style"},
                                  std::pair{QtView3D::AvatarStylePanel, "menu_Display_Avatar_Rendering_Style"}}) {
        const QMenu* menu = window->findChild<QMenu*>(QLatin1String(menuName));
        ASSERT_NE(menu, nullptr);
        const QStringList shown = NamesOf(view->GetMainIconPanel(slot));
        const QStringList choices = IconActionsOf(menu);
        // Compared as sets because the checked choice moves to the front: with the third of A, B,
        // C checked, the panel starts with C while the menu still starts with A.
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(choices.begin(), choices.end())) << menuName;
        const QAction* head = view->GetMainIconPanel(slot)->GetHeadIcon()->GetAction();
        EXPECT_TRUE(head->isChecked()) << menuName;
        EXPECT_EQ(shown.value(0), head->objectName()) << menuName;
    }
}

// Two reasons for leaving an icon out are covered: a switch that is off and an action that does
// not exist.
TEST_F(IconPanels, WithoutPuckeringTheGarmentPanelHasNoPuckeringIconAndMissingActionsAreLeftOut)
{
    // The action exists under the expected name, so it is the switch that keeps it out and not a
    // failed search.
    auto* puckering = new QAction(window.get());
    puckering->setObjectName(QStringLiteral("actionShow_Puckering"));
    SetSwitch(kPuckering, false);
    delete window->action_ShowCloth;
    // Deleting the action leaves the member dangling, so it must be nulled before the panels are
    // made.
    window->action_ShowCloth = nullptr;
    window->CreateViewIconPanels();
    const QStringList garment = NamesOf(view->GetMainIconPanel(QtView3D::GarmentIconPanel));
    EXPECT_FALSE(garment.contains(QStringLiteral("actionShow_Puckering")));
    EXPECT_FALSE(garment.contains(QStringLiteral("action_ShowCloth")));
    // The seam line action moves up to the place right after the head, so the missing action
    // leaves no gap.
    EXPECT_EQ(garment.value(1), QStringLiteral("action_ShowClothSeamLine"));
    EXPECT_EQ(garment.value(0), QStringLiteral("actionCloth_Icon"));
}

TEST_F(IconPanels, APanelWithoutActionsIsNotMade)
{
    // The loop takes the addresses of the members so that each can be nulled along with the
    // deletion of its action.
    for (QAction** action : {&window->actionFitmap_Icon, &window->action_ClothPressure, &window->actionStrain_Map,
                             &window->actionFit_Map, &window->action_ShowContactPoint}) {
        delete *action;
        *action = nullptr;
    }
    window->findChild<QMenu*>(QStringLiteral("menu_Display_Avatar_Rendering_Style"))->clear();
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::MapIconPanel), nullptr);
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::AvatarStylePanel), nullptr);
    // Five main panels less the map panel and the avatar style group leave three.
    EXPECT_EQ(view->GetOverlayPanels().size(), 3u);
    // The refresh and a second delete skip the empty entries.
    view->RefreshOverlayPanels();
    view->DeleteOverlayPanels();
    view->DeleteOverlayPanels();
    EXPECT_TRUE(view->GetOverlayPanels().empty());
    EXPECT_TRUE(view->items().isEmpty());
}

TEST_F(IconPanels, ARebuildLeavesOneSetOfMainPanelsAndOneOnOnePanelsOnlyWithTheirFeature)
{
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetOneOnOneIconPanel(0), nullptr);
    EXPECT_EQ(view->GetOverlayPanels().size(), 5u);
    // The count with the five main panels alone is the base for the check after the rebuilds.
    const int items = view->items().size();

    EnableOneOnOne();
    // The dock's title bar asks for the rebuild.
    window->RebuildViewIconPanels();
    // The second rebuild would double the panels if the old set were not removed first.
    window->RebuildViewIconPanels();
    EXPECT_EQ(view->GetOverlayPanels().size(), 7u);
    // One copy of every panel and its icons in the scene.
    EXPECT_EQ(view->items().size(), items + 4);
    const Panel* exitPanel = view->GetOneOnOneIconPanel(0);
    const Panel* openPanel = view->GetOneOnOneIconPanel(1);
    ASSERT_NE(exitPanel, nullptr);
    ASSERT_NE(openPanel, nullptr);
    EXPECT_EQ(NamesOf(exitPanel), QStringList{QStringLiteral("Exit_OneOnOneMode")});
    EXPECT_EQ(NamesOf(openPanel), QStringList{QStringLiteral("Open_OneOnOne")});
    for (const Panel* panel : {exitPanel, openPanel}) {
        EXPECT_EQ(panel->GetKind(), 2);
        EXPECT_FALSE(panel->GetHeadIcon()->isVisible());
        EXPECT_FALSE(panel->GetHeadIcon()->isActive());
    }
    // The icons list no size: 30 pixels wide, from the right edge.
    EXPECT_EQ(exitPanel->pos(), QPointF(800 - 30 - 5, 10));
    EXPECT_EQ(openPanel->pos(), QPointF(800 - 60 - 5, 10));

    view->DeleteOverlayPanels();
    EXPECT_TRUE(view->GetOverlayPanels().empty());
}

// With an icon 48 wide and the margin of 5, the offsets are 48 + 5 = 53 and 2 * 48 + 5 = 101.
TEST_F(IconPanels, TheOneOnOnePanelsSitOneAndTwoIconWidthsFromTheRightEdge)
{
    EnableOneOnOne();
    QPixmap icon(48, 48);
    icon.fill(Qt::red);
    // Only the exit action gets the new icon, and both offsets follow from its width.
    window->GetExitOneOnOneModeAction()->setIcon(QIcon(icon));
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetOneOnOneIconPanel(0)->pos(), QPointF(800 - 53, 10));
    EXPECT_EQ(view->GetOneOnOneIconPanel(1)->pos(), QPointF(800 - 101, 10));
    // They keep their distance from the right edge as the view resizes.
    view->setSceneRect(0, 0, 640, 480);
    EXPECT_EQ(view->GetOneOnOneIconPanel(0)->pos(), QPointF(640 - 53, 10));
    EXPECT_EQ(view->GetOneOnOneIconPanel(1)->pos(), QPointF(640 - 101, 10));
}

TEST_F(IconPanels, TheMainFrameHidesAndShowsTheFiveMainPanelsWithTheGroupsFrames)
{
    EnableOneOnOne();
    window->CreateViewIconPanels();
    // The calls go through the base class, which is how code that knows only MainFrameBase reaches
    // the window.
    MainFrameBase* frame = window.get();
    frame->SetViewOverlaysVisible(false);
    for (QtView3D::MainIconPanel slot :
         {QtView3D::GarmentIconPanel, QtView3D::AvatarIconPanel, QtView3D::GarmentStylePanel, QtView3D::MapIconPanel,
          QtView3D::AvatarStylePanel})
        EXPECT_FALSE(view->GetMainIconPanel(slot)->GetHeadIcon()->isVisible()) << slot;
    const auto* group = qobject_cast<const GroupIconPanel*>(view->GetMainIconPanel(QtView3D::GarmentStylePanel));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->GetFramePieces().front()->isVisible());
    frame->SetViewOverlaysVisible(true);
    EXPECT_TRUE(group->GetFramePieces().front()->isVisible());
    EXPECT_TRUE(view->GetMainIconPanel(QtView3D::MapIconPanel)->GetHeadIcon()->isVisible());
    // The one-on-one buttons stay hidden until their view opens.
    EXPECT_FALSE(view->GetOneOnOneIconPanel(0)->GetHeadIcon()->isVisible());
}

TEST_F(IconPanels, TheViewsRefreshGivesEveryIconTheStylesCurrentSize)
{
    window->CreateViewIconPanels();
    ColorAndStyleSheet* style = ColorAndStyleSheet::GetInstance();
    // The style object is shared by the whole process, so its sizes are saved here and put back at
    // the end. The checks in between are EXPECTs, which do not return early and so cannot skip the
    // restore.
    const float width = style->baseIconWidth;
    const float height = style->baseIconHeight;
    style->baseIconWidth = 40.0f;
    style->baseIconHeight = 36.0f;
    static_cast<View3DBase*>(view)->RefreshOverlays();
    for (const Panel* panel : view->GetOverlayPanels())
        for (const BaseIcon* icon : panel->GetIcons())
            EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 40, 36));
    style->baseIconWidth = width;
    style->baseIconHeight = height;
}
