/*
 * Runs the 3D window's pin commands and chooses its box and lasso tools for selecting and pinning.
 * Each pin command goes through RunPinCommand, which finds the cloth, runs the change under the
 * sender's label, asks for a redraw and reports whether anything changed. The slots use that
 * answer to decide on follow-up work, such as resetting the tool or repainting the pattern window.
 */
#include <functional>

#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

bool QtView3D::RunPinCommand(QObject* source, const std::function<bool(ClothController&)>& command)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    // False here means the command never ran, which callers treat just like a command that changed
    // nothing.
    if (cloth == nullptr)
        return false;
    bool changed = false;
    // The result comes back through the captured reference, so the callback has to run before
    // WithSenderLabel returns. The redraw after it is requested whatever the result.
    WithSenderLabel(source, [&] { changed = command(*cloth); });
    RequestRedraw(false);
    return changed;
}

namespace {

// The pattern window shows the pins too.
void Repaint2D(MainFrameBase* frame)
{
    if (frame != nullptr)
        frame->Repaint2DWidget();
}

void ChooseClothTool(QtView3D& view, int mode)
{
    // A controller of any type is enough here, as only its presence is tested; without one the
    // current tool stays.
    if (Library::GetInstance()->GetClothController() != nullptr)
        view.SetEditMode(mode, false);
}

} // namespace

void QtView3D::OnMultipleSelection()
{
    ChooseClothTool(*this, Tool3DBoxSelection);
}

void QtView3D::OnBoxSelection()
{
    ChooseClothTool(*this, Tool3DBoxSelection);
}

void QtView3D::OnLassoSelection()
{
    ChooseClothTool(*this, Tool3DLassoSelection);
}

void QtView3D::OnMultiplePinning()
{
    ChooseClothTool(*this, Tool3DBoxPinning);
}

void QtView3D::OnBoxPinning()
{
    ChooseClothTool(*this, Tool3DBoxPinning);
}

void QtView3D::OnLassoPinning()
{
    ChooseClothTool(*this, Tool3DLassoPinning);
}

void QtView3D::OnCreatePin()
{
    if (RunPinCommand(sender(), [](ClothController& cloth) { return cloth.PinSelectedVertices(); }))
        Repaint2D(GetMainFrame());
}

void QtView3D::OnRemovePin()
{
    // The tool state is reset only after pins were really removed, so a command without effect
    // leaves the tool undisturbed.
    if (RunPinCommand(sender(), [](ClothController& cloth) { return cloth.RemoveSelectedPins(); })) {
        ResetToolState();
        Repaint2D(GetMainFrame());
    }
}

void QtView3D::OnRemoveAllPins()
{
    // The argument sets the scope: false releases the pins of the whole cloth, true those on the
    // selected patterns.
    if (RunPinCommand(sender(), [](ClothController& cloth) { return cloth.ReleasePins(false); })) {
        ResetToolState();
        Repaint2D(GetMainFrame());
    }
}

void QtView3D::OnRemoveAllPinsOnSelectedPatterns()
{
    if (RunPinCommand(sender(), [](ClothController& cloth) { return cloth.ReleasePins(true); }))
        ResetToolState();
}

void QtView3D::OnActivatePin()
{
    // The result is not needed: RunPinCommand has already asked for the redraw, and neither the
    // tool nor the pattern window is touched.
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.SetSelectedPinsActive(true); });
}

void QtView3D::OnDeactivatePin()
{
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.SetSelectedPinsActive(false); });
}

void QtView3D::OnAttachAllPinsToAvatar()
{
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.AttachAllPinsToAvatar(); });
}

void QtView3D::OnAttachToAvatar()
{
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.AttachSelectedPinsToAvatar(); });
}

void QtView3D::OnDetachAllPinsFromAvatar()
{
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.DetachAllPinsFromAvatar(); });
}

void QtView3D::OnDetachFromAvatar()
{
    RunPinCommand(sender(), [](ClothController& cloth) { return cloth.DetachSelectedPinsFromAvatar(); });
}

} // namespace Quilvane
