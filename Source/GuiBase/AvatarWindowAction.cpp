/*
 * Holds the default behaviour of a 3D window tool: remembering the modifier keys and mouse points
 * of a gesture, and working out where the focus command should look. The Handle functions wrap the
 * overridable mouse hooks and record the points after the hook has run, so a tool sees the earlier
 * points while it handles an event.
 */
#include "Source/GuiBase/AvatarWindowAction.h"

#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/ViewControlInput.h"
#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

// The press view stays the identity until SetPressView is first called.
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
    // During the hook the current point is still the previous one: with (100, 50) stored, a move
    // to x 104 lets the tool find a step of 4.
    const bool redraw = OnMouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    currentPoint = vec2(static_cast<float>(x), static_cast<float>(y));
    return redraw;
}

bool AvatarWindowAction::ComputeFocus(const std::vector<Element*>& elements, const Camera* camera, vec3& centre,
                                      vec3& normal, float& radius) const
{
    if (elements.empty())
        return false;
    // Only the first element is looked at, which is enough because a single focus needs a list of
    // exactly one.
    const auto* pattern = dynamic_cast<const Pattern*>(elements.front());
    const bool single = elements.size() == 1 && ((pattern != nullptr && !pattern->IsTrimKind()) ||
                                                 dynamic_cast<const MatMesh*>(elements.front()) != nullptr);
    if (single) {
        centre = elements.front()->GetCenter();
        normal = elements.front()->GetNormal();
    } else {
        centre = vec3(0.0f, 0.0f, 0.0f);
        normal = vec3(0.0f, 0.0f, 0.0f);
        for (const Element* element : elements) {
            centre += element->GetCenter();
            normal += element->GetNormal();
        }
        centre = centre * (1.0f / static_cast<float>(elements.size()));
        Vec3Normalize(normal);
    }
    // The view direction points away from the camera, so a positive product means that the normal
    // does too. Without a camera it keeps its side.
    if (camera != nullptr && Vec3Dot(normal, camera->GetViewDirection()) > 0.0f)
        normal = -normal;
    radius = 0.0f;
    for (const Element* element : elements)
        radius = std::max(radius, element->GetRadius() + Vec3Length(element->GetCenter() - centre));
    // An element of radius 2 whose centre lies 3 from the common centre needs 5, and the largest
    // such sum is kept.
    return true;
}

} // namespace Quilvane
