// Pins glued to the avatar's surface and let go of it again.

#include <limits>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReAttachPins.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Cloth/UnReDetachPins.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// The pattern's own pins, then each outline line's; stops at the first for
// which f answers true.
template <typename F>
bool AnyPin(Pattern& pattern, F&& f)
{
    if (pattern.listPin)
        for (Pin* pin : *pattern.listPin)
            if (pin != nullptr && f(*pin))
                return true;
    for (Line* line : pattern.GetLineList()) {
        if (line == nullptr)
            continue;
        for (Pin* pin : line->GetPins())
            if (pin != nullptr && f(*pin))
                return true;
    }
    return false;
}

// The glued pins of one command, with their patterns and the places their
// vertices had.
struct PinBatch {
    // The three vectors run in parallel: entry k of each belongs to the same pin, so a pattern
    // with three glued pins is listed three times.
    std::vector<Pattern*> patterns;
    std::vector<Pin*> pins;
    std::vector<vec3> before;
};

// Offers attach each free pin on a vertex of a placed pattern, with the
// pattern's index; notes each pin it answers true for with the place its
// vertex had before.
template <typename F>
PinBatch AttachEachFreePin(ClothController& controller, F&& attach)
{
    PinBatch batch;
    for (int i = 0; i < controller.GetPatternCount(); ++i) {
        Pattern* pattern = controller.GetPatternAt(i);
        if (pattern == nullptr || !pattern->HasPositions())
            continue;
        AnyPin(*pattern, [&](Pin& pin) {
            // Skipping pins whose vertex index lies beyond the mesh keeps the position read below
            // in bounds.
            if (pin.IsAttached() || pin.GetLocalPointIndex() >= pattern->GetVertexCount())
                return false;
            // Taken before attach runs, because gluing moves the vertex and the undo step needs
            // the place it came from.
            const vec3 before = pattern->GetPositions()[pin.GetLocalPointIndex()];
            if (attach(i, pin)) {
                batch.patterns.push_back(pattern);
                batch.pins.push_back(&pin);
                batch.before.push_back(before);
            }
            // Answering false even after a success keeps AnyPin going, so that it visits the
            // remaining pins instead of stopping at the first.
            return false;
        });
    }
    return batch;
}

} // namespace

// Does more than search: on success it also moves the pattern vertex onto the collider and ties
// its solver vertex there. The three outputs are written only when a collider is found, so callers
// must test the result before reading them.
bool ClothController::FindNearestColliderPoint(const PLIndex& vertex, uint32_t& collider, uint32_t& triangle,
                                               vec3& weights)
{
    if (vertex.first < 0 || vertex.second < 0 || listCollider.empty() || !IsValidIndexPair(vertex, true))
        return false;
    Pattern* pattern = GetPatternAt(vertex.first);
    if (pattern == nullptr || !pattern->HasPositions())
        return false;
    const vec3 position = pattern->GetPositions()[vertex.second];
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (uint32_t c = 0; c < listCollider.size(); ++c) {
        const Mesh* mesh = listCollider[c];
        if (mesh == nullptr)
            continue;
        float s = 0.0f;
        float u = 0.0f;
        float distance = 0.0f;
        const uint32_t t = mesh->FindClosestTriangle(position, s, u, distance);
        // A triangle index at or past the count means no hit. The negated comparison also turns
        // away a NaN distance, and on a tie the earlier collider stays: distances 3, 2, 2 choose
        // the second.
        if (t >= mesh->uiTriangleCount || !(distance < best))
            continue;
        best = distance;
        collider = c;
        triangle = t;
        // The weights add up to one; s = 0.25 and u = 0.5 give (0.25, 0.25, 0.5).
        weights = vec3(1.0f - s - u, s, u);
        found = true;
    }
    if (!found)
        return false;
    const Mesh* mesh = listCollider[collider];
    // The point is asked for with half the pattern's collision thickness as its offset, so a
    // thickness of 2 passes 1.
    SetPatternVertexPosition(vertex, mesh->GetSurfacePoint(triangle, weights.x, weights.y, weights.z,
                                                           0.5f * pattern->GetCollisionThickness()));
    // Without a solver vertex or a simulation mesh only the pattern vertex moves, and the call
    // still succeeds.
    const int s = listPattern.FindVertexIndex(vertex);
    if (s >= 0 && HasSimulationMesh())
        AttachVertexToSolid(listCollider[collider], s, triangle, weights.x, weights.y, weights.z);
    return true;
}

// Glues one pin and records no undo step; the callers that glue several pins do that. The answer
// comes from glued, since AnyPin's own result only tells that a free pin was met, even if no
// collider was found for it.
bool ClothController::AttachPinToAvatar(const PLIndex& vertex)
{
    Pattern* pattern = IsValidIndexPair(vertex, true) ? GetPatternAt(vertex.first) : nullptr;
    if (pattern == nullptr)
        return false;
    bool glued = false;
    AnyPin(*pattern, [&](Pin& pin) {
        if (pin.IsAttached() || pin.GetLocalPointIndex() != static_cast<uint32_t>(vertex.second))
            return false;
        uint32_t collider = 0;
        uint32_t triangle = 0;
        vec3 weights;
        if (FindNearestColliderPoint(vertex, collider, triangle, weights)) {
            const Mesh* mesh = listCollider[collider];
            pin.Attach(collider, triangle, weights, mesh->uiTriangleCount, mesh->uiVertexCount);
            glued = true;
        }
        // Only the first free pin on the vertex.
        return true;
    });
    return glued;
}

