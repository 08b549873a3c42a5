/*
 * Answers which garment vertices are selected, fixed or pinned, and edits the pins that hold them.
 * A vertex is a pair of pattern index and local vertex index. Patterns may be welded together, so
 * constraint queries test the vertex's own flag and then the members of its weld group, reached
 * through the representative. Vertex selections live in the patterns, pins in a pattern's own list
 * and in the lists of its lines. Undoable list edits collect the selected elements first, note the
 * former contents of the lists they touch, and finish in RecordPinListChange, which relinks and
 * adds one step.
 */
#include <algorithm>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReActivatePin.h"
#include "Source/Cloth/UnReChangePinList.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// A negative vertex or one past the end counts as not flagged, so callers may ask about patterns
// whose flag array is empty or short: vertex 5 in an array of 3 gives false.
bool FlagSet(const std::vector<uint8_t>& flags, int vertex)
{
    return vertex >= 0 && static_cast<size_t>(vertex) < flags.size() && flags[static_cast<size_t>(vertex)] != 0;
}

PLIndex ToPLIndex(const GarmentVertexPair& pair)
{
    return {static_cast<int>(pair.first), static_cast<int>(pair.second)};
}

// Decides whether selection is meant per vertex or per pattern; SelectVertex and IsVertexSelected
// both branch on it.
bool IsSelectOrPinToolCurrent()
{
    return Library::GetInstance()->IsSelectOrPinTool();
}

// The first pin of the list on the vertex; its position, or -1.
int FindPinAt(const std::vector<Pin*>& pins, uint32_t vertex)
{
    for (size_t i = 0; i < pins.size(); ++i) {
        // Null entries are passed over but still counted, so the result can be used directly as an
        // erase position.
        if (pins[i] && pins[i]->GetLocalPointIndex() == vertex)
            return static_cast<int>(i);
    }
    return -1;
}

// The pin group of the first selected element when it is a pin (elements
// in ID order); else the current group.
unsigned int GroupOfFirstSelectedPin(const std::vector<SelectedElement>& selection)
{
    if (!selection.empty()) {
        // Only the front element is looked at: when it is not a pin, pins further on in the
        // selection do not decide the group.
        if (const auto* pin = dynamic_cast<const Pin*>(selection.front().GetElement()))
            return pin->GetGroupIndex();
    }
    return Library::GetInstance()->NextPinGroupIndex();
}

// The selected pins of one pin list leave it, deselected (the undo record
// keeps them by ID); the list is noted with its pins before.
void TakeSelectedPins(const Pattern& pattern, const Line* line, PinList& pins, UnReChangePinList::Changes& changes)
{
    const auto selected = [](const Pin* pin) { return pin != nullptr && pin->IsSelected(); };
    // A list without a selected pin leaves before it is noted, which keeps the changes empty, and
    // the command without an undo step, when nothing was selected.
    if (std::none_of(pins.begin(), pins.end(), selected))
        return;
    // The copy is taken before the erase because the undo record needs the whole list in its
    // former order, not just the pins that leave.
    changes.Note(pattern, line, std::vector<Pin*>(pins.begin(), pins.end()));
    std::erase_if(pins, [&selected](Pin* pin) {
        if (!selected(pin))
            return false;
        // Deselecting has to follow the test above, as the test reads the same selected state.
        pin->Deselect();
        return true;
    });
}

// Ends a pin command: the cloth relinks its pins and the changed lists go
// onto the undo stack as one step; false, with no step, when nothing changed.
bool RecordPinListChange(ClothController& cloth, UnReChangePinList::Changes changes,
                         std::vector<SelectedElement> before)
{
    // Tested before the relink, so a command that changed nothing neither relinks nor touches the
    // undo stack.
    if (changes.IsEmpty())
        return false;
    cloth.RelinkPins();
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> after;
    // Collected once the lists are edited and the removed pins deselected, so the step holds the
    // selection as the command leaves it.
    library->CollectSelectedElements(after);
    if (UndoStackHolder* stack = library->GetUndoStackHolder())
        stack->AddUndo(
            std::make_unique<UnReChangePinList>(nullptr, std::move(changes), std::move(before), std::move(after)));
    // True means that lists changed, even when there was no undo stack to take the step.
    return true;
}

} // namespace

