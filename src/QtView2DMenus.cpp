/*
 * Decides which popup menu the 2D view opens and acts on, or returns, what was picked in it.
 * Requests by kind go to the main frame, which shows the menu at the given position, while the
 * view builds its own menus for seam allowances, overlapping shapes and seam line pair groups.
 * Those three run through RunMenu and test the returned action against the menu's own actions.
 * Requests by kind, notch or seam allowance stop early unless IsPopupMenuInput agrees; the two
 * choosers take ready candidates and hand back an index into the caller's list.
 */
#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPixmap>

#include "KqWidget/StyledMenuWidget.h"
#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Action/PatternWindowOuterSeamAllowanceAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

// The menus the view builds are scaled like the 2D dock.
constexpr int kStyleSource2D = 2;

QIcon ColorIcon(const QColor& color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The components are fractions, so 1.0 is full intensity; the result is always opaque.
QColor ColorOf(const vec3& rgb)
{
    return QColor::fromRgbF(rgb.x, rgb.y, rgb.z, 1.0f);
}

} // namespace

// Counts as a request that does not come from a release, so kind 75 shows nothing here. A negative
// kind wraps to a large unsigned value and ends in the default case.
void QtView2D::ShowDefaultContextMenu(const vec2& screenPoint, int kind)
{
    ShowPopupMenuOfKind(static_cast<unsigned>(kind), screenPoint, false);
}

void QtView2D::ShowPopupMenuOfKind(unsigned kind, const vec2& globalPoint, bool fromRelease)
{
    if (!IsPopupMenuInput())
        return;
    PatternEditor* editor = GetPatternEditor();
    // Runs before the edit mode is read and before the frame check, so the editor's temporaries
    // are cleared even when no menu follows.
    if (editor != nullptr)
        editor->ClearModeTemporaries();
    Library* library = Library::GetInstance();
    // The view's own frame comes first; the library's is the fallback.
    MainFrameBase* frame = GetMainFrame() != nullptr ? GetMainFrame() : library->GetMainFrame();
    if (frame == nullptr)
        return;

    const int x = static_cast<int>(globalPoint.x);
    const int y = static_cast<int>(globalPoint.y);
    const int editMode = editor != nullptr ? editor->GetEditMode() : GetEditorMode();
    const PlayMode playMode = library->GetPlayMode();
    switch (kind) {
    case 1: {
        // The order of these tests is the priority: the play mode's own menu, then the brush menu,
        // then the default one.
        if (playMode == PlayModePlacementOnFabric) {
            frame->ShowArrangementContextMenu2D(x, y);
            break;
        }
        if (playMode == PlayModeUVEditor) {
            frame->ShowUVContextMenu2D(x, y);
            break;
        }
        PatternWindowAction* tool = GetCurrentTool();
        // On a release the editor says whether a brush is active; otherwise the current tool's
        // mode decides. A missing editor or tool counts as no brush.
        const bool brush = fromRelease ? editor != nullptr && editor->IsBrushMode()
                                       : tool != nullptr && (tool->GetMode() == EditModeSteam ||
                                                             tool->GetMode() == EditModeRemoveSteam);
        if (brush) {
            frame->ShowBrushContextMenu2D(x, y);
            break;
        }
        // A free sewing half drawn in modular design keeps its clicks: no
        // menu over it.
        const auto* ghost = dynamic_cast<const PatternWindowGhostBase*>(tool);
        // An odd number of ghost points means one end still lacks its partner: 3 points suppress
        // the menu, 0 or 2 let it open. A tool without ghost points never suppresses it.
        const bool halfDrawnSewing = playMode == PlayModeModularDesign && (editMode == 7 || editMode == 8) &&
                                     ghost != nullptr && ghost->GetGhostPoints().size() % 2 == 1;
        if (!halfDrawnSewing)
            frame->ShowDefaultContextMenu2D(x, y);
        break;
    }
    case 15:
        if (editMode == 13 || editMode == 39)
            frame->ShowPatternContextMenu2DInEditMode(x, y);
        else
            frame->ShowPatternContextMenu2D(x, y);
        break;
    case 17: frame->ShowInternalShapeContextMenu2D(x, y); break;
    case 18: frame->ShowPointContextMenu2D(x, y); break;
    case 19: frame->ShowOutlineLineContextMenu2D(x, y); break;
    case 24:
        // Unlike kind 15, mode 39 gets the ordinary menu here.
        if (editMode == 13)
            frame->ShowLineContextMenu2DType24InEditMode(x, y);
        else
            frame->ShowLineContextMenu2DType24(x, y);
        break;
    // Kind 26 has a menu of nothing.
    case 27: frame->ShowContextMenu2DType27(x, y); break;
    case 28:
    case 29:
    case 55: frame->ShowThickLineContextMenu2D(x, y); break;
    case 32: frame->ShowContextMenu2DType32(x, y); break;
    case 33: frame->ShowContextMenu2DType33(x, y); break;
    case 56: frame->ShowContextMenu2DType56(x, y); break;
    case 57: frame->ShowContextMenu2DType57(x, y); break;
    // The sewing menu's second flag: the position is the release's.
    case 58: frame->ShowSeamGroupContextMenu2D(x, y, true, fromRelease); break;
    case 59:
    case 60:
    case 61: frame->ShowButtonStyleContextMenu2D(x, y); break;
    case 63: frame->ShowContextMenu2DType63(x, y); break;
    case 64: frame->ShowModularContextMenu1(x, y); break;
    case 65: frame->ShowModularContextMenu2(x, y); break;
    case 66: frame->ShowModularContextMenu3(x, y); break;
    case 75:
        if (fromRelease)
            frame->ShowAnnotationContextMenu2D(x, y);
        break;
    default: break;
    }
    // The program has no button-edit and grading 2D tools, so neither their
    // menus nor the return to the stored edit mode come here.
}

