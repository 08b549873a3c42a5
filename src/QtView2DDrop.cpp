/*
 * Handles what is dropped on the 2D window: files from outside and items dragged from the
 * program's own lists. dropEvent checks that a drop is possible now, then sends files to DropFile
 * and the rest to DropLibraryItem. These turn the scene position into a model point and apply a
 * fabric, material, picture or button style to what lies there. Their bool result means that the
 * drop is dealt with, not that something changed, and it decides whether the event is accepted.
 */
#include <vector>

#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include "QtView2D.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/PictureFileType.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// A free function has no tr() of its own, so the context is given by hand; it must stay the class
// name for the texts to be found among the translations of QtView2D.
QString Tr(const char* text)
{
    return QCoreApplication::translate("QtView2D", text);
}

} // namespace

void QtView2D::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // Refused from the start, so each early return below leaves the event ignored; only the end of
    // the method accepts it.
    event->ignore();
    if (!inputEnabled)
        return;
    Library* library = Library::GetInstance();
    const QMimeData* data = event->mimeData();
    if (!library->IsDropEnabled() || library->IsProgressVisible() || data == nullptr)
        return;
    // Without an editor or a camera no point of the pattern can be found.
    if (GetPatternEditor() == nullptr || GetActive2DCamera() == nullptr)
        return;

    const bool ended =
        IsFileDrop(data) ? DropFile(GetDroppedFilePath(data), event->scenePos()) : DropLibraryItem(event);
    if (!ended)
        return;
    if (MainFrameBase* frame = GetMainFrame())
        frame->RefreshAfterDrop();
    // The scene event's acceptance is what the view hands back to the
    // window system; the proposed action alone does not set it.
    event->acceptProposedAction();
    event->accept();
}

bool QtView2D::DropFile(const QString& path, const QPointF& scenePos)
{
    // False comes back for an empty path and for a picture dropped where there is no pattern. A
    // button file only brings up a message and still returns true.
    if (path.isEmpty())
        return false;
    PatternEditor* editor = GetPatternEditor();
    const vec2 point = SceneToModel(scenePos);
    const QString ext = GetDropExtension(path);
    const bool placement = Library::GetInstance()->GetPlayMode() == PlayModePlacementOnFabric;
    if (ext == QLatin1String("fab") || ext == QLatin1String("zfab")) {
        // Placement on fabric shows its fabric without a pattern to take
        // the file.
        if (!placement)
            editor->ApplyFabricFileAt(path, point);
    } else if (ext == QLatin1String("btn")) {
        ShowMessageBox(Tr("Please apply to a 3D Button."));
        return true;
    } else if (ext == QLatin1String("bth")) {
        ShowMessageBox(Tr("Please apply to a 3D Buttonhole."));
        return true;
    } else if (ext == QLatin1String("xtex")) {
        editor->ApplyMaterialFileAt(path, point);
    } else if (!DropImageFile(path, ext, point)) {
        return false;
    }
    // Reached by the fabric, material and picture branches; the two button messages return
    // earlier, as they change nothing.
    RefreshAfterTool(true);
    return true;
}

bool QtView2D::DropImageFile(const QString& path, const QString& extension, const vec2& point)
{
    MainFrameBase* frame = GetMainFrame();
    // The contents decide, not the extension, so a picture with an unusual extension still works
    // as a texture. Another file goes to the frame if its extension can be opened, and otherwise
    // gives the message; both end the drop.
    if (!IsPictureFileByContents(path)) {
        if (!IsOpenableDropExtension(extension))
            ShowMessageBox(Tr("This file format is not supported in this version."));
        else if (frame != nullptr)
            frame->OpenDroppedFile(path);
        return true;
    }
    if (Library::GetInstance()->GetPlayMode() == PlayModePlacementOnFabric)
        return true;
    // Null when no shape lies under the point and also when the shape there is not a Pattern. The
    // editor needs no test here, because dropEvent has already made it.
    auto* pattern = dynamic_cast<Pattern*>(GetPatternEditor()->PickTopmostPatternAt({point}));
    if (pattern == nullptr) {
        ShowMessageBox(Tr("Please apply to a Pattern."));
        return false;
    }
    // A pattern that is already selected keeps the whole selection as it is. Otherwise the old
    // selection is collected before SelectExclusive replaces it, since RecordSelectionChange is
    // given only the earlier state.
    if (!pattern->IsSelected()) {
        std::vector<SelectedElement> before;
        Library::GetInstance()->CollectSelectedElements(before);
        Transformer::SelectExclusive(pattern);
        AvatarWindowAction::RecordSelectionChange(before);
    }
    if (frame != nullptr)
        frame->ShowPatternTextureMapDialog(pattern, path);
    return true;
}