// An invalid index comes back unchanged, so a caller that goes on to index with the result must
// check validity itself.
PLIndex ClothController::GetRepresentativeVertex(const PLIndex& v) const
{
    if (!IsValidPLIndex(v))
        return v;
    return ToPLIndex(
        GetLinkRepresentative(GarmentVertexPair(static_cast<uint32_t>(v.first), static_cast<uint32_t>(v.second))));
}

// Adds one vertex to its pattern's selection and remembers it as the picked one. Outside the
// select and pin tools the pattern's former vertex selection is dropped first; other patterns keep
// theirs.
void ClothController::SelectVertex(const PLIndex& v)
{
    Pattern* pattern = GetPatternAt(v.first);
    if (!pattern || v.second < 0)
        return;
    if (!IsSelectOrPinToolCurrent())
        pattern->setSelectedVertex.clear();
    pattern->setSelectedVertex.insert(static_cast<uint32_t>(v.second));
    pairPickedVertex = v;
}

// Extends the selection without clearing it. Vertices are first sorted by pattern so that each
// pattern is looked up once, and those with the pinned flag are left out.
void ClothController::AddToVertexSelection(const std::set<PLIndex>& vertices)
{
    // One set per pattern, at the pattern's index: with three patterns, (0,3), (2,1) and (0,5)
    // give {3,5}, {} and {1}.
    std::vector<std::set<uint32_t>> perPattern(static_cast<size_t>(GetPatternCount()));
    for (const PLIndex& v : vertices) {
        const bool known = v.first >= 0 && v.first < GetPatternCount() && v.second >= 0;
        KQ_ASSERT(known);
        if (known)
            perPattern[static_cast<size_t>(v.first)].insert(static_cast<uint32_t>(v.second));
    }
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        for (uint32_t vertex : perPattern[static_cast<size_t>(i)]) {
            // Only the vertex's own flag is tested here; a vertex held through a welded partner's
            // pin can still be selected.
            if (!FlagSet(pattern->arrPinnedVertex, static_cast<int>(vertex)))
                pattern->setSelectedVertex.insert(vertex);
        }
    }
}

// With the select or pin tool the vertex itself must be in the selection; with other tools it
// counts as selected when its whole pattern is.
bool ClothController::IsVertexSelected(const PLIndex& v) const
{
    const Pattern* pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
    if (!pattern)
        return false;
    if (IsSelectOrPinToolCurrent())
        return pattern->setSelectedVertex.count(static_cast<uint32_t>(v.second)) != 0;
    return pattern->IsSelected();
}

// Looks at the vertex sets alone: a selected pattern with no selected vertex does not count.
bool ClothController::HasSelectedVertices() const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (pattern && !pattern->setSelectedVertex.empty())
            return true;
    }
    return false;
}