// False means the input was no menu request; true means it was answered, with the editor reset
// after the message.
bool QtView2D::ShowNotchMenu(const vec2& /*modelPoint*/, const vec2& /*screenPoint*/)
{
    // The program has no notch tool to pick a notch and offer "Delete": a
    // menu request in the notch mode is answered plainly.
    if (!IsPopupMenuInput())
        return false;
    ShowCommandNotAvailable();
    if (PatternEditor* editor = GetPatternEditor())
        editor->Reset();
    return true;
}

// Returns true for every popup request, even if nothing was under the cursor or the menu was
// dismissed; the editor is reset in each of those cases.
bool QtView2D::ShowOuterSeamAllowanceMenu(const vec2& modelPoint, const vec2& screenPoint)
{
    if (!IsPopupMenuInput())
        return false;
    PatternEditor* editor = GetPatternEditor();
    auto* tool =
        editor != nullptr ? dynamic_cast<PatternWindowOuterSeamAllowanceAction*>(editor->GetCompanionTool()) : nullptr;
    if (tool != nullptr) {
        // An existing hover is kept. Otherwise the cursor point is set first, because PickHovered
        // takes no position of its own.
        if (!tool->HasHoveredSeamAllowance()) {
            tool->SetCursorPoint(modelPoint);
            tool->PickHovered();
        }
        if (tool->HasHoveredSeamAllowance()) {
            StyledMenuWidget menu(QStringList{tr("Delete")}, kStyleSource2D,
                                  StyledMenuWidget::GetSourceScale(kStyleSource2D), nullptr);
            // The menu opens 10 units right of and below the point, after truncation: (100.7,
            // 50.2) gives (110, 60).
            QAction* chosen =
                RunMenu(menu, QPoint(static_cast<int>(screenPoint.x) + 10, static_cast<int>(screenPoint.y) + 10));
            if (chosen != nullptr && menu.actions().contains(chosen)) {
                tool->SelectHoveredLinked();
                tool->Delete();
            }
        }
        // The hover is dropped whether or not anything was deleted.
        tool->ClearHover();
    }
    if (editor != nullptr)
        editor->Reset();
    return true;
}

// Returns an index into choice.shapes, or -1 when there are fewer than two candidates or the menu
// is dismissed.
int QtView2D::ChooseOverlappingShape(const PatternEditor::OverlapChoice& choice, const vec2& globalPoint)
{
    const int count = static_cast<int>(choice.shapes.size());
    if (count < 2)
        return -1;
    PatternEditor* editor = GetPatternEditor();
    const Shape2D* current = editor != nullptr ? editor->GetPickedShape() : nullptr;

    // Last candidate first, numbered from 1, so that equal names differ.
    QStringList texts;
    std::vector<int> rows;
    // With three candidates the rows run 2, 1, 0 and their labels end in _1, _2, _3. A null shape
    // still gets a row, labelled by its number alone, so texts and rows stay in step.
    for (int row = count - 1, n = 1; row >= 0; --row, ++n) {
        const Shape2D* shape = choice.shapes[static_cast<size_t>(row)];
        texts << (shape != nullptr ? shape->GetName() : QString()) + QStringLiteral("_%1").arg(n);
        rows.push_back(row);
    }
    StyledMenuWidget menu(texts, kStyleSource2D, StyledMenuWidget::GetSourceScale(kStyleSource2D), nullptr);
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size(); ++i) {
        // Relies on the menu holding one action per text, in the same order.
        const int row = rows[static_cast<size_t>(i)];
        const Shape2D* shape = choice.shapes[static_cast<size_t>(row)];
        // The outline, hole and inner-shape colours of the colour settings.
        ShapeLineColorKind kind = ShapeLineColorKind::InnerShape;
        // The picked shape takes the outline colour whatever its kind, so this test precedes the
        // hole test. Null shapes keep the inner-shape colour.
        if (shape != nullptr && shape == current)
            kind = ShapeLineColorKind::PatternOutline;
        else if (shape != nullptr && !shape->IsPatternKind())
            kind = ShapeLineColorKind::Hole;
        actions[i]->setIcon(ColorIcon(ColorOf(GetShapeLineColor(kind))));
        // The menu is in reverse order, so each action carries its original index for the return
        // value.
        actions[i]->setData(row);
    }
    QAction* chosen = RunMenu(menu, QPoint(static_cast<int>(globalPoint.x) + 10, static_cast<int>(globalPoint.y) + 10));
    return chosen != nullptr && actions.contains(chosen) ? chosen->data().toInt() : -1;
}

