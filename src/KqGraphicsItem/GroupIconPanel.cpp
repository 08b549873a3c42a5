/*
 * Runs a panel of choices inside a nine-piece frame, with the checked action's icon as its head.
 * BuildChoices creates the frame and icons, finds the head and collapses the panel; hovering then
 * moves the icons through SetExpanded, and ApplyExpanded calls AnimateFrame to fit the frame to
 * the new rectangle. A change of head is carried by headIndex and previousIndex:
 * UpdateHeadFromActions sets them, AnimateHeadSwap slides the two icons, and ReorderIcons puts the
 * head first in the list and resets both to 0.
 */
#include "KqGraphicsItem/GroupIconPanel.h"

#include <QAction>

#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/GroupIconBackgroundImage.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// The position in this table is the piece's kind, on which the layout and the stretching rules
// depend, so the order must not change.
constexpr const char* kPieceImages[GroupIconPanel::kPieceCount] = {
    "Frame_Left_Top.svg",    "Frame_Center_Top.svg",    "Frame_Right_Top.svg",
    "Frame_Left.svg",        "Frame_Center.svg",        "Frame_Right.svg",
    "Frame_Left_Bottom.svg", "Frame_Center_Bottom.svg", "Frame_Right_Bottom.svg",
};

// Along a horizontal panel the middle column stretches and the right one
// moves; along a vertical one the middle row and the bottom one.
bool IsMiddlePiece(int kind, bool vertical)
{
    // Kinds run row by row in threes, so the remainder by 3 is the column: 1, 4 and 7 form the
    // middle one, while 3, 4 and 5 form the middle row.
    return vertical ? kind >= 3 && kind <= 5 : kind % 3 == 1;
}

bool IsEndPiece(int kind, bool vertical)
{
    return vertical ? kind >= 6 : kind % 3 == 2;
}

} // namespace

GroupIconPanel::GroupIconPanel(QGraphicsScene* scene, int kind) : BasePanel(scene, kind)
{
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsPanel);
}

QString GroupIconPanel::GetPieceImagePath(int kind)
{
    if (kind < 0 || kind >= kPieceCount)
        return QString();
    return QStringLiteral(":/Quilvanix/Resources/IconIn3D/") + QLatin1String(kPieceImages[kind]);
}

void GroupIconPanel::BuildFrame(QGraphicsScene* scene)
{
    if (scene == nullptr)
        return;
    const auto width = [this](int kind) { return framePieces[kind]->boundingRect().width(); };
    const auto height = [this](int kind) { return framePieces[kind]->boundingRect().height(); };
    // Each place is worked out from the sizes of pieces already made, so they must be built in
    // this order, with the list index equal to the kind. With corners of 4 by 4 and a centre 20
    // wide, piece 5 goes to (24, 4).
    for (int kind = 0; kind < kPieceCount; ++kind) {
        auto* piece = new GroupIconBackgroundImage(this, GetPieceImagePath(kind), kind);
        framePieces.append(piece);
        QPointF place;
        switch (kind) {
        case 1: place = QPointF(width(0), 0); break;
        case 2: place = QPointF(width(0) + width(1), 0); break;
        case 3: place = QPointF(0, height(0)); break;
        case 4: place = QPointF(width(0), height(0)); break;
        case 5: place = QPointF(width(0) + width(4), height(0)); break;
        case 6: place = QPointF(0, height(0) + height(3)); break;
        case 7: place = QPointF(width(0), height(0) + height(4)); break;
        case 8: place = QPointF(width(0) + width(7), height(0) + height(4)); break;
        default: break;
        }
        piece->setPos(place);
    }
}

void GroupIconPanel::BuildChoices(QGraphicsScene* scene, const QList<QAction*>& actions)
{
    // Qt paints later siblings over earlier ones of equal z value, so the frame is made before the
    // icons it lies behind.
    BuildFrame(scene);
    for (QAction* action : actions) {
        auto* icon = new BaseIcon(this, action);
        icon->CreatePosAnimation();
        icon->CreateRotationAnimation();
        AddIcon(icon);
    }
    // The head must be known and moved to the front before ApplyExpanded, which hides every icon
    // that is not a head and takes the collapsed size from the first one.
    UpdateHeadFromActions();
    AnimateHeadSwap();
    ApplyExpanded(false);
    ReorderIcons();
}

void GroupIconPanel::SetExpanded(bool expanded)
{
    // The group's icons sit edge to edge inside the frame.
    if (!MoveIcons(
            expanded, 0, [](BaseIcon& icon, const QPointF& at) { icon.BounceTo(at, 500); },
            [](BaseIcon& icon) { icon.GlideTo(QPointF(0, 0), 250); }))
        return;
    ApplyExpanded(expanded);
    update();
}

float GroupIconPanel::GetPieceLength(int kind, bool alongVertical) const
{
    for (qsizetype i = framePieces.size() - 1; i >= 0; --i)
        if (framePieces[i]->GetKind() == kind) {
            const QRectF bounds = framePieces[i]->boundingRect();
            return static_cast<float>(alongVertical ? bounds.height() : bounds.width());
        }
    return 0.0f;
}

