// The icon panels the window lays out over the 3D view: which actions, in
// which order, where, and what the feature switches add.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "View3DWidget.h"

using namespace Quilvane;

namespace {

using Panel = QtView3D::IconPanel;

constexpr int kOneOnOne = 62;
constexpr int kPuckering = 89;

QStringList NamesOf(const Panel* panel)
{
    QStringList names;
    if (panel != nullptr)
        for (const QAction* action : panel->actions)
            names << (action != nullptr ? action->objectName() : QStringLiteral("(deleted)"));
    return names;
}

class IconPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Quilvanix>();
        view = window->Get3DViewWidget()->GetScene();
        window->Get3DViewWidget()->resize(800, 600);
    }
    static void SetSwitch(int number, bool on) { Library::GetInstance()->SetPlugInEnabled(number, on); }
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

TEST_F(IconPanels, FiveMainPanelsStepDownByThePitchWithTheirActionsInOrder)
{
    // The window is built with puckering off, which takes its display
    // action: one stands in for it.
    auto* puckering = new QAction(window.get());
    puckering->setObjectName(QStringLiteral("actionShow_Puckering"));
    SetSwitch(kPuckering, true);
    window->CreateViewIconPanels();

    // The icon height 28 and the gap 1 of the default theme.
    ASSERT_EQ(window->GetViewIconPanelPitch(), 29);
    const struct {
        QtView3D::MainIconPanel slot;
        Panel::Type type;
        int kind;
        double y;
    } expected[] = {
        {QtView3D::GarmentIconPanel, Panel::Type::Check, 0, 10},
        {QtView3D::AvatarIconPanel, Panel::Type::Check, 1, 39},
        {QtView3D::GarmentStylePanel, Panel::Type::Group, 0, 68},
        {QtView3D::MapIconPanel, Panel::Type::Check, 0, 97},
        {QtView3D::AvatarStylePanel, Panel::Type::Group, 1, 126},
    };
    for (const auto& e : expected) {
        const Panel* panel = view->GetMainIconPanel(e.slot);
        ASSERT_NE(panel, nullptr) << e.slot;
        EXPECT_EQ(panel->type, e.type) << e.slot;
        EXPECT_EQ(panel->kind, e.kind) << e.slot;
        EXPECT_EQ(panel->position, QPointF(10, e.y)) << e.slot;
        EXPECT_TRUE(panel->iconsVisible && panel->headVisible) << e.slot;
    }

    const QStringList garment = NamesOf(view->GetMainIconPanel(QtView3D::GarmentIconPanel));
    EXPECT_EQ(garment.value(0), QStringLiteral("actionCloth_Icon"));
    EXPECT_EQ(garment.value(garment.size() - 2), QStringLiteral("actionShow_Puckering"));
    EXPECT_EQ(garment.value(garment.size() - 1), QStringLiteral("actionShow_Garment_Measurements"));
    EXPECT_EQ(NamesOf(view->GetMainIconPanel(QtView3D::AvatarIconPanel)).value(0), QStringLiteral("actionAvatar_Icon"));
    EXPECT_EQ(NamesOf(view->GetMainIconPanel(QtView3D::MapIconPanel)),
              QStringList({"actionFitmap_Icon", "action_ClothPressure", "actionStrain_Map", "actionFit_Map",
                           "action_ShowContactPoint"}));
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::GarmentStylePanel)->menu,
              window->findChild<QMenu*>(QStringLiteral("menu_Display_3DGarment_Rendering_Style")));
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::AvatarStylePanel)->menu,
              window->findChild<QMenu*>(QStringLiteral("menu_Display_Avatar_Rendering_Style")));
}

TEST_F(IconPanels, WithoutPuckeringTheGarmentPanelHasNoPuckeringIconAndMissingActionsAreLeftOut)
{
    auto* puckering = new QAction(window.get());
    puckering->setObjectName(QStringLiteral("actionShow_Puckering"));
    SetSwitch(kPuckering, false);
    delete window->action_ShowCloth;
    window->action_ShowCloth = nullptr;
    window->CreateViewIconPanels();
    const QStringList garment = NamesOf(view->GetMainIconPanel(QtView3D::GarmentIconPanel));
    EXPECT_FALSE(garment.contains(QStringLiteral("actionShow_Puckering")));
    EXPECT_FALSE(garment.contains(QStringLiteral("action_ShowCloth")));
    EXPECT_EQ(garment.value(1), QStringLiteral("action_ShowClothSeamLine"));
    for (const Panel* panel : view->GetIconPanels())
        EXPECT_FALSE(panel->actions.contains(nullptr));
}

TEST_F(IconPanels, APanelWithoutActionsIsNotMade)
{
    for (QAction** action : {&window->actionFitmap_Icon, &window->action_ClothPressure, &window->actionStrain_Map,
                             &window->actionFit_Map, &window->action_ShowContactPoint}) {
        delete *action;
        *action = nullptr;
    }
    window->findChild<QMenu*>(QStringLiteral("menu_Display_Avatar_Rendering_Style"))->clear();
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::MapIconPanel), nullptr);
    EXPECT_EQ(view->GetMainIconPanel(QtView3D::AvatarStylePanel), nullptr);
    EXPECT_EQ(view->GetIconPanels().size(), 3u);
}

TEST_F(IconPanels, ARebuildLeavesOneSetOfMainPanelsAndOneOnOnePanelsOnlyWithTheirFeature)
{
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetOneOnOneIconPanel(0), nullptr);
    EXPECT_EQ(view->GetIconPanels().size(), 5u);

    EnableOneOnOne();
    // The dock's title bar asks for the rebuild.
    window->RebuildViewIconPanels();
    window->RebuildViewIconPanels();
    EXPECT_EQ(view->GetIconPanels().size(), 7u);
    const Panel* exitPanel = view->GetOneOnOneIconPanel(0);
    const Panel* openPanel = view->GetOneOnOneIconPanel(1);
    ASSERT_NE(exitPanel, nullptr);
    ASSERT_NE(openPanel, nullptr);
    EXPECT_EQ(NamesOf(exitPanel), QStringList{QStringLiteral("Exit_OneOnOneMode")});
    EXPECT_EQ(NamesOf(openPanel), QStringList{QStringLiteral("Open_OneOnOne")});
    for (const Panel* panel : {exitPanel, openPanel}) {
        EXPECT_EQ(panel->kind, 2);
        EXPECT_FALSE(panel->iconsVisible);
        EXPECT_FALSE(panel->headVisible);
    }
    // The icons list no size: 30 pixels wide, from the right edge.
    EXPECT_EQ(exitPanel->position, QPointF(800 - 30 - 5, 10));
    EXPECT_EQ(openPanel->position, QPointF(800 - 60 - 5, 10));

    // The main panels go; the one-on-one panels stay until they are made
    // again.
    view->DeleteOverlayPanels();
    EXPECT_EQ(view->GetIconPanels().size(), 2u);
}

TEST_F(IconPanels, TheOneOnOnePanelsSitOneAndTwoIconWidthsFromTheRightEdge)
{
    EnableOneOnOne();
    QPixmap icon(48, 48);
    icon.fill(Qt::red);
    window->GetExitOneOnOneModeAction()->setIcon(QIcon(icon));
    window->CreateViewIconPanels();
    EXPECT_EQ(view->GetOneOnOneIconPanel(0)->position, QPointF(800 - 53, 10));
    EXPECT_EQ(view->GetOneOnOneIconPanel(1)->position, QPointF(800 - 101, 10));
}
