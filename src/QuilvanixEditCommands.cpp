// The Edit menu's commands: undo and redo, copy, cut and the kinds of paste,
// delete, the selection commands, the removal of links, unglue, and the
// deletion of accessories and avatars. The slots choose which editor takes
// the command; the editing itself is the editors'.
#include <algorithm>

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMimeData>

#include "AssetBrowser/Finder.h"
#include "Dialog/DialogColorwayList.h"
#include "GuiLog.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// The 3D button tools, and the selection and pinning tools in which a paste
// has no place.
bool IsButtonTool(int tool)
{
    return tool >= Tool3DCreateButton && tool <= Tool3DEditButton;
}

bool IsSelectionOrPinningTool(int tool)
{
    return tool >= Tool3DBoxSelection && tool <= Tool3DLassoPinning;
}

QString ButtonsMessage()
{
    return QCoreApplication::translate(
        "Quilvanix", "Buttons/Buttonholes can only be copied and pasted within the same program window.");
}

// The number the window gives the sending action; 0 for none.
int ActionNumberOf(const QObject* sender)
{
    return sender != nullptr ? sender->property("actionNumber").toInt() : 0;
}

// What the copy buffers hold, as the paste commands tell it apart.
struct CopiedItems {
    bool content = false; // a pattern, an inner shape or a graphic
    bool buttons = false;
    bool items3D = false;
};

CopiedItems LookAtCopyBuffer(PatternEditor& editor)
{
    CopiedItems copied;
    copied.content = !editor.GetCopiedPatternList().empty() || !editor.GetCopiedShapeList().empty() ||
                     !editor.GetCopiedPrintTextures().empty();
    copied.buttons = !editor.GetCopiedButtonItems().empty();
    // The 3D window's own copies: trims, which its move tool places.
    copied.items3D = !editor.GetCopiedTrims()->empty();
    return copied;
}

// What a paste takes from the window's own copy buffer; false when there
// is nothing to paste, or when the clipboard holds another window's copy:
// the program has no copy record reader for that copy, and a copy that
// cannot be read is refused.
bool TakeOwnCopy(const Quilvanix& window, PatternEditor& editor, CopiedItems& copied)
{
    bool accepted = true;
    if (window.IsClipboardFromOtherProcess(accepted)) {
        if (accepted)
            ShowCommandNotAvailable();
        return false;
    }
    copied = LookAtCopyBuffer(editor);
    return copied.content || copied.buttons || copied.items3D;
}

Element* FirstSelectedElement()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection.empty() ? nullptr : selection.front().GetElement();
}

} // namespace

QString Quilvanix::GetCopyRecordFormat()
{
    return QStringLiteral("application/x-quilvanix-%1-copy").arg(ProgramVersion::GetInstance()->GetGeneration());
}

bool Quilvanix::IsClipboardFromOtherProcess(bool& accepted) const
{
    accepted = true;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    const QString format = GetCopyRecordFormat();
    if (data == nullptr || !data->hasFormat(format))
        return false;

    // Any program may write under the format: a record that does not read,
    // or lacks a key that the check needs, is refused rather than trusted.
    const QByteArray bytes = data->data(format);
    KqVariantMap record;
    unsigned int writer = 0;
    bool button = false;
    bool onlyInner = false;
    bool onlyButton = false;
    const bool readable = !bytes.isEmpty() &&
                          KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                static_cast<size_t>(bytes.size())) &&
                          KqVariantMapGetUInt(record, "uiPID", writer) &&
                          KqVariantMapGetBool(record, "bButton", button) &&
                          KqVariantMapGetBool(record, "bOnlyInnerShapeOrPrintTexture", onlyInner) &&
                          KqVariantMapGetBool(record, "bOnlyButton", onlyButton);
    if (!readable) {
        qCWarning(lcGui, "Paste refused: the clipboard's copy record cannot be read");
        ShowMessageBox(QCoreApplication::translate(
            "Quilvanix", "The clipboard holds a copy that cannot be read. Nothing was pasted."));
        accepted = false;
        return true;
    }
    if (writer == ProgramVersion::GetInstance()->GetProcessId())
        return false;

    if (Library::GetInstance()->GetCurrent3DTool() == Tool3DEditButton && button) {
        ShowMessageBox(ButtonsMessage());
        accepted = false;
    } else if (onlyInner) {
        ShowMessageBox(QCoreApplication::translate(
            "Quilvanix", "Internal Lines and Graphics can only be copied along with the Pattern it is applied to."));
        accepted = false;
    } else if (onlyButton) {
        ShowMessageBox(ButtonsMessage());
        accepted = false;
    }
    return true;
}

