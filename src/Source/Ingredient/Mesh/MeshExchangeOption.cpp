/*
 * Takes print overlays out of an exchange's object list, provided the unified layout and its
 * feature switch are on.
 */
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

#include <algorithm>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

namespace Quilvane {

namespace {

// The print layout feature switch.
constexpr int kPrintLayoutSwitch = 120;

bool IsPrintOverlay(Element* element)
{
    auto* shape = dynamic_cast<MatShape*>(element);
    return shape != nullptr && shape->GetPrintOverlayMatMesh() != nullptr;
}

} // namespace

void MeshExchangeOption::RemovePrintOverlays()
{
    if (!matchUVLayout || !Library::GetInstance()->IsPlugInEnabled(kPrintLayoutSwitch))
        return;
    // The order of the rest is kept, and the removed elements are not deleted, as the list only
    // points to them.
    objects.erase(std::remove_if(objects.begin(), objects.end(), IsPrintOverlay), objects.end());
}

} // namespace Quilvane
