/*
 * Records whole pin lists as IDs and replays a change by refilling them, instead of adding or
 * removing single pins. A command first notes each list with its old pins, then edits the lists,
 * and then builds the record, which reads the new pins itself. Applying a side refills the lists
 * and rebuilds each pattern's pinned vertices, then restores the selection, and relinks the solver
 * last, when all lists are final.
 */
#include "Source/Cloth/UnReChangePinList.h"

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UnReChangeMeasure.h"

namespace Quilvane {

namespace {

std::vector<uint32_t> IdsOf(const std::vector<Pin*>& pins)
{
    std::vector<uint32_t> ids;
    for (const Pin* pin : pins) {
        if (pin)
            ids.push_back(pin->GetID());
    }
    return ids;
}

// The list the state names, or null when its pattern or line is gone.
std::vector<Pin*>* FindList(const UnReChangePinList::PinListState& state)
{
    UIDElement* registry = UIDElement::GetInstance();
    auto* pattern = dynamic_cast<Pattern*>(registry->Find(state.patternID));
    if (!pattern)
        return nullptr;
    // The pattern is looked up even for a line's list, so a line whose pattern is gone yields
    // null.
    if (state.lineID == 0)
        return pattern->listPin;
    auto* line = dynamic_cast<Line*>(registry->Find(state.lineID));
    return line ? &line->GetPins() : nullptr;
}

} // namespace

void UnReChangePinList::Changes::Note(const Pattern& pattern, const Line* line, const std::vector<Pin*>& previous)
{
    const uint32_t lineID = line ? line->GetID() : 0;
    // Only the first note of a list counts. If pattern 7 is noted with pins 3 and 4, and again
    // with pin 3 alone after an edit, before stays 3 and 4, the state undo must return to.
    for (const PinListState& state : lists) {
        if (state.patternID == pattern.GetID() && state.lineID == lineID)
            return;
    }
    PinListState state;
    state.patternID = pattern.GetID();
    state.lineID = lineID;
    state.before = IdsOf(previous);
    lists.push_back(std::move(state));
}

UnReChangePinList::UnReChangePinList(Editor2D* editor, Changes changes, std::vector<SelectedElement> before,
                                     std::vector<SelectedElement> after)
    : UnReFunctionCloth(editor, QString())
    , lists(std::move(changes.lists))
    , selectionBefore(std::move(before))
    , selectionAfter(std::move(after))
{
    // This must run after the command's edits. A list that cannot be found keeps an empty after
    // side.
    for (PinListState& state : lists) {
        if (const std::vector<Pin*>* pins = FindList(state))
            state.after = IdsOf(*pins);
    }
}

void UnReChangePinList::UndoChange(Editor2D*)
{
    Apply(false);
}

void UnReChangePinList::RedoChange(Editor2D*)
{
    Apply(true);
}

void UnReChangePinList::Apply(bool after)
{
    UIDElement* registry = UIDElement::GetInstance();
    for (const PinListState& state : lists) {
        std::vector<Pin*>* pins = FindList(state);
        if (!pins)
            continue;
        // The list object is kept and only its contents change, so the pins return in their
        // recorded order and pins added since drop out.
        pins->clear();
        for (uint32_t id : after ? state.after : state.before) {
            if (auto* pin = dynamic_cast<Pin*>(registry->Find(id)))
                pins->push_back(pin);
        }
        // Runs once per list, so a pattern with both its own list and a line's list recorded is
        // rebuilt after each.
        if (auto* pattern = dynamic_cast<Pattern*>(registry->Find(state.patternID)))
            pattern->RebuildPinnedVertices();
    }
    Quilvane::RestoreSelection(after ? selectionAfter : selectionBefore);
    // The pinned flags and the solver's held vertices follow the lists.
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        cloth->RelinkPins();
}

} // namespace Quilvane