// Tells whether the vertex, or a vertex welded to it, carries one of the requested flags. At least
// one kind must be requested. Without a simulation mesh, and for button heads, the answer is no.
bool ClothController::IsVertexConstrained(const PLIndex& v, bool fixed, bool pinned, bool frozen) const
{
    KQ_ASSERT(fixed || pinned || frozen);
    if (!HasSimulationMesh() || !IsValidPLIndex(v))
        return false;
    const Pattern* pattern = GetPatternAt(v.first);
    if (!pattern || pattern->IsButtonHead())
        return false;

    // The vertex's own flags: a requested array that is missing answers no.
    bool set = false;
    // Pairs each requested kind with the array that stores it, so one loop serves all three.
    const std::pair<bool, const std::vector<uint8_t>*> kinds[] = {
        {fixed, &pattern->arrVertexFlag1}, {pinned, &pattern->arrPinnedVertex}, {frozen, &pattern->arrVertexFlag2}};
    for (const auto& [asked, flags] : kinds) {
        if (!asked)
            continue;
        // This exit also overrides a flag found earlier in the loop: if fixed and pinned are
        // asked, the vertex is fixed and the pinned array is empty, the answer is false.
        if (flags->empty())
            return false;
        set = set || FlagSet(*flags, v.second);
    }
    if (set)
        return true;

    // A vertex without link entries has no welded partners, so its own flags have already settled
    // the answer.
    const auto vertex = static_cast<size_t>(v.second);
    if (pattern->arrVertexLink.empty() || vertex >= pattern->arrVertexLink.size() ||
        pattern->arrVertexLink[vertex].empty())
        return false;

    // Any member of the welded group with one of the flags (missing arrays
    // are skipped here).
    const PLIndex r = GetRepresentativeVertex(v);
    // The group is read from the representative's link list, not from the list of v, and the
    // representative may belong to another pattern.
    const Pattern* owner = GetPatternAt(r.first);
    if (!owner || static_cast<size_t>(r.second) >= owner->arrVertexLink.size())
        return false;
    for (const GarmentVertexPair& member : owner->arrVertexLink[static_cast<size_t>(r.second)]) {
        const Pattern* memberPattern = GetPatternAt(static_cast<int>(member.first));
        if (!memberPattern)
            continue;
        const int m = static_cast<int>(member.second);
        if ((fixed && FlagSet(memberPattern->arrVertexFlag1, m)) ||
            (pinned && FlagSet(memberPattern->arrPinnedVertex, m)) ||
            (frozen && FlagSet(memberPattern->arrVertexFlag2, m)))
            return true;
    }
    return false;
}

// Looser than IsVertexConstrained: it needs no simulation mesh and does not exclude button heads.
// The vertex's own flag is tried first, then the flags across its weld group.
bool ClothController::IsVertexPinned(const PLIndex& v) const
{
    if (GetPatternCount() == 0 || !IsValidPLIndex(v))
        return false;
    const Pattern* pattern = GetPatternAt(v.first);
    if (!pattern)
        return false;
    if (FlagSet(pattern->arrPinnedVertex, v.second))
        return true;
    const PLIndex r = GetRepresentativeVertex(v);
    const Pattern* owner = GetPatternAt(r.first);
    if (!owner)
        return false;
    // Without a link list for the representative there is no group to walk, and its own flag
    // decides.
    if (owner->arrVertexLink.empty() || static_cast<size_t>(r.second) >= owner->arrVertexLink.size())
        return FlagSet(owner->arrPinnedVertex, r.second);
    for (const GarmentVertexPair& member : owner->arrVertexLink[static_cast<size_t>(r.second)]) {
        const Pattern* memberPattern = GetPatternAt(static_cast<int>(member.first));
        if (memberPattern && FlagSet(memberPattern->arrPinnedVertex, static_cast<int>(member.second)))
            return true;
    }
    return false;
}

// Finds which member of the weld group has the pinned flag itself. With several such members the
// first in the representative's link list wins. The output is written only on success, so the
// caller's value survives a false.
bool ClothController::FindPinnedLinkedVertex(const PLIndex& v, PLIndex& pinned) const
{
    const Pattern* pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
    if (!pattern || pattern->IsButtonHead())
        return false;
    const PLIndex r = GetRepresentativeVertex(v);
    const Pattern* owner = GetPatternAt(r.first);
    // No link list means false even when the vertex is pinned itself, so this cannot stand in for
    // IsVertexPinned.
    if (!owner || owner->arrVertexLink.empty() || static_cast<size_t>(r.second) >= owner->arrVertexLink.size())
        return false;
    // The member that carries the pin itself: asked through the weld, every
    // member would answer pinned and the walk would stop at the first.
    for (const GarmentVertexPair& member : owner->arrVertexLink[static_cast<size_t>(r.second)]) {
        const PLIndex m = ToPLIndex(member);
        const Pattern* memberPattern = GetPatternAt(m.first);
        if (memberPattern && FlagSet(memberPattern->arrPinnedVertex, m.second)) {
            pinned = m;
            return true;
        }
    }
    return false;
}