// Glues each free pin directly, without going through AttachPinToAvatar, so two free pins on one
// vertex are both attached and both recorded.
bool ClothController::AttachAllPinsToAvatar()
{
    listPattern.RenumberSelfIndex();
    const PinBatch batch = AttachEachFreePin(*this, [&](int i, Pin& pin) {
        uint32_t collider = 0;
        uint32_t triangle = 0;
        vec3 weights;
        if (!FindNearestColliderPoint({i, static_cast<int>(pin.GetLocalPointIndex())}, collider, triangle, weights))
            return false;
        const Mesh* mesh = listCollider[collider];
        pin.Attach(collider, triangle, weights, mesh->uiTriangleCount, mesh->uiVertexCount);
        return true;
    });
    // With nothing glued there is no render update and no empty undo step.
    if (batch.pins.empty())
        return false;
    UpdateRenderMeshes(batch.patterns);
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReAttachPins>(nullptr, batch.patterns, batch.pins, batch.before));
    return true;
}

bool ClothController::AttachSelectedPinsToAvatar()
{
    listPattern.RenumberSelfIndex();
    // The shape first: a running simulation has moved the cloth since the
    // last step was recorded.
    std::unique_ptr<UnReChangeClothShape> shape;
    // Must be built before the pins are glued below, or the recorded shape would already contain
    // the moved vertices.
    if (IsSimulating())
        shape = std::make_unique<UnReChangeClothShape>(nullptr, listPattern, listSeamLinePairGroup, false);
    // Gluing the vertex takes its first free pin, which need not be this one.
    const PinBatch batch = AttachEachFreePin(*this, [&](int i, Pin& pin) {
        // Selection is tested first, so an unselected pin never starts a gluing. The last test is
        // needed because AttachPinToAvatar reports success for whichever pin on the vertex it
        // took.
        return pin.IsSelected() && AttachPinToAvatar({i, static_cast<int>(pin.GetLocalPointIndex())}) &&
               pin.IsAttached();
    });
    if (batch.pins.empty())
        return false;
    UpdateRenderMeshes(batch.patterns);
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    // The pins are already glued here, so the answer is true although no step is recorded.
    if (editor == nullptr)
        return true;
    // Shape and pins go into one combined step, so that a single undo covers both; the shape is
    // added first, as it was taken first.
    auto step = std::make_unique<UnReMultipleOperations>(editor, QString());
    if (shape != nullptr)
        step->Add(std::move(shape));
    step->Add(std::make_unique<UnReAttachPins>(nullptr, batch.patterns, batch.pins, batch.before));
    editor->AddUndo(std::move(step));
    return true;
}

// Lets go of the solver's side only and leaves the pin untouched; a vertex unknown to the solver
// is ignored.
void ClothController::DetachSolverVertex(const PLIndex& vertex)
{
    if (!HasSimulationMesh())
        return;
    const int s = listPattern.FindVertexIndex(vertex);
    if (s >= 0)
        DetachVertex(static_cast<uint32_t>(s));
}

bool ClothController::DetachPin(const PLIndex& vertex)
{
    Pattern* pattern = IsValidIndexPair(vertex, true) ? GetPatternAt(vertex.first) : nullptr;
    if (pattern == nullptr)
        return false;
    // Stops at the first attached pin on the vertex, so a second one there stays attached.
    return AnyPin(*pattern, [&](Pin& pin) {
        if (!pin.IsAttached() || pin.GetLocalPointIndex() != static_cast<uint32_t>(vertex.second))
            return false;
        pin.Detach();
        DetachSolverVertex(vertex);
        return true;
    });
}

namespace {

// Shared by both detach commands. Pins are detached first, then relinked together once, then
// recorded as one undo step.
bool DetachPins(ClothController& cloth, bool selectedOnly)
{
    cloth.GetPatterns().RenumberSelfIndex();
    std::vector<Pattern*> patterns;
    std::vector<Pin*> pins;
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        Pattern* pattern = cloth.GetPatternAt(i);
        if (pattern == nullptr)
            continue;
        AnyPin(*pattern, [&](Pin& pin) {
            // Pins that were not attached stay out of the lists, so the undo step names only those
            // this command changed.
            if (!pin.IsAttached() || (selectedOnly && !pin.IsSelected()))
                return false;
            pin.Detach();
            cloth.DetachSolverVertex({i, static_cast<int>(pin.GetLocalPointIndex())});
            patterns.push_back(pattern);
            pins.push_back(&pin);
            return false;
        });
    }
    if (pins.empty())
        return false;
    // The vertices stay, still pinned, where the avatar held them.
    cloth.RelinkPins();
    // Unlike attaching, no earlier positions are recorded, because detaching does not move the
    // vertices.
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReDetachPins>(nullptr, patterns, pins));
    return true;
}

} // namespace

bool ClothController::DetachAllPinsFromAvatar()
{
    return DetachPins(*this, false);
}

bool ClothController::DetachSelectedPinsFromAvatar()
{
    return DetachPins(*this, true);
}

} // namespace Quilvane