// Returns true and writes index only when a row was chosen; index is then a position in groups,
// not in candidates.
bool QtView2D::ChooseSeamLinePairGroup(const SeamLinePairGroupList& groups, const std::vector<int>& candidates,
                                       const std::vector<bool>& leaveOut, const std::map<QString, int>& nameCounts,
                                       const vec2& globalPoint, int& index)
{
    // An index outside the list gives null, which the callers below skip or show as a nameless
    // white row.
    const auto groupAt = [&groups](int at) -> SeamLinePairGroup* {
        return at >= 0 && static_cast<size_t>(at) < groups.size() ? groups[static_cast<size_t>(at)] : nullptr;
    };
    // The candidates light up while the menu is open.
    for (int at : candidates) {
        if (SeamLinePairGroup* group = groupAt(at))
            group->SetSelecting();
    }
    Library* library = Library::GetInstance();
    // Redrawn before the menu opens, since RunMenu holds up this method until a choice is made.
    library->RedrawViews();

    QStringList texts;
    std::vector<QColor> colors;
    std::vector<int> indices;
    std::map<QString, int> numbers;
    for (size_t position = 0; position < candidates.size(); ++position) {
        // A leaveOut shorter than candidates leaves out nothing beyond its end. Groups left out of
        // the menu are still highlighted.
        if (position < leaveOut.size() && leaveOut[position])
            continue;
        const int at = candidates[position];
        const SeamLinePairGroup* group = groupAt(at);
        const QString name = group != nullptr ? group->GetName() : QString();
        // With a count of 2, "A" becomes A_0 and A_1. Numbers advance only for listed rows, so
        // leaving out the first makes the second A_0. A name absent from nameCounts is numbered
        // too.
        const auto counted = nameCounts.find(name);
        // A name that several candidates bear is numbered from 0.
        if (counted != nameCounts.end() && counted->second == 1)
            texts << name;
        else
            texts << name + QStringLiteral("_%1").arg(numbers[name]++);
        colors.push_back(group != nullptr ? ColorOf(group->GetColor()) : QColor(255, 255, 255, 178));
        indices.push_back(at);
    }
    StyledMenuWidget menu(texts, kStyleSource2D, StyledMenuWidget::GetSourceScale(kStyleSource2D), nullptr);
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setIcon(ColorIcon(colors[static_cast<size_t>(i)]));
        actions[i]->setData(indices[static_cast<size_t>(i)]);
    }
    // With every candidate left out no menu opens, but control still reaches the clean-up below.
    QAction* chosen =
        texts.isEmpty()
            ? nullptr
            : RunMenu(menu, QPoint(static_cast<int>(globalPoint.x) + 10, static_cast<int>(globalPoint.y) + 10));

    // Comes before the return on a dismissed menu, so the highlight set above is taken back on
    // either outcome.
    for (int at : candidates) {
        if (SeamLinePairGroup* group = groupAt(at))
            group->ClearSelecting();
    }
    library->RedrawViews();
    if (chosen == nullptr || !actions.contains(chosen))
        return false;
    index = chosen->data().toInt();
    return true;
}

// An installed menuRunner replaces the blocking exec call, and it may return any action, which is
// why callers check that the result belongs to their menu.
QAction* QtView2D::RunMenu(QMenu& menu, const QPoint& globalPosition) const
{
    return menuRunner ? menuRunner(menu, globalPosition) : menu.exec(globalPosition);
}

void QtView2D::InstallOverlapChooser()
{
    // The callback captures no view but looks up the frame's current 2D view on each call, so it
    // holds no pointer that could outlive one. Without such a view it answers -1, the same as a
    // dismissed menu.
    PatternEditor::SetOverlapChooser([](const PatternEditor::OverlapChoice& choice) {
        MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
        auto* view = frame != nullptr ? dynamic_cast<QtView2D*>(frame->Get2DView()) : nullptr;
        return view != nullptr ? view->ChooseOverlappingShape(choice, choice.menuPosition) : -1;
    });
}

} // namespace Quilvane
