/*
 * Decides what a drag dropped on the 3D view does. Enter, move and leave answer from the Library's
 * drop switch alone; the drop itself turns the scene position into pixels, picks one target and
 * hands it to the handler for files or for library items. Both handlers answer true when the drop
 * is finished with, even if it changed nothing, and false when the target refuses it. Only true
 * refreshes the main window and accepts the event.
 */
#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include "QtView3D.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/PictureFileType.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The pick box of the drop, as the tools' picks use it.
constexpr int kDropPickPixels = 12;

QString Tr(const char* text)
{
    return QCoreApplication::translate("QtView3D", text);
}

bool IsZipperTrim(const TrimMatMesh& trim)
{
    const Transformer3D* node = trim.GetTransformer3D();
    return node != nullptr && node->IsZipperPart();
}

} // namespace

void QtView3D::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (Library::GetInstance()->IsDropEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtView3D::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    dragEnterEvent(event);
}

void QtView3D::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(Library::GetInstance()->IsDropEnabled());
}

bool QtView3D::DropTarget::IsButtonHead() const
{
    // A graphic or buttonhole print reports the pattern it lies on, so the flags are tested first;
    // otherwise a print lying on a button would pass for the button itself.
    return !graphic && !buttonHole && dynamic_cast<const ButtonHead*>(pattern) != nullptr;
}

void QtView3D::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // Refused from the start, so that an early return leaves the event unaccepted.
    event->ignore();
    Library* library = Library::GetInstance();
    const QMimeData* data = event->mimeData();
    if (!library->IsDropEnabled() || library->IsProgressVisible() || data == nullptr)
        return;
    const double ratio = GetPixelRatio();
    // The cast drops the fraction: a scene x of 100.5 at ratio 1.5 is 150.75 and becomes pixel
    // 150.
    const int x = static_cast<int>(event->scenePos().x() * ratio);
    const int y = static_cast<int>(event->scenePos().y() * ratio);
    const DropTarget target = PickDropTarget(x, y);

    const bool ended =
        IsFileDrop(data) ? DropFile(GetDroppedFilePath(data), x, y, target) : DropLibraryItem(event, target);
    if (!ended)
        return;
    if (MainFrameBase* frame = GetMainFrame())
        frame->RefreshAfterDrop();
    // The scene event's acceptance is what the view hands back to the
    // window system; the proposed action alone does not set it.
    event->acceptProposedAction();
    event->accept();
}

QtView3D::DropTarget QtView3D::PickDropTarget(int x, int y)
{
    DropTarget target;
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking == nullptr)
        return target;
    // A print on a pattern answers the pattern it lies on; what was hit
    // tells the print apart.
    const Element* hit = picking->PickElement(x, y, PickKindPatterns, false, false, false, kDropPickPixels,
                                              kDropPickPixels, GetCurrentCamera());
    if (hit == nullptr)
        return target;
    if (const auto* print = dynamic_cast<const PrintOverlayMatMesh*>(hit)) {
        // A buttonhole print sets the first flag, another print that is not a thick region sets
        // the second, and a thick region sets neither and so counts as the bare pattern.
        target.buttonHole = print->IsButtonHole();
        target.graphic = !target.buttonHole && !print->IsThickRegion();
    }
    // The hit may be a print and no pattern, so the pattern comes from a pick of its own.
    target.pattern = PickPatternAt(x, y);
    return target;
}

bool QtView3D::DropFile(const QString& path, int x, int y, const DropTarget& target)
{
    if (path.isEmpty())
        return false;
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    const QString ext = GetDropExtension(path);
    if (ext == QLatin1String("fab") || ext == QLatin1String("zfab")) {
        // A fabric goes onto the pattern, and a graphic refuses it. A drop beside the garment is
        // finished too: nothing is loaded and the views are redrawn.
        if (target.pattern != nullptr && target.graphic)
            return false;
        if (target.pattern != nullptr && editor != nullptr)
            editor->LoadFabricOntoPattern(target.pattern, path);
        library->RedrawViews();
        return true;
    }
    if (ext == QLatin1String("btn") || ext == QLatin1String("bth")) {
        const bool heads = ext == QLatin1String("btn");
        // The extension fixes the target: btn needs a button head and bth a buttonhole, and
        // another target is refused before the editor is looked at.
        if (heads ? !target.IsButtonHead() : !target.buttonHole)
            return false;
        if (editor != nullptr) {
            if (heads)
                editor->LoadButtonFile(path);
            else
                editor->LoadButtonholeFile(path);
        }
        return true;
    }
    if (ext == QLatin1String("sst") || ext == QLatin1String("sew")) {
        ShowMessageBox(Tr("Please apply to a 2D Topstitch."));
        return true;
    }
    if (ext == QLatin1String("xtex")) {
        if (target.pattern == nullptr)
            return true;
        if (target.graphic)
            return false;
        library->ApplyXTexMaterial(target.pattern, path);
        library->RedrawViews();
        return true;
    }
    return DropImageFile(path, ext, x, y, target);
}

