/*
 * Answers the 2D view's numeric dialogs and click-driven entries with false, whatever arguments
 * they get. No method opens a dialog, reads its arguments or touches the view's state, so the
 * calls may come in any order.
 */
#include "QtView2D.h"

namespace Quilvane {

bool QtView2D::EnterPolygonSegmentLength(const vec2& /*modelPoint*/)
{
    return false;
}
bool QtView2D::ShowSplitLineDialog(bool /*rightButton*/)
{
    return false;
}
bool QtView2D::ShowNotchDistanceDialog()
{
    return false;
}
bool QtView2D::ShowLineLengthDialog()
{
    return false;
}
bool QtView2D::ShowMoveDistanceDialog()
{
    return false;
}
bool QtView2D::ShowNumericTransformDialog()
{
    return false;
}
bool QtView2D::ShowRoundCornerDialog()
{
    return false;
}
bool QtView2D::ShowPasteCountDialog()
{
    return false;
}
bool QtView2D::ShowSlashAndSpreadDialog(const vec2& /*modelPoint*/)
{
    return false;
}
bool QtView2D::CreateShapeByClick(int /*mode*/)
{
    return false;
}
bool QtView2D::InsertGraphicAt(const vec2& /*modelPoint*/)
{
    return false;
}

} // namespace Quilvane
