#include "Source/GuiBase/AvatarWindowAction.h"

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/ViewControlInput.h"

namespace Quilvane {

AvatarWindowAction::AvatarWindowAction(Camera* camera, Transformer3D* root)
    : pressView(Mat4Identity())
    , camera(camera)
    , root(root)
{
    // The base's own; a tool with a Tab mode sets it again in its
    // constructor.
    AvatarWindowAction::InitTabMode();
}

// Out of line, so that the virtual table has one home.
AvatarWindowAction::~AvatarWindowAction() = default;

bool AvatarWindowAction::OnMousePress(int /*x*/, int /*y*/, int /*buttons*/, unsigned char& /*pressState*/, bool shift,
                                      bool ctrl, int& /*cursor*/)
{
    ClearFinished();
    shiftDown = shift;
    ctrlDown = ctrl;
    return false;
}

bool AvatarWindowAction::OnMouseMove(int /*x*/, int /*y*/, bool shift, bool ctrl, int& /*cursor*/,
                                     bool& selectionChanged)
{
    ClearFinished();
    // A tool click keeps the keys of its press.
    if (!IsToolClickInput()) {
        shiftDown = shift;
        ctrlDown = ctrl;
    }
    selectionChanged = false;
    return false;
}

bool AvatarWindowAction::HandleMousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                          int& cursor)
{
    const bool redraw = OnMousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    pressPoint = currentPoint = vec2(static_cast<float>(x), static_cast<float>(y));
    return redraw;
}

bool AvatarWindowAction::HandleMouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    const bool redraw = OnMouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    currentPoint = vec2(static_cast<float>(x), static_cast<float>(y));
    return redraw;
}

} // namespace Quilvane
