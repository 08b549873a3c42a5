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
    double x = 0;
    double y = 0;
    for (BaseIcon* icon : icons) {
        if (icon->IsHead()) {
            // A hidden head means the panel is put away.
            if (!icon->isVisible())
                return;
            continue;
        }
        if (expanded) {
            const QRectF bounds = icon->boundingRect();
            if (vertical)
                y += bounds.height();
            else
                x += gap + bounds.width();
            icon->PopIn(QPointF(x, y));
        } else {
            icon->ShrinkInto(QPointF(0, 0));
        }
    }
    ApplyExpanded(expanded);
    update();
}

void CheckIconPanel::SelectHeadIcon(int index)
{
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