bool QtView3D::DropImageFile(const QString& path, const QString& extension, int x, int y, const DropTarget& target)
{
    MainFrameBase* frame = GetMainFrame();
    // The contents decide, not the name: a file called png that holds no picture takes this
    // branch. An extension that cannot be opened brings the message.
    if (!IsPictureFileByContents(path)) {
        if (!IsOpenableDropExtension(extension))
            ShowMessageBox(Tr("This file format is not supported in this version."));
        else if (frame != nullptr)
            frame->OpenDroppedFile(path);
        return true;
    }
    TrimMatMesh* trim = PickTrimAt(x, y);
    // A trim is tried before the pattern. A zipper part is passed over, so the picture falls to
    // the target pattern or, without one, to the background.
    if (trim != nullptr && !IsZipperTrim(*trim)) {
        if (frame != nullptr)
            frame->ShowTrimTextureMapDialog(trim, path);
        return true;
    }
    if (target.pattern != nullptr) {
        if (target.graphic)
            return false;
        if (frame != nullptr)
            frame->ShowPatternTextureMapDialog(target.pattern, path);
        return true;
    }
    // Only these two extensions become the background; another picture dropped on empty ground
    // ends with no effect.
    if (extension == QLatin1String("png") || extension == QLatin1String("jpg")) {
        SetBackgroundImage(path, true);
        SetUseBackgroundImage(true);
    }
    return true;
}

bool QtView3D::DropLibraryItem(const QGraphicsSceneDragDropEvent* event, const DropTarget& target)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    const QMimeData* data = event->mimeData();
    int index = 0;
    // In fabric placement mode this branch is skipped, so a drag that carries only a fabric falls
    // through and ends with no effect.
    if (library->GetPlayMode() != PlayModePlacementOnFabric && data->hasFormat(QStringLiteral("34"))) {
        // Only the fabric list's drags name a fabric by its index.
        if (!IsDragFromFabricList(event->source()) || !ReadDropIndex(data, QStringLiteral("34"), index))
            return true;
        if (target.pattern != nullptr && target.graphic)
            return false;
        const std::shared_ptr<Fabric> fabric = library->GetFabric(index);
        // An index without a fabric gives an empty pointer; the drop then ends with a redraw
        // alone.
        if (target.pattern != nullptr && fabric && editor != nullptr)
            editor->AssignFabric(target.pattern, fabric);
        library->RedrawViews();
        return true;
    }
    const bool heads = data->hasFormat(QStringLiteral("51"));
    if (!heads && !data->hasFormat(QStringLiteral("52")))
        return true;
    // The lists' drags come from a widget of this program.
    if (event->source() == nullptr)
        return true;
    if (heads ? !target.IsButtonHead() : !target.buttonHole)
        return false;
    if (!ReadDropIndex(data, heads ? QStringLiteral("51") : QStringLiteral("52"), index) || editor == nullptr)
        return true;
    bool found = false;
    if (heads) {
        std::vector<Pattern*> selected;
        // The element under the cursor only admits the drop: the style goes to the selected heads,
        // and an item of another type is left out of the list.
        library->GetSelectedButtonHeads(selected);
        std::vector<ButtonHead*> buttons;
        for (Pattern* item : selected) {
            if (auto* head = dynamic_cast<ButtonHead*>(item))
                buttons.push_back(head);
        }
        editor->AssignButtonStyle(buttons, library->GetButtonHeadStyleAt(index, found));
    } else {
        std::vector<ButtonHole*> holes;
        library->GetSelectedButtonHoles(holes);
        editor->AssignButtonholeStyle(holes, library->GetButtonHoleStyleAt(index, found));
    }
    RequestRedraw(false);
    return true;
}

} // namespace Quilvane