bool Quilvanix::HasBothViews() const
{
    return view2DWidget != nullptr && view2DWidget->GetScene() != nullptr && view3DWidget != nullptr &&
           view3DWidget->GetScene() != nullptr;
}

void Quilvanix::RunUndoOrRedo(bool undo)
{
    if (!HasBothViews())
        return;
    Library* library = Library::GetInstance();
    library->EndProgress(false);
    QtView2D* view2D = view2DWidget->GetScene();
    QtView3D* view3D = view3DWidget->GetScene();
    PatternEditor* editor = view2D->GetPatternEditor();

    bool useEditor = true;
    if (library->GetPlayMode() == PlayModeSketch) {
        if (library->GetCurrentSketchEditor() != nullptr) {
            // The sketch editor has no history of its own: the program has
            // no sketch tools.
            ShowCommandNotAvailable();
            useEditor = false;
        } else {
            useEditor = !undo;
        }
    }
    if (useEditor && editor != nullptr) {
        AvatarWindowAction* tool3D = view3D->GetCameraAction();
        const bool busy = (tool3D != nullptr && tool3D->HasPendingEdit()) || editor->HasPendingToolEdit();
        if (busy) {
            // The first Undo only ends what is half done.
            ResetAllTools();
            if (editor->HasPendingToolEdit())
                editor->CancelCurrentTool();
        } else {
            view2D->MakeCurrent();
            if (undo)
                editor->Undo();
            else
                editor->Redo();
        }
    }

    RefreshPropertyPanel();
    view2D->Refresh();
    view3D->RequestRedraw(false);
    SyncModularEditorPage();
    RefreshGizmo();
}

void Quilvanix::OnEditUndo()
{
    RunUndoOrRedo(true);
}

void Quilvanix::OnEditRedo()
{
    RunUndoOrRedo(false);
}

void Quilvanix::OnEditCopy()
{
    if (!HasBothViews())
        return;
    Library* library = Library::GetInstance();
    if (library->IsPlacementOrUVEditorMode())
        return;
    if (library->GetPlayMode() == PlayModeSketch && library->GetCurrentSketchEditor() != nullptr) {
        // No sketch shapes are copied: the program has no sketch tools.
        ShowCommandNotAvailable();
        return;
    }
    if (PatternEditor* editor = view2DWidget->GetScene()->GetPatternEditor())
        editor->CopySelection(true);
}

void Quilvanix::OnEditCut()
{
    if (!HasBothViews())
        return;
    Library* library = Library::GetInstance();
    library->SetCurrentAction(ActionNumberOf(sender()));
    if (library->GetPlayMode() == PlayModeSketch && library->GetCurrentSketchEditor() != nullptr) {
        ShowCommandNotAvailable();
    } else if (PatternEditor* editor = view2DWidget->GetScene()->GetPatternEditor()) {
        editor->CopySelection(true);
        editor->DeletePatterns();
        view2DWidget->GetScene()->Refresh();
    }
    library->ClearCurrentAction();
}

PatternEditor* Quilvanix::BeginPaste(bool refuseInPlacementModes)
{
    if (!HasBothViews())
        return nullptr;
    Library* library = Library::GetInstance();
    if (refuseInPlacementModes && library->IsPlacementOrUVEditorMode())
        return nullptr;
    PatternEditor* editor = view2DWidget->GetScene()->GetPatternEditor();
    if (editor == nullptr)
        return nullptr;
    library->SetCurrentAction(ActionNumberOf(sender()));
    if (library->GetPlayMode() == PlayModeSketch && library->GetCurrentSketchEditor() != nullptr) {
        // The sketch editor has no paste flags (no sketch tools); the state
        // starts its paste placement.
        library->SetSketchEditorState(19);
        return nullptr;
    }
    return editor;
}

void Quilvanix::StartPasteIn3DView(PatternEditor& editor, bool mirrored)
{
    QtView3D* view3D = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    auto* tool = view3D != nullptr ? dynamic_cast<AvatarWindowMoveObjectAction*>(view3D->GetCameraAction()) : nullptr;
    if (tool == nullptr)
        return;
    // The mirrored paste places patterns only, also during a surface drag.
    if (mirrored)
        tool->SetPasteMode(1);
    else if (!tool->IsSurfaceDrag())
        tool->SetPasteMode(editor.GetCopiedTrims()->empty() ? 1 : 2);
}

