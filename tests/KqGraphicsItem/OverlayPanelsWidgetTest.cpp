// The overlay icon panels over the 3D window: how a check panel pops its
// icons out and what its kinds allow, how a click reaches the action, and
// how a group panel stretches its frame and swaps its head.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPixmap>
#include <QPropertyAnimation>

#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconBackgroundImage.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

constexpr int kGarment = 0;
constexpr int kAvatar = 1;
constexpr int kAlways = 2;

QIcon SolidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// An avatar manager that holds avatars.
class LoadedAvatar : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    bool HasAvatarRoots() const override { return true; }
};

// Runs the event loop until every animation of the items has ended.
void FinishAnimations(int milliseconds = 800)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class OverlayPanels : public ::testing::Test {
protected:
    void TearDown() override
    {
        scene.clear();
        Library::GetInstance()->SetClothController(nullptr);
        Library::GetInstance()->SetAvatar(nullptr);
        Library::GetInstance()->SetCurrent3DTool(0);
        ColorAndStyleSheet::GetInstance()->baseIconSpacing = 1.0f;
    }

    QAction* NewAction(const char* name, bool withIcon = true, bool checkable = true)
    {
        auto* action = new QAction(QString::fromLatin1(name), &owner);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        if (withIcon)
            action->setIcon(SolidIcon(Qt::red));
        return action;
    }

    // A check panel as the 3D window makes it: collapsed, head first.
    CheckIconPanel* MakeCheckPanel(const QList<QAction*>& actions, int kind, bool vertical = false)
    {
        auto* panel = new CheckIconPanel(&scene, kind);
        panel->SetVertical(vertical);
        panel->SetPosition(QPointF(10, 10));
        scene.addItem(panel);
        for (QAction* action : actions) {
            auto* icon = new BaseIcon(panel, action);
            icon->CreatePosAnimation();
            icon->CreateRotationAnimation();
            icon->CreateScaleAnimation();
            panel->AddIcon(icon);
        }
        panel->SelectHeadIcon(0);
        panel->ApplyExpanded(false);
        return panel;
    }

    // The scene's mouse press and release at a scene point.
    void Mouse(QEvent::Type type, const QPointF& at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QApplication::sendEvent(&scene, &event);
    }
    void Click(const QPointF& press, const QPointF& release)
    {
        Mouse(QEvent::GraphicsSceneMousePress, press);
        Mouse(QEvent::GraphicsSceneMouseRelease, release);
    }

    QObject owner;
    QGraphicsScene scene;
};

} // namespace

