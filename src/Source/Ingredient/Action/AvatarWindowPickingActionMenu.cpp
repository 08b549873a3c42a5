// The picking tool's popup-menu release and the filters of what a click may
// select.
#include <cmath>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// The release of the popup binding runs as a chain: ReleasePopupMenu picks under the mouse, which
// updates selection and focus, then one of the two menu methods opens the menu that fits. Those
// methods receive no hit; they read the focus element, so the pick has to come first. The type
// tests on the focus run from special to general, and their order decides which menu wins.
// FilterClickHit stands apart from that chain: it turns a raw hit into the element to select,
// possibly a different one, or null to drop it.
constexpr int kGizmoType = 36;
// Zipper parts are selectable in 3D only with this feature on.
constexpr int kZipperSelectFeature = 87;
// Everything a popup click may select; patterns, gizmo and pins in the
// selection and pinning tools.
constexpr unsigned kPopupPickKinds = 0x4180fffu;
// The bits 0x80, 0x04 and 0x01 are all in kPopupPickKinds too, so this mask only narrows that one.
constexpr unsigned kClothEditPopupKinds = 0x85u;

// A buttonhole comes in two forms, its own class or a print overlay that reports itself as one,
// and both must count. Null gives false, since each cast then yields null.
bool IsButtonPart(const Element* hit)
{
    if (dynamic_cast<const ButtonHead*>(hit) != nullptr || dynamic_cast<const ButtonHole*>(hit) != nullptr)
        return true;
    const auto* overlay = dynamic_cast<const PrintOverlayMatMesh*>(hit);
    return overlay != nullptr && overlay->IsButtonHole();
}

// A pattern's menu leaves out the arrangement entries unless the point it
// was placed on is still one of the document's.
bool IsOffArrangementPoints(const Pattern& pattern)
{
    // The match is by name, not by pointer, so renaming a point cuts its patterns off from it.
    // With no points at all the answer is true.
    const QString placed = pattern.arrangement.GetName();
    for (const Arrangement* point : Library::GetInstance()->GetArrangements())
        if (point != nullptr && point->GetName() == placed)
            return false;
    return true;
}

// The entries that need an active pattern are left out unless one of the
// patterns that move with this one is active and not frozen.
bool HasNoActivePattern(Pattern& pattern)
{
    std::vector<Element*> linked;
    pattern.CollectSelected(linked);
    // An empty list means the pattern stands for itself. Otherwise only the collected elements
    // count, and one that is active and not frozen is enough: an inactive one plus an active one
    // gives false, a single active but frozen one gives true.
    if (linked.empty())
        linked.push_back(&pattern);
    for (Element* element : linked)
        if (const auto* each = dynamic_cast<const Pattern*>(element);
            each != nullptr && each->bActive && !each->bFreeze)
            return false;
    return true;
}

} // namespace

Element* AvatarWindowPickingAction::FilterClickHit(Element* hit)
{
    if (hit == nullptr)
        return nullptr;
    Library* library = Library::GetInstance();
    const int mode = library->GetCurrent3DTool();
    // This test comes before the zipper steps, so in the button modes a hit that is neither a
    // button part nor the gizmo never reaches them.
    if ((mode == Tool3DButtonLock || mode == Tool3DEditButton) && !IsButtonPart(hit) && hit->GetType() != kGizmoType)
        return nullptr;
    const auto* teeth = dynamic_cast<const Pattern*>(hit);
    if (teeth != nullptr && !teeth->IsZipperTeethPattern())
        teeth = nullptr;
    // The feature test must precede the mapping of teeth to their zipper; otherwise teeth would
    // still select the zipper with the feature off. A trim mesh without a transformer node passes.
    if (!library->IsPlugInEnabled(kZipperSelectFeature)) {
        const auto* trim = dynamic_cast<const TrimMatMesh*>(hit);
        const Transformer3D* node = trim != nullptr ? trim->GetTransformer3D() : nullptr;
        if (teeth != nullptr || (node != nullptr && node->IsZipperPart()))
            return nullptr;
    }
    // The teeth of a zipper select the zipper.
    if (teeth != nullptr) {
        ClothItems* items = library->GetPatternEditorItems();
        kqAssert(library->GetPatternEditor() != nullptr && items != nullptr,
                 "Source/Ingredient/Action/AvatarWindowPickingActionMenu", __LINE__);
        if (items == nullptr)
            return nullptr;
        // Either of the two teeth patterns, index 0 or 1, leads to the same zipper.
        for (Zipper* zipper : items->GetKindItems<Zipper>())
            if (zipper != nullptr && (zipper->GetTeethPattern(0) == teeth || zipper->GetTeethPattern(1) == teeth))
                return zipper;
        // Teeth whose zipper is gone (a damaged garment) select nothing.
        return nullptr;
    }
    // The puller of a shown slider that is not selected yet takes the click
    // for the slider's body: the slider is selected first.
    if (auto* trim = dynamic_cast<TrimMatMesh*>(hit))
        if (ClothItems* items = library->GetPatternEditorItems())
            for (const Zipper* zipper : items->GetKindItems<Zipper>()) {
                const ZipperSlider* slider = zipper != nullptr ? zipper->GetSlider() : nullptr;
                // The puller is recognised by sharing its shape object with the hit mesh.
                if (slider == nullptr || slider->GetPullerShape() == nullptr ||
                    trim->GetMatShape() != slider->GetPullerShape())
                    continue;
                if (slider->IsShown() && !zipper->IsSliderSelected() && slider->GetSliderTrimMesh() != nullptr)
                    return slider->GetSliderTrimMesh();
                // The shape belongs to this slider, so the search ends. A selected slider, or one
                // without a body mesh, leaves the puller itself as the hit.
                break;
            }
    return hit;
}