void Quilvanix::OnEditPaste()
{
    PatternEditor* editor = BeginPaste(true);
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    CopiedItems copied;
    if (!TakeOwnCopy(*this, *editor, copied))
        return;
    editor->SetPasteFlags(false, false, false);

    const int tool = library->GetCurrent3DTool();
    if (tool == Tool3DEditButton && copied.buttons) {
        editor->SetEditMode(EditModePlaceButtons, false, false);
        RefreshGizmo();
    } else {
        if (IsButtonTool(tool) || IsSelectionOrPinningTool(tool))
            return;
        if (Is3DViewFocused()) {
            if (copied.content || copied.items3D)
                StartPasteIn3DView(*editor, false);
            return;
        }
        if (!Is2DViewFocused() || !copied.content)
            return;
        editor->SetEditMode(EditModePaste, false, false);
    }
    // The program has no smart guide to capture.
}

void Quilvanix::OnEditMirrorpaste()
{
    PatternEditor* editor = BeginPaste(true);
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    CopiedItems copied;
    if (!TakeOwnCopy(*this, *editor, copied))
        return;
    editor->SetPasteFlags(true, false, false);

    if (library->GetCurrent3DTool() == Tool3DEditButton) {
        if (copied.buttons)
            editor->SetEditMode(EditModePlaceButtons, false, false);
        return;
    }
    // Unlike Paste, the tool kinds are not looked at: the 3D window's
    // placement takes over where the 2D window has no focus.
    if (Is2DViewFocused())
        editor->SetEditMode(EditModePaste, false, false);
    else if (Is3DViewFocused())
        StartPasteIn3DView(*editor, true);
}

void Quilvanix::OnEditInstancepaste()
{
    PatternEditor* editor = BeginPaste(false);
    if (editor == nullptr)
        return;
    editor->SetPasteFlags(false, true, false);
    if (Library::GetInstance()->GetCurrent3DTool() == Tool3DEditButton && LookAtCopyBuffer(*editor).buttons) {
        editor->SetEditMode(EditModePlaceButtons, false, false);
        RefreshGizmo();
        return;
    }
    editor->CopySelection(true);
    editor->SetEditMode(EditModePaste, false, false);
}

void Quilvanix::OnEditInstanceMirrorpaste()
{
    PatternEditor* editor = BeginPaste(false);
    if (editor == nullptr)
        return;
    editor->SetPasteFlags(true, true, false);
    editor->CopySelection(true);
    editor->SetEditMode(EditModePaste, false, false);
}

void Quilvanix::OnEditSymmetricpaste()
{
    if (!HasBothViews())
        return;
    Library* library = Library::GetInstance();
    PatternEditor* editor = view2DWidget->GetScene()->GetPatternEditor();
    if (editor == nullptr || IsButtonTool(library->GetCurrent3DTool()))
        return;
    std::vector<Pattern*> selected;
    editor->GetSelectedPatterns(selected);
    if (selected.empty()) {
        ShowMessageBox(QCoreApplication::translate("Quilvanix", "Please select a pattern."));
        return;
    }
    // A pattern that has a partner already, or two selected instances of
    // one another, would give a second partner: nothing is done.
    for (Pattern* pattern : selected) {
        if (GetSymmetryTwin<Pattern>(pattern, true) != nullptr)
            return;
        std::vector<Pattern*> ring;
        GetInstanceTwins<Pattern>(pattern, ring);
        for (Pattern* other : selected)
            if (other != pattern && std::find(ring.begin(), ring.end(), other) != ring.end())
                return;
    }
    library->SetCurrentAction(ActionNumberOf(sender()));
    editor->SetPasteFlags(false, false, true);
    editor->CopySelection(true);
    editor->SetEditMode(EditModePaste, false, false);
}

