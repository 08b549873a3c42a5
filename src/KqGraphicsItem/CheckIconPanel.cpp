/*
 * Turns hover events on the panel into popping its icons out and shrinking them back, using the
 * base class for hover handling, offsets and the final state.
 */
#include "KqGraphicsItem/CheckIconPanel.h"

#include "KqGraphicsItem/BaseIcon.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

CheckIconPanel::CheckIconPanel(QGraphicsScene* scene, int kind) : BasePanel(scene, kind)
{
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsPanel);
}

void CheckIconPanel::SetExpanded(bool expanded)
{
    // The gap is a plain pixel count of the theme, not scaled.
    const int gap = static_cast<int>(ColorAndStyleSheet::GetInstance()->baseIconSpacing);
    // With a hidden head, the rectangle and the open flag stay as they are.
    if (!MoveIcons(
            expanded, gap, [](BaseIcon& icon, const QPointF& at) { icon.PopIn(at); },
            [](BaseIcon& icon) { icon.ShrinkInto(QPointF(0, 0)); }))
        return;
    ApplyExpanded(expanded);
    update();
}

void CheckIconPanel::SelectHeadIcon(int index)
{
    // The index counts only icons that AddIcon kept. Earlier heads keep their flag, so several
    // icons can be heads at once.
    if (index >= 0 && index < icons.size())
        icons[index]->SetHead(true);
}

void CheckIconPanel::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    BasePanel::hoverEnterEvent(event);
    HandleHover(true);
}

void CheckIconPanel::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    BasePanel::hoverLeaveEvent(event);
    HandleHover(false);
}

} // namespace Quilvane