bool QtView2D::DropLibraryItem(const QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const vec2 point = SceneToModel(event->scenePos());
    const bool placement = Library::GetInstance()->GetPlayMode() == PlayModePlacementOnFabric;
    if (placement || !data->hasText()) {
        // The lists' drags come from a widget of this program.
        if (event->source() == nullptr)
            return true;
        // The first format present wins: data that holds both 34 and 51 is treated as a fabric,
        // and 51 is not tried.
        for (const char* format : {"34", "51", "52"}) {
            if (DropFormatItem(data, QString::fromLatin1(format), point))
                break;
        }
        return true;
    }
    // The fabric list's drag names its fabric in its text too.
    int index = 0;
    // The source is tested first, so text dragged from elsewhere is ignored even if it happens to
    // be a number.
    if (IsDragFromFabricList(event->source()) && ReadDropIndex(data, QStringLiteral("text/plain"), index))
        DropFabric(index, point);
    return true;
}

bool QtView2D::DropFormatItem(const QMimeData* data, const QString& format, const vec2& point)
{
    if (!data->hasFormat(format))
        return false;
    int index = 0;
    // True although nothing was applied: the format was there, so the caller must not go on to the
    // next one.
    if (!ReadDropIndex(data, format, index))
        return true;
    // 34 leads to a fabric, 51 to a button head style (heads is true) and 52 to a buttonhole style
    // (heads is false).
    if (format == QLatin1String("34"))
        DropFabric(index, point);
    else
        DropButtonStyle(index, format == QLatin1String("51"), point);
    return true;
}

void QtView2D::DropFabric(int index, const vec2& point)
{
    // An index without a fabric ends here with no change and no refresh. The shared pointer keeps
    // the fabric alive during the assignment.
    const std::shared_ptr<Fabric> fabric = Library::GetInstance()->GetFabric(index);
    if (!fabric)
        return;
    GetPatternEditor()->AssignFabricAt(fabric, point);
    RefreshAfterTool(true);
}

// heads picks the store, the item type and the assignment together, so the three always match. The
// method returns without a change if the index, the style or a fitting item under the point is
// missing.
void QtView2D::DropButtonStyle(int index, bool heads, const vec2& point)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = GetPatternEditor();
    bool found = false;
    ButtonStyleBase* style = heads ? static_cast<ButtonStyleBase*>(library->GetButtonHeadStyleAt(index, found))
                                   : static_cast<ButtonStyleBase*>(library->GetButtonHoleStyleAt(index, found));
    // A position the store does not hold is refused, not read as the
    // default style: the drag's text is the only thing that names the style.
    ButtonItem item;
    if (!found || style == nullptr || !editor->PickButtonItem(point, item))
        return;
    // Only the cast for the dragged kind is made. A head style dropped on a buttonhole leaves both
    // pointers null and ends at the test below.
    auto* head = heads ? dynamic_cast<ButtonHead*>(item.item) : nullptr;
    auto* hole = heads ? nullptr : dynamic_cast<ButtonHole*>(item.item);
    Element* picked = heads ? static_cast<Element*>(head) : static_cast<Element*>(hole);
    if (picked == nullptr)
        return;
    // A selected item takes the style with the whole selection; another
    // becomes the selection first.
    const bool selected = picked->IsSelected();
    // selected holds the state from before this block. Asking again further down would give true
    // after Select, and the targets would then be collected from the selection.
    if (!selected) {
        std::vector<SelectedElement> before;
        library->CollectSelectedElements(before);
        library->ClearSelection();
        picked->Select();
        AvatarWindowAction::RecordSelectionChange(before);
    }
    // Filter 1: the items whose owner is selected.
    constexpr unsigned int kSelectedItems = 1;
    if (heads) {
        // Dropped on a selected head, the style goes to the heads that CollectButtons finds with
        // the filter; dropped on an unselected one, the list holds that head alone.
        std::vector<ButtonHead*> targets;
        if (selected)
            editor->CollectButtons(targets, kSelectedItems);
        else
            targets.push_back(head);
        // The downcast holds because style came from the head style store when heads is true; the
        // buttonhole branch relies on the same rule.
        editor->AssignButtonStyle(targets, static_cast<ButtonHeadStyle*>(style));
    } else {
        std::vector<ButtonHole*> targets;
        if (selected)
            editor->CollectButtonHoles(targets, kSelectedItems);
        else
            targets.push_back(hole);
        editor->AssignButtonholeStyle(targets, static_cast<ButtonHoleStyle*>(style));
    }
    RefreshAfterTool(true);
}

} // namespace Quilvane