bool AvatarWindowPickingAction::ReleasePopupMenu(int x, int y, bool result, int& cursor)
{
    // A drag with the popup binding is not a click, so the camera's answer passes through with
    // nothing picked.
    if (!IsPopupMenuInput() || HasMoved())
        return result;
    // The menu opens at the event's screen point, while the pick uses the x and y passed in; the
    // two must not be swapped.
    const int menuX = GetEventScreenPoint().first;
    const int menuY = GetEventScreenPoint().second;
    bool shown = false;
    if (Library::GetInstance()->IsSelectOrPinTool()) {
        PickAndSelect(x, y, kClothEditPopupKinds, result, doubleClickAtPress);
        shown = ShowClothEditContextMenu(menuX, menuY);
    } else {
        PickAndSelect(x, y, kPopupPickKinds, result, doubleClickAtPress);
        shown = ShowContextMenu(menuX, menuY);
    }
    // The pick has already changed selection and result by now; only the finishing steps below are
    // skipped.
    if (!shown)
        return result;
    SetFinished();
    if (ClothController* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        cloth->ReleaseUserFixedVertices();
    cursor = 0;
    return result;
}

bool AvatarWindowPickingAction::ShowContextMenu(int x, int y)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    Element* focus = GetFocusElement();
    if (frame == nullptr || focus == nullptr)
        return false;
    // A zipper's menu is for the zipper alone: it becomes the only
    // selection (unless something linked to it is selected) and the focus.
    if (auto* zipper = dynamic_cast<Zipper*>(focus)) {
        // Clearing comes first because SelectUnlessLinkedSelected looks at what is selected: an
        // older linked selection would keep the zipper from being selected.
        Library::GetInstance()->ClearSelection();
        SetFocusElementId(zipper->GetID());
        UpdateHover();
        zipper->SelectUnlessLinkedSelected();
        if (frame->Get3DView() != nullptr)
            frame->ShowZipperContextMenu3D(x, y, zipper);
        return true;
    }
    // A pattern that is a button head is passed on to the tests below instead of getting a pattern
    // menu.
    if (auto* pattern = dynamic_cast<Pattern*>(focus); pattern != nullptr && !pattern->IsButtonHead()) {
        const bool offPoints = IsOffArrangementPoints(*pattern);
        const bool noActive = HasNoActivePattern(*pattern);
        if (pattern->IsCurvedPattern())
            frame->ShowCurvedPatternContextMenu3D(x, y, offPoints, noActive);
        else
            frame->ShowPatternContextMenu3D(x, y, offPoints, noActive);
        return true;
    }
    // Has to stay ahead of the print overlay test, or an overlay that is a buttonhole could get
    // the print menu.
    if (IsButtonPart(focus)) {
        frame->ShowButtonContextMenu(x, y, true);
        return true;
    }
    if (dynamic_cast<Pin*>(focus) != nullptr) {
        frame->ShowPinContextMenu3D(x, y);
        return true;
    }
    if (dynamic_cast<Piping*>(focus) != nullptr) {
        frame->ShowPipingContextMenu3D(x, y);
        return true;
    }
    if (dynamic_cast<Binding*>(focus) != nullptr) {
        frame->ShowBindingContextMenu3D(x, y);
        return true;
    }
    if (auto* overlay = dynamic_cast<PrintOverlayMatMesh*>(focus); overlay != nullptr && !overlay->IsThickRegion()) {
        frame->ShowPrintContextMenu3D(x, y);
        return true;
    }
    // Without this exit a pan would fall through to the avatar menu, the default of the last
    // chain. False lets ReleasePopupMenu return without finishing.
    if (dynamic_cast<Pan*>(focus) != nullptr)
        return false;
    if (dynamic_cast<WindController*>(focus) != nullptr)
        frame->ShowWindContextMenu3D(x, y);
    else if (dynamic_cast<Camera*>(focus) != nullptr)
        frame->ShowCameraContextMenu3D(x, y);
    else if (dynamic_cast<TrimMatMesh*>(focus) != nullptr)
        frame->ShowTrimContextMenu3D(x, y, focus);
    else
        frame->ShowAvatarContextMenu3D(x, y);
    return true;
}

bool AvatarWindowPickingAction::ShowClothEditContextMenu(int x, int y)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    Element* focus = GetFocusElement();
    if (frame == nullptr || focus == nullptr)
        return false;
    if (const auto* pattern = dynamic_cast<const Pattern*>(focus);
        pattern != nullptr && !pattern->setSelectedVertex.empty())
        frame->ShowClothEditContextMenu3D(x, y);
    else if (dynamic_cast<Pin*>(focus) != nullptr)
        frame->ShowPinContextMenu3D(x, y);
    // True here does not promise an open menu: a pattern focus with no selected vertices opens
    // none, yet ReleasePopupMenu still finishes the action.
    return true;
}

} // namespace Quilvane
