#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

struct CursorImage {
    int id;
    const char* name;
};

// The image cursors of the 2D window by cursor id; the hot spot is (0, 0)
// unless HotSpotOf says otherwise. Ids 13 and 130 depend on the editor's
// state and are chosen in UpdateCursor.
constexpr CursorImage kCursorImages[] = {
    {1, "3D_Pan.png"},
    {2, "3D_Zoom.png"},
    {10, "2D_Move_Rotate.png"},
    {11, "2D_Move_Point.png"},
    {12, "2D_Move_Shape.png"},
    {14, "2D_Shape_Polygon"},
    {15, "2D_InnerShape_Polygon.png"},
    {16, "2D_Shape_Rectangle.png"},
    {17, "2D_InnerShape_Rectangle.png"},
    {18, "2D_Curve_Add.png"},
    {19, "2D_Curve_Modi.png"},
    {20, "Common_Sewing_Normal.png"},
    {21, "Common_Sewing_Free.png"},
    {22, "Common_Sewing_Edit.png"},
    {23, "Common_Texture_Sel.png"},
    {24, "2D_Move_Shape.png"},
    {25, "2D_InnerShape_Dart.png"},
    {26, "2D_Curve_Point.png"},
    {27, "2D_Shape_Circle.png"},
    {28, "2D_InnerShape_Circle.png"},
    {29, "Common_Texture_Print.png"},
    {30, "2D_Edit_Transform.png"},
    {31, "Common_Stitch_Edit.png"},
    {32, "Common_Stitch_Free.png"},
    {33, "Common_Stitch_Normal.png"},
    {34, "Common_Stitch_Sewing.png"},
    {35, "2D_Shape_Trace.png"},
    {36, "Common_Selvage.png"},
    {44, "3D_SimTape.png"},
    {69, "3D_Button_Edit.png"},
    {70, "3D_Button.png"},
    {71, "3D_Button_Hole.png"},
    {72, "3D_Button_Lock.png"},
    {85, "2D_Selection_Box.png"},
    {86, "2D_Selection_Box_Plus.png"},
    {87, "2D_Selection_Box_Minus.png"},
    {88, "2D_Selection_Box_PlusMinus.png"},
    {89, "2D_Selection_Lasso.png"},
    {90, "2D_Selection_Lasso_Plus.png"},
    {91, "2D_Selection_Lasso_Minus.png"},
    {92, "2D_Selection_Lasso_PlusMinus.png"},
    {93, "2D_Selection_Point.png"},
    {94, "2D_Selection_Point_Plus.png"},
    {95, "2D_Selection_Point_Minus.png"},
    {96, "2D_Selection_Point_PlusMinus.png"},
    {97, "2D_Pinning_Box.png"},
    {98, "2D_Pinning_Box_Plus.png"},
    {99, "2D_Pinning_Box_Minus.png"},
    {100, "2D_Pinning_Box_PlusMinus.png"},
    {101, "2D_Pinning_Lasso.png"},
    {102, "2D_Pinning_Lasso_Plus.png"},
    {103, "2D_Pinning_Lasso_Minus.png"},
    {104, "2D_Pinning_Lasso_PlusMinus.png"},
    {105, "2D_Pinning_Point.png"},
    {106, "2D_Pinning_Point_Plus.png"},
    {107, "2D_Pinning_Point_Minus.png"},
    {108, "2D_Pinning_Point_PlusMinus.png"},
    {113, "3D_Tack_Edit.png"},
    {114, "3D_Tack_Pattern.png"},
    {120, "Common_Texture_Snap.png"},
    {121, "Common_Texture_Save.png"},
    {122, "2D_Sublayer.png"},
    {123, "2D_Curve_RoundCorner.png"},
    {124, "2D_UV_Edit.png"},
    {125, "2D_Pleat_Fold"},
    {126, "2D_Pleat_Sewing"},
    {127, "2D_Puckering_Edit.png"},
    {128, "2D_Puckering_Segment.png"},
    {129, "2D_Puckering_Seamline.png"},
    {131, "Common_Steam_Del.png"},
    {132, "2D_Slash_And_Spread.svg"},
    {133, "Common_Sewing_Normal_MN.png"},
    {134, "Common_Sewing_Free_MN.png"},
    {135, "Common_Texture_Print.png"},
    {136, "2D_Annotation_Edit.png"},
    {137, "2D_Annotation_Add.png"},
    {138, "2D_Annotation_Add_Over.png"},
    {139, "2D_Seam_Edit.svg"},
    {140, "2D_Nouch_Edit.svg"},
    {141, "2D_Pattern_Symbol.svg"},
    {142, "2D_Pattern_Symbol.svg"},
    {143, "2D_Pattern_Symbol_Instruction.svg"},
    {144, "2D_Pattern_Symbol_Instruction.svg"},
    {145, "2D_Grading_Edit.svg"},
};