TEST_F(OverlayPanels, ExpandingPopsTheIconsOutAlongTheRowWithTheGapAndDownTheColumnWithout)
{
    const struct {
        const char* name;
        bool vertical;
        float gap;
        QPointF second, third;
        QRectF expanded;
    } cases[] = {
        {"row, gap 1", false, 1.0f, {29, 0}, {58, 0}, {0, 0, 84, 28}},
        {"row, gap 0", false, 0.0f, {28, 0}, {56, 0}, {0, 0, 84, 28}},
        {"column, gap 3", true, 3.0f, {0, 28}, {0, 56}, {0, 0, 28, 84}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColorAndStyleSheet::GetInstance()->baseIconSpacing = c.gap;
        CheckIconPanel* panel = MakeCheckPanel({NewAction("a"), NewAction("b"), NewAction("c")}, kAlways, c.vertical);
        const QList<BaseIcon*> icons = panel->GetIcons();
        ASSERT_EQ(icons.size(), 3);
        EXPECT_TRUE(icons[0]->IsHead());
        EXPECT_FALSE(icons[1]->isVisible()) << "a new panel shows its head only";
        EXPECT_EQ(panel->boundingRect(), QRectF(0, 0, 28, 28));

        panel->OnHoverChanged(true);
        // The pop-in starts at the centre of the final place, at no size.
        EXPECT_EQ(icons[1]->pos(), c.second + QPointF(14, 14));
        EXPECT_EQ(icons[1]->GetScale(), QPointF(1, 1));
        FinishAnimations();
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_TRUE(icons[1]->isVisible());
        EXPECT_EQ(icons[1]->pos(), c.second);
        EXPECT_EQ(icons[2]->pos(), c.third);
        EXPECT_EQ(icons[2]->transform(), QTransform());
        // The gap is no part of the panel's rectangle.
        EXPECT_EQ(panel->boundingRect(), c.expanded);

        // Collapsing hides the icons at once while they still shrink.
        panel->OnHoverChanged(false);
        EXPECT_FALSE(panel->IsOpen());
        EXPECT_FALSE(icons[1]->isVisible());
        EXPECT_EQ(icons[1]->GetScaleAnimation()->state(), QAbstractAnimation::Running);
        EXPECT_EQ(icons[1]->GetScale(), QPointF(0, 0));
        EXPECT_EQ(panel->boundingRect(), QRectF(0, 0, 28, 28));
        // Expanding again restarts the pop-in from the centre.
        panel->OnHoverChanged(true);
        EXPECT_EQ(icons[1]->pos(), c.second + QPointF(14, 14));
        delete panel;
    }
}

TEST_F(OverlayPanels, AGarmentOrAvatarPanelReactsOnlyWhileItsKindIsAvailable)
{
    Library* library = Library::GetInstance();
    Controller cloth;
    LoadedAvatar avatar;
    const struct {
        const char* name;
        int kind;
        std::function<void()> makeAvailable;
        std::function<void()> withdraw;
    } cases[] = {
        {"garment without cloth", kGarment, [&] { library->SetClothController(&cloth); },
         [&] { library->SetClothController(nullptr); }},
        {"garment under the pin tool", kGarment, [&] { library->SetCurrent3DTool(0); },
         [&] {
             library->SetClothController(&cloth);
             library->SetCurrent3DTool(18);
         }},
        {"avatar without avatar", kAvatar, [&] { library->SetAvatar(&avatar); }, [&] { library->SetAvatar(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.withdraw();
        CheckIconPanel* panel = MakeCheckPanel({NewAction("a"), NewAction("b")}, c.kind);
        BaseIcon* head = panel->GetIcons()[0];
        panel->OnHoverChanged(true);
        EXPECT_FALSE(panel->IsOpen());
        EXPECT_FALSE(panel->GetIcons()[1]->isVisible());
        EXPECT_FALSE(head->IsInteractive());
        // A click on the head of an unavailable panel does nothing.
        Click(QPointF(20, 20), QPointF(20, 20));
        EXPECT_FALSE(head->GetAction()->isChecked());

        // The next hover finds the kind available.
        panel->OnHoverChanged(false);
        c.makeAvailable();
        panel->OnHoverChanged(true);
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_TRUE(head->IsInteractive());
        delete panel;
    }
}

TEST_F(OverlayPanels, APanelWithItsHeadHiddenDoesNotExpandOnHover)
{
    CheckIconPanel* panel = MakeCheckPanel({NewAction("a"), NewAction("b")}, kAlways);
    panel->SetHeadVisible(false);
    panel->OnHoverChanged(true);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->GetIcons()[1]->isVisible());
    EXPECT_EQ(panel->boundingRect(), QRectF(0, 0, 28, 28));
    // Without its hover switch a panel ignores the pointer altogether.
    panel->SetHeadVisible(true);
    panel->SetExpandOnHover(false);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(panel, &enter);
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(OverlayPanels, AReleaseOnTheIconUpToItsFarEdgesTriggersItsActionAndOneOutsideDoesNot)
{
    QAction* cloth = NewAction("show cloth");
    CheckIconPanel* panel = MakeCheckPanel({cloth}, kAlways);
    BaseIcon* icon = panel->GetIcons()[0];
    int triggered = 0;
    QObject::connect(cloth, &QAction::triggered, [&triggered] { ++triggered; });
    // The icon covers scene x and y from 10 to 38.
    const struct {
        QPointF release;
        bool triggers;
    } cases[] = {
        {{20, 20}, true}, {{38, 38}, true}, {{10, 10}, true}, {{38.5, 20}, false}, {{20, 39}, false},
    };
    int expected = 0;
    for (const auto& c : cases) {
        Click(QPointF(20, 20), c.release);
        expected += c.triggers ? 1 : 0;
        EXPECT_EQ(triggered, expected) << c.release.x() << ", " << c.release.y();
        EXPECT_FALSE(icon->IsPressed());
    }
    // Checkable: an odd number of clicks leaves it checked, and the icon
    // drew itself anew from its toggled signal.
    EXPECT_TRUE(cloth->isChecked());
}

TEST_F(OverlayPanels, TheIconsLookFollowsItsActionAndItsPanelsKind)
{
    QAction* action = NewAction("a");
    CheckIconPanel* garment = MakeCheckPanel({action}, kGarment);
    BaseIcon* icon = garment->GetIcons()[0];
    // No cloth: drawn disabled, in the action's check state.
    action->setChecked(true);
    BaseIcon::Look look = icon->ChooseLook();
    EXPECT_EQ(look.mode, QIcon::Disabled);
    EXPECT_EQ(look.state, QIcon::On);
    Controller cloth;
    Library::GetInstance()->SetClothController(&cloth);
    look = icon->ChooseLook();
    EXPECT_EQ(look.mode, QIcon::Normal);
    EXPECT_EQ(look.state, QIcon::On);
    action->setEnabled(false);
    look = icon->ChooseLook();
    EXPECT_EQ(look.mode, QIcon::Disabled);
    EXPECT_EQ(look.state, QIcon::Off);
}

TEST_F(OverlayPanels, IconsWithoutAPixmapStayOutOfThePanelAndTheHeadIndexCountsTheKeptOnes)
{
    QAction* plain = NewAction("no icon", false);
    QAction* first = NewAction("first");
    QAction* second = NewAction("second");
    CheckIconPanel* panel = MakeCheckPanel({plain, first, second}, kAlways);
    ASSERT_EQ(panel->GetIcons().size(), 2);
    EXPECT_EQ(panel->GetHeadIcon()->GetAction(), first);
    EXPECT_EQ(panel->FindIcon(plain), nullptr);
    // It takes no clicks in the head's place.
    ASSERT_EQ(panel->childItems().size(), 3);
    EXPECT_FALSE(panel->childItems()[0]->isVisible());
    EXPECT_EQ(panel->FindIcon(second), panel->GetIcons()[1]);
    // An index outside the list makes no head.
    CheckIconPanel* other = MakeCheckPanel({}, kAlways);
    other->SelectHeadIcon(3);
    EXPECT_EQ(other->GetHeadIcon(), nullptr);
    EXPECT_EQ(other->boundingRect(), QRectF());
}

TEST_F(OverlayPanels, ANullActionOrAMovementWithoutItsAnimationFailsTheAssertion)
{
    QuilvanixTest::ExpectAssertions expect;
    {
        BaseIcon icon(nullptr, nullptr);
        EXPECT_EQ(expect.Count(), 1);
    }
    BaseIcon icon(nullptr, NewAction("a"));
    icon.SlideTo(QPointF(5, 5));
    icon.PopIn(QPointF(5, 5));
    EXPECT_EQ(icon.pos(), QPointF(0, 0)) << "nothing moved";
    EXPECT_GE(expect.Count(), 3);
}

namespace {

// A group panel over a menu of exclusive choices, the second checked, with a
// separator before the last.
class GroupPanel : public OverlayPanels {
protected:
    void SetUp() override
    {
        auto* group = new QActionGroup(&menu);
        for (const char* name : {"thick", "texture", "mesh"}) {
            if (QLatin1String(name) == QLatin1String("mesh"))
                menu.addSeparator();
            QAction* action = NewAction(name);
            group->addAction(action);
            menu.addAction(action);
            choices.append(action);
        }
        choices[1]->setChecked(true);
        panel = new GroupIconPanel(&scene, kAlways);
        panel->SetPosition(QPointF(10, 68));
        scene.addItem(panel);
        panel->BuildChoices(&scene, menu.actions());
    }
    QStringList Order() const
    {
        QStringList names;
        for (const BaseIcon* icon : panel->GetIcons())
            names << icon->GetAction()->objectName();
        return names;
    }
    GroupIconBackgroundImage* Piece(int kind) const { return panel->GetFramePieces()[kind]; }

    // A new head is shown only while a main frame exists.
    RecordingMainFrame frame;
    QMenu menu;
    QList<QAction*> choices;
    GroupIconPanel* panel = nullptr;
};

} // namespace

TEST_F(GroupPanel, ANewGroupShowsTheCheckedChoiceFirstInItsCollapsedFrame)
{
    // The separator is no icon.
    EXPECT_EQ(Order(), QStringList({"texture", "thick", "mesh"}));
    EXPECT_TRUE(panel->GetIcons()[0]->IsHead());
    EXPECT_TRUE(panel->GetIcons()[0]->isVisible());
    EXPECT_FALSE(panel->GetIcons()[1]->isVisible());
    EXPECT_FALSE(panel->IsFrameExpanded());
    // Corners of 4, edges and centre of 20: a frame the size of one icon.
    ASSERT_EQ(panel->GetFramePieces().size(), 9);
    const QPointF places[] = {{0, 0}, {4, 0}, {24, 0}, {0, 4}, {4, 4}, {24, 4}, {0, 24}, {4, 24}, {24, 24}};
    for (int kind = 0; kind < 9; ++kind) {
        EXPECT_EQ(Piece(kind)->pos(), places[kind]) << kind;
        EXPECT_FALSE(Piece(kind)->GetPixmap().isNull()) << kind;
    }
    EXPECT_EQ(panel->GetPieceLength(0, false), 4.0f);
    EXPECT_EQ(panel->GetPieceLength(4, true), 20.0f);
}

TEST_F(GroupPanel, HoveringStretchesTheMiddleAndMovesTheFarColumnAndLeavingSnapsBack)
{
    panel->OnHoverChanged(true);
    FinishAnimations();
    EXPECT_TRUE(panel->IsFrameExpanded());
    // Edge to edge, without gap.
    EXPECT_EQ(panel->GetIcons()[1]->pos(), QPointF(28, 0));
    EXPECT_EQ(panel->GetIcons()[2]->pos(), QPointF(56, 0));
    EXPECT_EQ(panel->boundingRect(), QRectF(0, 0, 84, 28));
    // (84 − 2 · 4) / 20.
    for (int kind : {1, 4, 7}) {
        EXPECT_DOUBLE_EQ(Piece(kind)->GetScale().x(), 3.8) << kind;
        EXPECT_DOUBLE_EQ(Piece(kind)->transform().m11(), 3.8) << kind;
    }
    for (int kind : {2, 5, 8})
        EXPECT_EQ(Piece(kind)->pos().x(), 80) << kind;
    EXPECT_EQ(Piece(0)->transform(), QTransform());

    panel->OnHoverChanged(false);
    EXPECT_FALSE(panel->GetIcons()[1]->isVisible());
    // Linear over 100 ms.
    EXPECT_EQ(Piece(4)->GetScaleAnimation()->duration(), 100);
    FinishAnimations(300);
    EXPECT_EQ(Piece(4)->transform(), QTransform());
    EXPECT_EQ(Piece(8)->pos(), QPointF(24, 24));
    EXPECT_EQ(panel->GetIcons()[1]->pos(), QPointF(0, 0));
}

TEST_F(GroupPanel, ChoosingInTheMenuSwapsTheNewHeadIntoTheHeadsPlace)
{
    // While collapsed, the other choices wait at the head's place.
    choices[2]->trigger();
    EXPECT_EQ(Order(), QStringList({"mesh", "thick", "texture"}));
    BaseIcon* head = panel->GetIcons()[0];
    EXPECT_TRUE(head->IsHead());
    EXPECT_TRUE(head->isVisible());
    EXPECT_FALSE(panel->GetIcons()[2]->IsHead());
    EXPECT_FALSE(panel->GetIcons()[2]->isVisible()) << "the former head is hidden with the other choices";
    // A press while the head slides is ignored.
    ASSERT_EQ(head->GetPosAnimation()->state(), QAbstractAnimation::Running);
    Click(QPointF(20, 78), QPointF(20, 78));
    EXPECT_TRUE(choices[2]->isChecked());
    FinishAnimations(400);
    EXPECT_EQ(head->pos(), QPointF(0, 0));

    // The release left the pointer over the panel, which opened: the former
    // head stands where the new one stood.
    EXPECT_TRUE(panel->IsFrameExpanded());
    FinishAnimations();
    EXPECT_EQ(panel->GetIcons()[1]->GetAction()->objectName(), QStringLiteral("thick"));
    EXPECT_EQ(panel->GetIcons()[2]->pos(), QPointF(56, 0));
    // A click on a choice checks its action; the frame stays open.
    Click(QPointF(10 + 30, 78), QPointF(10 + 30, 78));
    EXPECT_TRUE(choices[0]->isChecked());
    EXPECT_EQ(Order(), QStringList({"thick", "mesh", "texture"}));
    EXPECT_TRUE(panel->IsFrameExpanded());
    EXPECT_TRUE(panel->GetIcons()[1]->isVisible());
    FinishAnimations(400);
    EXPECT_EQ(panel->GetIcons()[0]->pos(), QPointF(0, 0));
    EXPECT_EQ(panel->GetIcons()[1]->pos(), QPointF(28, 0));

    // Choosing the head again changes nothing.
    head = panel->GetIcons()[0];
    panel->SelectIcon(head);
    EXPECT_EQ(Order(), QStringList({"thick", "mesh", "texture"}));
    EXPECT_EQ(head->GetPosAnimation()->state(), QAbstractAnimation::Stopped);
}

TEST_F(GroupPanel, ShowingAndHidingTakesTheFrameWithTheHead)
{
    panel->ShowPanel(false);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->GetIcons()[0]->isVisible());
    for (const GroupIconBackgroundImage* piece : panel->GetFramePieces())
        EXPECT_FALSE(piece->isVisible());
    // A hidden head keeps the group closed on hover.
    panel->OnHoverChanged(true);
    EXPECT_FALSE(panel->IsFrameExpanded());
    panel->ShowPanel(true);
    EXPECT_TRUE(Piece(4)->IsPieceVisible());
    EXPECT_TRUE(panel->GetIcons()[0]->isVisible());
}