void GroupIconPanel::AnimateFrame(bool expanded)
{
    // A repeated call for the same state would restart the stretch from its beginning, so it is
    // ignored.
    if (expanded == frameExpanded)
        return;
    // The expanded length is used in both directions, because closing starts from the stretch that
    // opening ended with.
    const QRectF full = ComputePanelRect(true);
    const double length = vertical ? full.height() : full.width();
    const float centre = GetPieceLength(4, vertical);
    // A frame without its centre piece has nothing to stretch by.
    const double f = centre > 0.0f ? (length - 2.0 * GetPieceLength(0, vertical)) / centre : 1.0;
    const QPointF stretch = vertical ? QPointF(1, f) : QPointF(f, 1);
    for (GroupIconBackgroundImage* piece : framePieces) {
        const int kind = piece->GetKind();
        if (IsMiddlePiece(kind, vertical)) {
            if (expanded)
                piece->ScaleFromUnit(stretch);
            else
                piece->ScaleToUnit(stretch);
        } else if (IsEndPiece(kind, vertical)) {
            const QPointF at = piece->pos();
            const QRectF bounds = piece->boundingRect();
            // panelRect already describes the new state here. A right piece 4 wide goes to x = 80
            // in an 84 wide panel, just where the stretched middle ends, and back to 24 when the
            // panel is 28 wide.
            const QPointF target = vertical ? QPointF(at.x(), panelRect.height() - bounds.height())
                                            : QPointF(panelRect.width() - bounds.width(), at.y());
            piece->AnimatePos(at, target, expanded);
        }
    }
    frameExpanded = expanded;
}

void GroupIconPanel::UpdateHeadFromActions()
{
    const MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    for (qsizetype i = 0; i < icons.size(); ++i) {
        BaseIcon* icon = icons[i];
        const QAction* action = icon->GetAction();
        if (action != nullptr && action->isChecked()) {
            // From indexes of 0 with the third action checked, this leaves previousIndex at 0 and
            // headIndex at 2, the pair that AnimateHeadSwap exchanges. With no action checked, the
            // indexes stay and no icon is a head.
            previousIndex = headIndex;
            headIndex = static_cast<unsigned>(i);
            icon->SetHead(true);
            if (frame != nullptr && !frame->IsModularDesignDockShown())
                icon->SetIconVisible(true);
        } else {
            icon->SetHead(false);
        }
    }
}

void GroupIconPanel::AnimateHeadSwap()
{
    // Equal indexes mean there is nothing to exchange; the range checks also cover a list shorter
    // than the stored indexes.
    if (headIndex == previousIndex || icons.isEmpty() || headIndex >= icons.size() || previousIndex >= icons.size())
        return;
    BaseIcon* former = icons[previousIndex];
    BaseIcon* chosen = icons[headIndex];
    // Both positions are read before either slide starts, so that each icon gets the other's
    // starting place.
    const QPointF formerAt = former->pos();
    const QPointF chosenAt = chosen->pos();
    if (vertical) {
        former->SlideTo(QPointF(0, chosenAt.y()));
        chosen->SlideTo(QPointF(0, formerAt.y()));
    } else {
        former->SlideTo(QPointF(chosenAt.x(), 0));
        chosen->SlideTo(QPointF(formerAt.x(), 0));
    }
    ReorderIcons();
}

void GroupIconPanel::ReorderIcons()
{
    if (icons.isEmpty() || headIndex >= icons.size() || previousIndex >= icons.size())
        return;
    // The new head goes first and the former head takes its old slot. For A, B, C with headIndex 2
    // and previousIndex 0, the result is C, B, A; with both at 0 the order does not change.
    QList<BaseIcon*> ordered{icons[headIndex]};
    for (qsizetype i = 0; i < icons.size(); ++i) {
        if (i == previousIndex)
            continue;
        if (i == headIndex)
            ordered.append(icons[previousIndex]);
        else
            ordered.append(icons[i]);
    }
    icons = ordered;
    // Both indexes now refer to the front of the new order; the old values would point at other
    // icons.
    headIndex = 0;
    previousIndex = 0;
}

void GroupIconPanel::SelectIcon(BaseIcon* icon)
{
    const qsizetype index = icons.indexOf(icon);
    // An icon that is null or not in this panel gives -1, and testing that first keeps it from
    // being dereferenced.
    if (index < 0 || icon->GetAction() == nullptr)
        return;
    previousIndex = headIndex;
    headIndex = static_cast<unsigned>(index);
    icon->GetAction()->setChecked(true);
    UpdateHeadFromActions();
}

void GroupIconPanel::ShowPanel(bool show)
{
    // The other icons are left alone. Once the head is hidden, MoveIcons returns false, so
    // hovering cannot open a panel that has been put away.
    SetFrameVisible(show);
    SetHeadVisible(show);
    open = show;
}

void GroupIconPanel::SetFrameVisible(bool visible)
{
    for (GroupIconBackgroundImage* piece : framePieces)
        piece->SetPieceVisible(visible);
    update();
}

void GroupIconPanel::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    BasePanel::hoverEnterEvent(event);
    HandleHover(true);
}

void GroupIconPanel::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    BasePanel::hoverLeaveEvent(event);
    HandleHover(false);
}

} // namespace Quilvane
