/*
 * Replays a finished rotation for undo and redo. Both directions run the base class's step first
 * and then go through one routine, which looks the element up anew, restores the stored selection
 * and applies the stored angles forwards or negated. Motion is reset and the main frame's
 * selection refreshed after the turn.
 */
#include "Source/Cloth/UnReRotateCloth.h"

#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReRotateCloth::UnReRotateCloth(Editor2D* editor, const Element* element, std::vector<SelectedElement> selection,
                                 const vec3& axis, float angle, const vec3& centre, bool vertexMode)
    : UnReRotateCloth(editor, element, std::move(selection), axis, axis, angle, angle, centre, vertexMode)
{
    // The constructor delegated to has set this to true; this body runs after it, so the copies of
    // the axis and angle passed as the second rotation are never applied.
    twoRotations = false;
}

UnReRotateCloth::UnReRotateCloth(Editor2D* editor, const Element* element, std::vector<SelectedElement> selection,
                                 const vec3& axis1, const vec3& axis2, float angle1, float angle2, const vec3& centre,
                                 bool vertexMode)
    : UnReFunctionCloth(editor)
    , element(element)
    , selection(std::move(selection))
    , axis1(axis1)
    , axis2(axis2)
    , angle1(angle1)
    , angle2(angle2)
    , centre(centre)
    , vertexMode(vertexMode)
    , twoRotations(true)
{
}

void UnReRotateCloth::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Turn(true);
}

void UnReRotateCloth::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Turn(false);
}

void UnReRotateCloth::Turn(bool back)
{
    Element* target = element.GetElement();
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (target == nullptr || cloth == nullptr || selection.empty())
        return;
    RestoreSelection(selection);
    if (back) {
        // Rotations about different axes do not commute, so the last one is taken back first: 30
        // about axis 1 then 20 about axis 2 is undone by -20 about axis 2, then -30 about axis 1.
        if (twoRotations)
            target->Rotate(axis2, -angle2, centre, vertexMode);
        target->Rotate(axis1, -angle1, centre, vertexMode);
    } else {
        target->Rotate(axis1, angle1, centre, vertexMode);
        if (twoRotations)
            target->Rotate(axis2, angle2, centre, vertexMode);
    }
    cloth->ResetMotion();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshSelection();
}

} // namespace Quilvane