// Reads the pin objects rather than the pinned flags. A vertex with a pin in the pattern's list
// and another in a line's list appears once, since the result is a set. An unknown pattern leaves
// the output empty.
void ClothController::CollectPinVertices(int patternIndex, std::set<uint32_t>& out) const
{
    out.clear();
    const Pattern* pattern = GetPatternAt(patternIndex);
    if (!pattern)
        return;
    if (pattern->listPin) {
        for (const Pin* pin : *pattern->listPin) {
            if (pin)
                out.insert(pin->GetLocalPointIndex());
        }
    }
    for (const Line* line : pattern->GetLineList()) {
        if (!line)
            continue;
        for (const Pin* pin : line->GetPins()) {
            if (pin)
                out.insert(pin->GetLocalPointIndex());
        }
    }
}

void ClothController::CollectPinVerticesOfPatterns(const std::set<int>& patternIndices,
                                                   std::vector<std::set<uint32_t>>& out) const
{
    // One slot per pattern, so the position in the output is the pattern index. With four patterns
    // and indices {1,3}, slots 0 and 2 stay empty; indices out of range are ignored.
    out.assign(static_cast<size_t>(GetPatternCount()), {});
    for (int index : patternIndices) {
        if (index >= 0 && index < GetPatternCount())
            CollectPinVertices(index, out[static_cast<size_t>(index)]);
    }
}

// Gathers the selected vertices of every pattern as index pairs. With pinnedOnly a vertex must
// carry the pinned flag itself; a pin on a welded partner is not enough.
void ClothController::CollectSelectedVertices(std::set<PLIndex>& out, bool pinnedOnly)
{
    out.clear();
    listPattern.RenumberSelfIndex();
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        for (uint32_t vertex : pattern->setSelectedVertex) {
            if (!pinnedOnly || FlagSet(pattern->arrPinnedVertex, static_cast<int>(vertex)))
                out.insert({i, static_cast<int>(vertex)});
        }
    }
}

// Pins the vertices under one shared group number, either a new one or the library's current one.
// No undo step is recorded here, so the line and former list reported for each pin are dropped.
void ClothController::AddPinsInGroup(bool newGroup, const std::set<PLIndex>& vertices)
{
    if (vertices.empty())
        return;
    const unsigned int group = newGroup ? NextPinGroup() : Library::GetInstance()->NextPinGroupIndex();
    for (const PLIndex& v : vertices) {
        Pattern* pattern = nullptr;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        PinVertexInGroup(v, group, pattern, line, previous);
    }
    // Relinked once after the loop instead of once per pin, since every list is complete only now.
    RelinkPins();
}

// Adds one pin with the given group and reports where it went, so the caller can note the list for
// undo. Null means that no pin was made: the vertex is invalid, already has a pin, or was refused
// by the pattern. Relinking is left to the caller, who may add many pins.
Pin* ClothController::PinVertexInGroup(const PLIndex& v, unsigned int group, Pattern*& pattern, Line*& line,
                                       std::vector<Pin*>& previous)
{
    pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
    if (!pattern)
        return nullptr;
    std::set<uint32_t> pinned;
    // The pin lists are asked, not the flag array, so a vertex with a pin object gets no second
    // one even if its flag is unset.
    CollectPinVertices(v.first, pinned);
    if (pinned.count(static_cast<uint32_t>(v.second)))
        return nullptr;
    // The pattern hangs the pin on the line through the vertex, if any, and
    // would take a group number of its own; the pins made together share one.
    unsigned int& counter = Library::GetInstance()->NextPinGroupIndex();
    // If the counter is 7 here, it is 7 again after the call, whatever AddPinAtVertex did to it
    // and whether or not a pin was made.
    const unsigned int saved = counter;
    Pin* pin = pattern->AddPinAtVertex(static_cast<uint32_t>(v.second), line, previous);
    counter = saved;
    if (pin)
        pin->SetGroupIndex(group);
    return pin;
}

