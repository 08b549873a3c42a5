/*
 * Draws a QAction as a clickable, animated icon in a graphics scene. The action holds the state: a
 * click released inside the icon triggers it, and its toggled signal comes back through
 * OnChangeIconState, which updates the parent panel and asks for a repaint. Painting picks the
 * pixmap's mode and state from the action, the parent panel and the hover and press flags. The
 * moves work on animation members that stay null until the matching Create method has run.
 */
#include "KqGraphicsItem/BaseIcon.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTransform>

#include "KqGraphicsItem/BasePanel.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "KqGraphicsItem/RunPropertyAnimation.h"
#include "KqWidget/ChromeHost.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// The 3D window's dock is style source 1 of the window chrome.
constexpr int k3DWindowStyleSource = 1;

} // namespace

BaseIcon::BaseIcon(QGraphicsItem* parent, QAction* action) : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsSelectable);
    // The painted result is cached, so a new look is not drawn until update() asks for it; the
    // handlers that change a flag therefore end with that call.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // The size comes first, because SetAction renders the pixmap at iconWidth by iconHeight.
    UpdateIconSize();
    SetAction(action);
}

BaseIcon::~BaseIcon()
{
    for (QPropertyAnimation* animation : {posAnimation, rotationAnimation, scaleAnimation})
        if (animation != nullptr) {
            // A running animation would write into the item while it goes.
            animation->stop();
            // The animations are also children of the icon, so QObject's destructor deletes them
            // at the latest and Qt drops the deferred deletion.
            animation->deleteLater();
        }
}

// Null without an installed host or a dock that can scale; UpdateIconSize then keeps the unscaled
// base size.
const KqResizingWidgetInterface* BaseIcon::GetScaleSource()
{
    const ChromeHost* host = ChromeHost::GetInstalled();
    return host != nullptr
               ? dynamic_cast<const KqResizingWidgetInterface*>(host->GetStyleSourceDock(k3DWindowStyleSource))
               : nullptr;
}

void BaseIcon::SetAction(QAction* newAction)
{
    KQ_ASSERT(newAction != nullptr);
    if (newAction == nullptr)
        return;
    // Otherwise the icon would keep following the old action, and setting the same action twice
    // would run the slot twice per toggle.
    if (action != nullptr)
        disconnect(action, &QAction::toggled, this, &BaseIcon::OnChangeIconState);
    action = newAction;
    setToolTip(action->toolTip());
    LoadPixmap();
    // The signal reports later changes only, so the present check state is applied by hand.
    OnChangeIconState(action->isChecked());
    connect(action, &QAction::toggled, this, &BaseIcon::OnChangeIconState);
}

void BaseIcon::CreatePosAnimation()
{
    if (posAnimation == nullptr)
        posAnimation = new QPropertyAnimation(this, "pos", this);
}

void BaseIcon::CreateRotationAnimation()
{
    if (rotationAnimation == nullptr)
        rotationAnimation = new QPropertyAnimation(this, "rotation", this);
}

void BaseIcon::CreateScaleAnimation()
{
    if (scaleAnimation == nullptr)
        scaleAnimation = new QPropertyAnimation(this, "scale", this);
}

// Starts from the style's base size each time, so repeated calls do not multiply the scale.
void BaseIcon::UpdateIconSize()
{
    const ColorAndStyleSheet* style = ColorAndStyleSheet::GetInstance();
    iconWidth = static_cast<int>(style->baseIconWidth);
    iconHeight = static_cast<int>(style->baseIconHeight);
    if (const KqResizingWidgetInterface* scale = GetScaleSource()) {
        iconWidth = scale->ScaleInt(iconWidth);
        iconHeight = scale->ScaleInt(iconHeight);
    }
}

void BaseIcon::LoadPixmap()
{
    // Has to run before targetRect changes: boundingRect returns it, and the scene's index would
    // otherwise keep the old rectangle.
    prepareGeometryChange();
    pixmap = action != nullptr ? action->icon().pixmap(iconWidth, iconHeight, QIcon::Normal, QIcon::Off) : QPixmap();
    targetRect = QRect(0, 0, iconWidth, iconHeight);
    sourceRect = targetRect;
}

void BaseIcon::RefreshPixmap()
{
    UpdateIconSize();
    LoadPixmap();
}

QRectF BaseIcon::boundingRect() const
{
    return QRectF(targetRect);
}

// Hover is tested before press, and press before the resting looks. For an enabled, checked icon
// in a panel of active kind, hover gives Active/On, hover with press Selected/On, and rest
// Normal/On. If the kind is inactive, rest gives Disabled/On, and so does hover unless the parent
// is a CheckIconPanel.
BaseIcon::Look BaseIcon::ChooseLook() const
{
    Look look;
    if (action == nullptr)
        return look;
    const bool checked = action->isChecked();
    const bool enabled = action->isEnabled();
    const QIcon::State checkedState = checked ? QIcon::On : QIcon::Off;
    const auto* panel = dynamic_cast<const BasePanel*>(parentItem());
    const bool available = panel != nullptr && panel->IsKindActive(panel->GetKind());
    // A check panel's icons answer the pointer whatever its kind: what the
    // kind forbids is kept from them by the panel's hover.
    const bool usable = (available || dynamic_cast<const CheckIconPanel*>(parentItem()) != nullptr) && enabled;
    if (hovered) {
        if (!usable)
            return {QIcon::Disabled, QIcon::On, false};
        return {pressed ? QIcon::Selected : QIcon::Active, checkedState, false};
    }
    // Pressed without hover selects no mode or state; keep makes paint draw the last pixmap again.
    if (pressed) {
        look.keep = true;
        return look;
    }
    // At rest outside a panel the check state plays no part: an enabled icon draws On even when
    // unchecked.
    if (panel == nullptr)
        return {enabled ? QIcon::Normal : QIcon::Disabled, enabled ? QIcon::On : QIcon::Off, false};
    if (enabled)
        return {available ? QIcon::Normal : QIcon::Disabled, checkedState, false};
    return {QIcon::Disabled, QIcon::Off, false};
}