void Quilvanix::OnDelete()
{
    Library* library = Library::GetInstance();
    const PlayMode mode = library->GetPlayMode();
    if (mode == PlayModeSketch) {
        // Sketch shapes are not deleted from here.
    } else if (mode == PlayModeColorway) {
        if (colorwayList != nullptr)
            colorwayList->OnDeleteCoordination();
    } else if (finder != nullptr && finder->FavoritesHaveFocus()) {
        // A favourite with the keyboard focus: Delete is meant for the
        // favourites the user marked, not for the garment.
        finder->DeleteSelectedFavorites();
    } else {
        // The asset browser's file list, the 3D history and the
        // grading-point page delete their own rows once they exist; until
        // then the garment's selection is what Delete takes.
        Element* first = FirstSelectedElement();
        QtView3D* view3D = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
        const bool focus3D = Is3DViewFocused();
        if (focus3D && dynamic_cast<Pin*>(first) != nullptr) {
            if (auto* cloth = dynamic_cast<ClothController*>(library->GetClothController()))
                if (cloth->RemoveSelectedPins())
                    library->RedrawViews();
        } else if (view3D != nullptr && (focus3D || dynamic_cast<Piping*>(first) != nullptr)) {
            if (view3D->DeleteInTool())
                view3D->RequestRedraw(false);
        } else if (view2DWidget != nullptr && view2DWidget->GetScene() != nullptr) {
            QtView2D* view2D = view2DWidget->GetScene();
            PatternEditor* editor = view2D->GetPatternEditor();
            if (editor != nullptr && editor->IsPlacingCopyMode())
                editor->CancelCurrentTool();
            view2D->DeleteSelection();
        }
    }
    SyncModularEditorPage();
}

void Quilvanix::OnSelectAll()
{
    if (!HasBothViews())
        return;
    Library* library = Library::GetInstance();
    library->SetCurrentAction(ActionNumberOf(sender()));
    if (Is2DViewFocused()) {
        view2DWidget->GetScene()->SelectAll();
        view2DWidget->GetScene()->Refresh();
    } else {
        view3DWidget->GetScene()->SelectAll();
    }
    UpdateSelectedPatternActions();
    library->ClearCurrentAction();
}

void Quilvanix::OnInvertSelection()
{
    if (view2DWidget == nullptr || view2DWidget->GetScene() == nullptr || !Is2DViewFocused())
        return;
    if (PatternEditor* editor = view2DWidget->GetScene()->GetPatternEditor()) {
        editor->InvertSelection();
        view2DWidget->GetScene()->Refresh();
    }
}

void Quilvanix::RunLinkRemoval(const std::function<void(QtView2D&)>& command)
{
    if (view2DWidget == nullptr || view2DWidget->GetScene() == nullptr)
        return;
    Library* library = Library::GetInstance();
    library->SetCurrentAction(ActionNumberOf(sender()));
    command(*view2DWidget->GetScene());
    library->ClearCurrentAction();
}

void Quilvanix::OnRemoveLinkedEditing()
{
    RunLinkRemoval([](QtView2D& view) { view.OnRemoveLinkedEditing(); });
}

void Quilvanix::OnRemoveSymmetry()
{
    RunLinkRemoval([](QtView2D& view) { view.OnRemoveSymmetryOnSelectedPattern(); });
}

void Quilvanix::OnRemoveInstanceOnSelectedPatternOnly()
{
    RunLinkRemoval([](QtView2D& view) { view.OnRemoveInstanceOnSelectedPattern(false); });
}

void Quilvanix::OnRemoveAllinstancesOnSelectedPattern()
{
    RunLinkRemoval([](QtView2D& view) { view.OnRemoveInstanceOnSelectedPattern(true); });
}

void Quilvanix::OnUnglue()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return;
    editor->Unglue();
    library->RedrawViews();
}

void Quilvanix::OnDeleteAccessories()
{
    Library* library = Library::GetInstance();
    if (Avatar* avatars = Avatar::GetInstalled()) {
        // The undo step takes its name from the command.
        library->SetCurrentAction(ActionNumberOf(sender()));
        const bool detached = avatars->DeleteSelectedAccessories();
        library->ClearCurrentAction();
        if (detached)
            SyncObjectBrowser(nullptr);
    }
    if (view3DWidget != nullptr && view3DWidget->GetScene() != nullptr)
        view3DWidget->GetScene()->RequestRedraw(false);
}

void Quilvanix::OnDeleteAllAvatars()
{
    Avatar* avatars = Avatar::GetInstalled();
    if (avatars == nullptr || avatars->GetAvatarContainer() == nullptr)
        return;
    std::vector<AvatarRoot*> roots;
    for (unsigned int i = 0; AvatarRoot* root = avatars->GetAvatarRootAt(i); ++i)
        roots.push_back(root);
    if (!roots.empty())
        avatars->DeleteAvatars(roots);
}

} // namespace Quilvane