// Marks the vertex as fixed in its pattern and, if the solver simulates it, sets its solver state
// as well. The vertex must lie inside the pattern's mesh.
void ClothController::FixVertex(const PLIndex& v)
{
    Pattern* pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
    const bool inMesh = pattern && static_cast<uint32_t>(v.second) < pattern->GetVertexCount();
    KQ_ASSERT(inMesh);
    if (!inMesh)
        return;
    // The flag array may still be empty or short; growing it keeps the existing flags, sets the
    // new ones to zero and makes the write below stay in bounds.
    if (pattern->arrVertexFlag1.size() < pattern->GetVertexCount())
        pattern->arrVertexFlag1.resize(pattern->GetVertexCount(), 0);
    pattern->arrVertexFlag1[static_cast<size_t>(v.second)] = 1;
    // A vertex the solver does not simulate keeps only the flag.
    const int global = listPattern.FindVertexIndex(v);
    // The solver numbers vertices across all patterns, so the local index cannot be used here; the
    // size test covers a state array that does not reach this vertex.
    if (global >= 0 && static_cast<size_t>(global) < arrVertexState.size())
        SetVertexState(static_cast<uint32_t>(global), 12);
}

void ClothController::FixSelectedVertices()
{
    std::set<PLIndex> vertices;
    CollectSelectedVertices(vertices, false);
    for (const PLIndex& v : vertices)
        FixVertex(v);
}

// Turns the picked triangle and its barycentric coordinates into a point and a face normal. On
// failure the outputs hold the origin and the y axis, so they are always set.
bool ClothController::GetPickedPoint(vec3& position, vec3& normal) const
{
    position = vec3(0.0f, 0.0f, 0.0f);
    normal = vec3(0.0f, 1.0f, 0.0f);
    if (!IsValidPLIndex(pairPickedTriangle))
        return false;
    const Pattern* pattern = GetPatternAt(pairPickedTriangle.first);
    KQ_ASSERT(pattern != nullptr);
    if (!pattern)
        return false;
    vec3 p[3];
    if (!PatternMesh3DView(*pattern).GetTriangle(static_cast<uint32_t>(pairPickedTriangle.second), p))
        return false;
    const float u = v2PickedBarycentric.x;
    const float w = v2PickedBarycentric.y;
    // The first corner takes the weight left by the other two: u = 0.25 and w = 0.25 give half of
    // p[0] and a quarter each of p[1] and p[2].
    position = p[0] * (1.0f - u - w) + p[1] * u + p[2] * w;
    // The normal is flat across the triangle and its side follows the corner order; swapping two
    // corners would flip it.
    normal = Vec3Normalized(Vec3Cross(p[1] - p[0], p[2] - p[0]));
    return true;
}

void ClothController::SelectVertices(const std::set<PLIndex>& vertices, bool clearFirst)
{
    // Clearing covers every pattern, including those with no vertex in the new set; otherwise
    // their old selection would remain beside it.
    if (clearFirst) {
        for (int i = 0; i < GetPatternCount(); ++i) {
            if (Pattern* pattern = GetPatternAt(i))
                pattern->setSelectedVertex.clear();
        }
    }
    AddToVertexSelection(vertices);
}

