/*
 * Turns mouse positions into picked patterns and trims, and keeps the hover of the picking tool up
 * to date. The tool is the view's current tool seen as an AvatarWindowPickingBase; with another
 * tool or none, the pick methods return null and the hover methods do nothing. Methods that change
 * the selection collect it first, change it, and then hand the earlier state to
 * RecordSelectionChange; collected any later, it would already hold the new selection.
 */
#include "Source/GuiBase/GL/View3DBase.h"

#include <memory>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Tools pick with a box of this many pixels around the mouse.
constexpr int kPickBoxPixels = 12;

ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// Compares addresses only and never reads through element, so a pointer that is no pattern of this
// cloth just gives false.
bool IsVisiblePatternOf(const ClothController& cloth, const Element* element)
{
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        if (pattern != nullptr && pattern == element && pattern->IsVisible())
            return true;
    }
    return false;
}

void SelectUnlessSelected(Element* element)
{
    if (!element->IsSelected())
        element->Select();
}

} // namespace

AvatarWindowPickingBase* View3DBase::GetPickingTool() const
{
    return dynamic_cast<AvatarWindowPickingBase*>(m_CurrentTool.get());
}

void View3DBase::SyncPickingEvent(const MouseEventRecord& event) const
{
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking == nullptr)
        return;
    // Screen points are divided by the pixel ratio and cut to whole numbers: 301 at a ratio of 2
    // becomes 150. A ratio of 0 or less counts as 1, which also avoids dividing by 0.
    const double ratio = event.devicePixelRatio > 0.0 ? event.devicePixelRatio : 1.0;
    picking->SetDevicePixelRatio(static_cast<float>(ratio));
    picking->SetEventScreenPoint(static_cast<int>(event.screenX / ratio), static_cast<int>(event.screenY / ratio));
}

void View3DBase::RefreshHover()
{
    ClothController* cloth = CurrentCloth();
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (cloth == nullptr || picking == nullptr)
        return;
    // Read before ClearPickHover, so that the element hovered until now can be set again.
    const Element* hovered = picking->GetFocusElement();
    picking->ClearPickHover();
    if (hovered != nullptr && IsVisiblePatternOf(*cloth, hovered)) {
        picking->SetFocusElementId(hovered->GetID());
        picking->UpdateHover();
        return;
    }
    // The old element is no visible pattern of this cloth, so the first visible pattern that is
    // not a trim takes the hover; if there is none, the hover stays cleared.
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        const Pattern* pattern = cloth->GetPatternAt(i);
        if (pattern != nullptr && pattern->IsVisible() && !pattern->IsTrimKind()) {
            picking->SetFocusElementId(pattern->GetID());
            picking->UpdateHover();
            return;
        }
    }
}

void View3DBase::RefreshPickingHover()
{
    if (AvatarWindowPickingBase* picking = GetPickingTool())
        picking->ClearPickHover();
}

vec3 View3DBase::GetPickPoint() const
{
    const AvatarWindowPickingBase* picking = GetPickingTool();
    return picking != nullptr ? picking->GetPickPoint() : vec3(0.0f, 0.0f, 0.0f);
}

void View3DBase::ClearSelectionWithUndo()
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    // The grain-line and texture tools hover their own handles.
    const int mode = library->GetCurrent3DTool();
    if (mode == Tool3DEditGrainline || mode == Tool3DEditTexture || mode == Tool3DTransformGrainline)
        if (AvatarWindowPickingBase* picking = GetPickingTool())
            picking->SetFocusElementId(0);
    AvatarWindowAction::RecordSelectionChange(before);
}

// Selects what lies under the mouse within the pick box and returns its pattern. The result may be
// null although something was selected, when no pattern is found for the piece; with no hit the
// selection stays as it was and nothing is recorded.
Pattern* View3DBase::PickPatternAt(int x, int y)
{
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking == nullptr)
        return nullptr;
    Element* hit = picking->PickElement(x, y, PickKindPatterns, false, false, false, kPickBoxPixels, kPickBoxPixels,
                                        GetCurrentCamera());
    if (hit == nullptr)
        return nullptr;
    std::vector<SelectedElement> before;
    Library::GetInstance()->CollectSelectedElements(before);
    Pattern* pattern = nullptr;
    // The hit may be the mesh of a pattern or the pattern itself; both lead to the pattern.
    if (auto* mesh = dynamic_cast<PatternMatMesh*>(hit)) {
        pattern = mesh->GetPattern();
    } else {
        pattern = dynamic_cast<Pattern*>(hit);
    }
    if (pattern != nullptr) {
        SelectUnlessSelected(pattern);
    } else {
        // A print or another piece on a pattern: the piece is selected and
        // the pattern it lies on is the answer.
        SelectUnlessSelected(hit);
        auto* mesh = dynamic_cast<MatMesh*>(hit);
        ClothController* cloth = CurrentCloth();
        if (mesh != nullptr && cloth != nullptr)
            pattern = cloth->FindPatternByShape(mesh->GetShape());
    }
    AvatarWindowAction::RecordSelectionChange(before);
    return pattern;
}

// Asks only for the trim kinds, and a hit of another type counts as none, leaving the selection
// untouched.
TrimMatMesh* View3DBase::PickTrimAt(int x, int y)
{
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking == nullptr)
        return nullptr;
    auto* trim = dynamic_cast<TrimMatMesh*>(picking->PickElement(x, y, kTrimPickKinds, false, false, false,
                                                                 kPickBoxPixels, kPickBoxPixels, GetCurrentCamera()));
    if (trim == nullptr)
        return nullptr;
    std::vector<SelectedElement> before;
    Library::GetInstance()->CollectSelectedElements(before);
    SelectUnlessSelected(trim);
    AvatarWindowAction::RecordSelectionChange(before);
    return trim;
}

} // namespace Quilvane
