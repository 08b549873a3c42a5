/*
 * Replays a pin switch by giving every recorded pin one fixed state rather than flipping it, so
 * undo and redo share the same unchanging ID list and differ just in the state they pass on.
 */
#include "Source/Cloth/UnReActivatePin.h"

#include <QCoreApplication>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

UnReActivatePin::UnReActivatePin(Editor2D* editor, const std::vector<Pin*>& pins, bool active)
    : UnReFunctionCloth(editor, active ? QCoreApplication::translate("UndoFunctions", "Activate Pin")
                                       : QCoreApplication::translate("UndoFunctions", "Deactivate Pin"))
    , active(active)
{
    // Null pins are dropped here, so pinIds can be shorter than the given list.
    for (const Pin* pin : pins)
        if (pin != nullptr)
            pinIds.push_back(pin->GetID());
}

void UnReActivatePin::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    // A record made with active true turns its pins off here and on again in RedoChange.
    Apply(!active);
}

void UnReActivatePin::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(active);
}

void UnReActivatePin::Apply(bool state)
{
    UIDElement* registry = UIDElement::GetInstance();
    for (uint32_t id : pinIds)
        if (auto* pin = dynamic_cast<Pin*>(registry->Find(id)))
            pin->SetActive(state);
    // The solver's held vertices follow the pins' states.
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        cloth->RelinkPins();
}

} // namespace Quilvane