// Removes at most one pin of the vertex. On success exactly one of owner and line is set, telling
// whether the pin came from the pattern's own list or from a line, and previous holds that list as
// it was before. On failure previous is left untouched. Relinking is the caller's task.
bool ClothController::RemovePin(const PLIndex& v, Pattern*& owner, Line*& line, std::vector<Pin*>& previous)
{
    // Reset on entry because RemovePins passes the same variables again on each pass of its loop.
    owner = nullptr;
    line = nullptr;
    Pattern* pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
    if (!pattern)
        return false;
    const auto vertex = static_cast<uint32_t>(v.second);
    bool removed = false;
    // The pattern's own pins first, then those of its outline lines.
    if (pattern->listPin) {
        const int i = FindPinAt(*pattern->listPin, vertex);
        if (i >= 0) {
            previous.assign(pattern->listPin->begin(), pattern->listPin->end());
            pattern->listPin->erase(pattern->listPin->begin() + i);
            owner = pattern;
            removed = true;
        }
    }
    for (Line* candidate : pattern->GetLineList()) {
        if (removed)
            break;
        if (!candidate)
            continue;
        PinList& pins = candidate->GetPins();
        const int i = FindPinAt(pins, vertex);
        if (i >= 0) {
            previous.assign(pins.begin(), pins.end());
            pins.erase(pins.begin() + i);
            line = candidate;
            removed = true;
        }
    }
    if (!removed)
        return false;
    // The flag must be cleared before the constraint test below, or the vertex would answer pinned
    // through its own flag and would not be released.
    if (vertex < pattern->arrPinnedVertex.size())
        pattern->arrPinnedVertex[vertex] = 0;
    // Another pin, a fix, a freeze or a weld partner may still hold it.
    if (HasSimulationMesh() && !IsVertexConstrained(v, true, true, true)) {
        const int s = listPattern.FindVertexIndex(v);
        if (s >= 0)
            ReleaseVertex(static_cast<uint32_t>(s));
    }
    return true;
}

// Removes a pin from each vertex with the pinned flag and adds one to each of the others, all as a
// single undo step. Vertices of inactive patterns are skipped.
void ClothController::TogglePins(const std::set<PLIndex>& vertices)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    // Must run before any list is edited: it supplies both the selection stored for undo and the
    // group number for the new pins.
    library->CollectSelectedElements(before);
    const unsigned int group = GroupOfFirstSelectedPin(before);

    UnReChangePinList::Changes changes;
    for (const PLIndex& v : vertices) {
        Pattern* pattern = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
        if (!pattern || !pattern->IsActive())
            continue;
        if (FlagSet(pattern->arrPinnedVertex, v.second)) {
            Pattern* owner = nullptr;
            Line* line = nullptr;
            std::vector<Pin*> previous;
            // A null line stands for the pattern's own pin list, which is how the change record
            // tells the two kinds of list apart.
            if (RemovePin(v, owner, line, previous))
                changes.Note(*pattern, line, previous);
            continue;
        }
        // Adding takes a group number of its own; the toggled pins share g.
        unsigned int& counter = library->NextPinGroupIndex();
        const unsigned int saved = counter;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        Pin* pin = pattern->AddPinAtVertex(static_cast<uint32_t>(v.second), line, previous);
        counter = saved;
        // A vertex the mesh no longer has (a stale pick) gets no pin.
        if (!pin)
            continue;
        pin->SetGroupIndex(group);
        changes.Note(*pattern, line, previous);
    }
    RecordPinListChange(*this, std::move(changes), std::move(before));
}

// Like TogglePins, but vertices already pinned are left alone. New pins join the group of the
// first selected pin, if there is one.
void ClothController::AddPins(const std::set<PLIndex>& vertices)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    const unsigned int group = GroupOfFirstSelectedPin(before);
    UnReChangePinList::Changes changes;
    for (const PLIndex& v : vertices) {
        const Pattern* target = IsValidPLIndex(v) ? GetPatternAt(v.first) : nullptr;
        // The flag is tested here and the pin lists in PinVertexInGroup, so a vertex found pinned
        // by either gets no new pin.
        if (!target || !target->IsActive() || FlagSet(target->arrPinnedVertex, v.second))
            continue;
        Pattern* pattern = nullptr;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        if (PinVertexInGroup(v, group, pattern, line, previous))
            changes.Note(*pattern, line, previous);
    }
    RecordPinListChange(*this, std::move(changes), std::move(before));
}