void BaseIcon::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const Look look = ChooseLook();
    if (!look.keep && action != nullptr)
        pixmap = action->icon().pixmap(iconWidth, iconHeight, look.mode, look.state);
    if (!pixmap.isNull())
        painter->drawPixmap(targetRect, pixmap, sourceRect);
}

void BaseIcon::SetHead(bool isHead)
{
    head = isHead;
    // Higher values are painted on top, so the head covers sibling icons at 0 where they overlap.
    setZValue(head ? 2 : 0);
}

void BaseIcon::SetIconVisible(bool visible)
{
    setVisible(visible);
    update();
}

void BaseIcon::SetIconActive(bool active)
{
    setActive(active);
    update();
}

void BaseIcon::StartPos(const QPointF& from, const QPointF& to, QEasingCurve::Type easing, int milliseconds)
{
    RunPropertyAnimation(posAnimation, from, to, easing, milliseconds);
}

void BaseIcon::StartScale(const QPointF& from, const QPointF& to, QEasingCurve::Type easing, int milliseconds)
{
    if (!RunPropertyAnimation(scaleAnimation, from, to, easing, milliseconds))
        return;
    // Records the scale being moved to, not the momentary one, and keeps its old value if the
    // animation was not run.
    scaleValue = to;
}

void BaseIcon::SlideTo(const QPointF& target)
{
    StartPos(pos(), target, QEasingCurve::Linear, 250);
}

void BaseIcon::BounceTo(const QPointF& target, int milliseconds)
{
    StartPos(pos(), target, QEasingCurve::OutBounce, milliseconds);
}

void BaseIcon::GlideTo(const QPointF& target, int milliseconds)
{
    StartPos(pos(), target, QEasingCurve::Linear, milliseconds);
}

// Position and scale share easing and duration, so the icon grows about its middle. At 32 by 32
// with target (100, 50) it starts at (116, 66) with scale 0; at scale 0.5 it is at (108, 58), its
// middle still at (116, 66).
void BaseIcon::PopIn(const QPointF& target)
{
    const QPointF centre(targetRect.width() / 2, targetRect.height() / 2);
    StartPos(target + centre, target, QEasingCurve::OutBounce, 600);
    StartScale(QPointF(0, 0), QPointF(1, 1), QEasingCurve::OutBounce, 600);
}

// Has no half-size offset, unlike PopIn, so the icon shrinks towards the target point itself. The
// scale starts from 1 whatever it was before.
void BaseIcon::ShrinkInto(const QPointF& target)
{
    StartPos(pos(), target, QEasingCurve::OutBounce, 200);
    StartScale(QPointF(1, 1), QPointF(0, 0), QEasingCurve::OutBounce, 200);
}

void BaseIcon::SetScale(const QPointF& scale)
{
    // Replaces the item's transform instead of adding to it, so successive scales do not
    // accumulate.
    setTransform(QTransform::fromScale(scale.x(), scale.y()));
}

// Only an icon becoming checked in a group changes the head, which is updated before its swap is
// animated. An uncheck goes to the second branch.
void BaseIcon::OnChangeIconState(bool bCheck)
{
    if (auto* group = dynamic_cast<GroupIconPanel*>(parentItem()); group != nullptr && bCheck) {
        group->UpdateHeadFromActions();
        group->AnimateHeadSwap();
        if (!group->IsFrameExpanded())
            group->ApplyExpanded(false);
    } else if (auto* panel = dynamic_cast<BasePanel*>(parentItem())) {
        panel->RefreshIcons();
    }
    update();
}

void BaseIcon::hoverEnterEvent(QGraphicsSceneHoverEvent* /*event*/)
{
    if (!interactive)
        return;
    hovered = true;
    update();
}

void BaseIcon::hoverLeaveEvent(QGraphicsSceneHoverEvent* /*event*/)
{
    if (!interactive)
        return;
    hovered = false;
    update();
}

// Clicks are refused while the panel's head icon is moving. A head without a position animation
// counts as still, as does a panel without a head.
bool BaseIcon::TakesClicks() const
{
    const auto* panel = dynamic_cast<const BasePanel*>(parentItem());
    if (!interactive || panel == nullptr)
        return false;
    const BaseIcon* headIcon = panel->GetHeadIcon();
    const QPropertyAnimation* moving = headIcon != nullptr ? headIcon->GetPosAnimation() : nullptr;
    return moving == nullptr || moving->state() != QAbstractAnimation::Running;
}

void BaseIcon::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The press is the icon's either way, so the release comes back here and
    // the tool under the panel never sees it.
    event->accept();
    if (!TakesClicks())
        return;
    pressed = true;
    update();
}

void BaseIcon::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!TakesClicks())
        return;
    pressed = false;
    const QPointF at = event->scenePos();
    const QPointF origin = scenePos();
    const QRectF bounds = boundingRect();
    // A release outside cancels the click. The edges count as inside: an icon 24 wide at x 10
    // accepts 10 through 34.
    const bool inside = at.x() >= origin.x() && at.x() <= origin.x() + bounds.width() && at.y() >= origin.y() &&
                        at.y() <= origin.y() + bounds.height();
    // The action does the work; the icon follows through its toggled signal.
    if (inside && action != nullptr)
        action->activate(QAction::Trigger);
    update();
}

} // namespace Quilvane