QPoint HotSpotOf(int id)
{
    switch (id) {
    case 10: return {10, 9};
    case 12:
    case 24: return {11, 11};
    case 14:
    case 15:
    case 16:
    case 17:
    case 25:
    case 27:
    case 28: return {4, 4};
    case 137:
    case 138:
    case 141:
    case 142: return {0, 12};
    default: return {0, 0};
    }
}

const char* ImageOf(int id)
{
    for (const CursorImage& image : kCursorImages) {
        if (image.id == id)
            return image.name;
    }
    return nullptr;
}

// A resource that does not load gives an empty pixmap; the cursor is set
// all the same. The reader finds the format from the content, so the names
// without an extension load too, and the images keep their transparency.
QCursor ImageCursor(const char* name, const QPoint& hotSpot)
{
    const QPixmap pixmap(QStringLiteral(":/Quilvanix/Resources/Cursors/") + QLatin1String(name));
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace

void QtView2D::UpdateCursor(int cursorId)
{
    if (cursorId == lastCursorId)
        return;
    // Remembered only once applied: an id asked for before the host shows
    // the scene must still reach the widget when it is asked for again.
    QWidget* widget = GetCursorWidget();
    if (widget == nullptr)
        return;
    lastCursorId = cursorId;

    QCursor cursor(Qt::ArrowCursor);
    PatternEditor* editor = GetPatternEditor();
    switch (cursorId) {
    case 5: cursor = QCursor(Qt::SizeBDiagCursor); break;
    case 6: cursor = QCursor(Qt::SizeVerCursor); break;
    case 7: cursor = QCursor(Qt::SizeFDiagCursor); break;
    case 8: cursor = QCursor(Qt::SizeHorCursor); break;
    case 13:
        cursor = ImageCursor(editor != nullptr && editor->IsTransformPointAndLine() ? "2D_Pattern_DotTransform.png"
                                                                                    : "2D_Edit_Pattern.png",
                             QPoint(0, 0));
        break;
    case 130:
        // Without an editor there is no brush: the arrow (a cursor of an
        // empty pixmap is the arrow too, with a warning).
        if (editor == nullptr)
            break;
        if (editor->IsToolButtonDown())
            cursor = ImageCursor("Common_Steam_Press.png", QPoint(20, 22));
        else
            cursor = ImageCursor("Common_Steam_None.png", QPoint(20, 21));
        break;
    default:
        if (const char* name = ImageOf(cursorId))
            cursor = ImageCursor(name, HotSpotOf(cursorId));
        break;
    }
    widget->setCursor(cursor);
}

QWidget* QtView2D::GetCursorWidget() const
{
    // The host's graphics view shows the scene on the 2D view widget, its
    // viewport; before it does there is nothing to set the cursor on.
    const QList<QGraphicsView*> shown = views();
    return shown.size() == 1 ? shown.front()->viewport() : nullptr;
}

} // namespace Quilvane