void ClothController::RemovePins(const std::set<PLIndex>& vertices)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    UnReChangePinList::Changes changes;
    for (const PLIndex& v : vertices) {
        Pattern* owner = nullptr;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        // A vertex may carry a pin of its own and one of its line.
        while (RemovePin(v, owner, line, previous)) {
            // RemovePin returns true only after it has found the pattern of v, so the dereference
            // holds.
            changes.Note(*GetPatternAt(v.first), line, previous);
            previous.clear();
        }
    }
    RecordPinListChange(*this, std::move(changes), std::move(before));
}

// Goes by the selected state of the pins, not of the vertices. It edits only the lists and leaves
// updating the cloth to the relink in RecordPinListChange.
bool ClothController::RemoveSelectedPins()
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    UnReChangePinList::Changes changes;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern == nullptr)
            continue;
        if (pattern->listPin)
            TakeSelectedPins(*pattern, nullptr, *pattern->listPin, changes);
        for (Line* line : pattern->GetLineList())
            if (line != nullptr)
                TakeSelectedPins(*pattern, line, line->GetPins(), changes);
    }
    return RecordPinListChange(*this, std::move(changes), std::move(before));
}

// Pins the selected vertices under a new group number, unlike AddPins, which may join an existing
// group. Returns false when no pin was added.
bool ClothController::PinSelectedVertices()
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    std::set<PLIndex> vertices;
    // The vertices are copied out before the selection state is cleared, so the loop below does
    // not depend on what clearing does to the patterns' sets.
    CollectSelectedVertices(vertices, false);
    ClearPatternSelectionState();
    const unsigned int group = NextPinGroup();
    UnReChangePinList::Changes changes;
    for (const PLIndex& v : vertices) {
        Pattern* pattern = nullptr;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        if (PinVertexInGroup(v, group, pattern, line, previous))
            changes.Note(*pattern, line, previous);
    }
    return RecordPinListChange(*this, std::move(changes), std::move(before));
}

// Empties the pin lists of all patterns, or of the selected patterns only; selectedOnly refers to
// the patterns, not to the pins.
bool ClothController::ReleasePins(bool selectedOnly)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    UnReChangePinList::Changes changes;
    const auto takeAll = [&changes](const Pattern& pattern, const Line* line, PinList& pins) {
        // Empty lists are not noted, so releasing where there are no pins adds no undo step.
        if (pins.empty())
            return;
        changes.Note(pattern, line, std::vector<Pin*>(pins.begin(), pins.end()));
        for (Pin* pin : pins)
            if (pin != nullptr)
                pin->Deselect();
        // Erased, not cleared: the undo record keeps the pins by ID.
        pins.erase(pins.begin(), pins.end());
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern == nullptr || (selectedOnly && !pattern->IsSelected()))
            continue;
        if (pattern->listPin)
            takeAll(*pattern, nullptr, *pattern->listPin);
        for (Line* line : pattern->GetLineList())
            if (line != nullptr)
                takeAll(*pattern, line, line->GetPins());
    }
    return RecordPinListChange(*this, std::move(changes), std::move(before));
}

// Switches the selected pins on or off. The lists keep their pins, so the undo step stores the
// changed pins and the new state instead of former lists.
bool ClothController::SetSelectedPinsActive(bool active)
{
    std::vector<Pin*> changed;
    const auto take = [&changed, active](const PinList& pins) {
        for (Pin* pin : pins) {
            // Pins already in the wanted state stay out of the record: switching off one active
            // and one inactive pin records only the active one, so undo has no reason to touch the
            // other.
            if (pin == nullptr || !pin->IsSelected() || pin->IsActive() == active)
                continue;
            pin->SetActive(active);
            changed.push_back(pin);
        }
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern == nullptr)
            continue;
        if (pattern->listPin)
            take(*pattern->listPin);
        for (Line* line : pattern->GetLineList())
            if (line != nullptr)
                take(line->GetPins());
    }
    if (changed.empty())
        return false;
    RelinkPins();
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReActivatePin>(nullptr, changed, active));
    return true;
}

} // namespace Quilvane
