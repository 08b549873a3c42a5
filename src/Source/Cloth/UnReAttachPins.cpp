/*
 * Stores where each pin's vertex stood before and after a change of its hold, and replays either
 * side by absolute position. One function serves both directions and both kinds of record: done
 * picks the position, and done compared with gluedWhenDone picks whether the pin is glued or let
 * go. For each pin the hold changes first and the vertex moves second; solver links and render
 * meshes are refreshed once, after the loop.
 */
#include "Source/Cloth/UnReAttachPins.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

UnReAttachPins::UnReAttachPins(Editor2D* editor, const std::vector<Pattern*>& patterns, const std::vector<Pin*>& pins,
                               const std::vector<vec3>& before)
    : UnReAttachPins(editor, QCoreApplication::translate("UndoFunctions", "Attach Pins"), patterns, pins, before, true)
{
}

UnReAttachPins::UnReAttachPins(Editor2D* editor, const QString& text, const std::vector<Pattern*>& patterns,
                               const std::vector<Pin*>& pins, const std::vector<vec3>& before, bool gluedWhenDone)
    : UnReFunctionCloth(editor, text)
    , gluedWhenDone(gluedWhenDone)
{
    // The shortest list sets the count: with 3 patterns, 3 pins and 2 positions, the third pin is
    // not recorded.
    const size_t count = std::min({patterns.size(), pins.size(), before.size()});
    for (size_t i = 0; i < count; ++i) {
        Pattern* pattern = patterns[i];
        const Pin* pin = pins[i];
        if (pattern == nullptr || pin == nullptr)
            continue;
        Entry entry;
        entry.patternID = pattern->GetID();
        entry.pinID = pin->GetID();
        entry.before = before[i];
        const uint32_t v = pin->GetLocalPointIndex();
        // Read from the mesh now, so the vertex must already have moved when the record is made.
        // Without a usable vertex, after equals before and both directions give the same place.
        entry.after = pattern->HasPositions() && v < pattern->GetVertexCount() ? pattern->GetPositions()[v] : before[i];
        entries.push_back(entry);
    }
}

void UnReAttachPins::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(false);
}

void UnReAttachPins::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(true);
}

void UnReAttachPins::Apply(bool done)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    UIDElement* registry = UIDElement::GetInstance();
    // With gluedWhenDone true, redo glues and undo frees; with it false, redo frees and undo
    // glues.
    const bool glued = done == gluedWhenDone;
    std::vector<Pattern*> moved;
    for (const Entry& entry : entries) {
        auto* pattern = dynamic_cast<Pattern*>(registry->Find(entry.patternID));
        auto* pin = dynamic_cast<Pin*>(registry->Find(entry.pinID));
        if (pattern == nullptr || pin == nullptr)
            continue;
        // The pin keeps its hold while it is free: gluing it again takes
        // the same triangle.
        if (glued)
            pin->Attach(pin->GetColliderIndex(), pin->GetColliderTriangle(), pin->GetColliderBarycentric(),
                        pin->GetColliderTriangleCount(), pin->GetColliderVertexCount());
        else
            pin->Detach();
        const int index = cloth != nullptr ? cloth->GetPatternIndex(pattern) : -1;
        // Without a controller, or when it does not list the pattern, there is no index to address
        // the vertex by, so the position is left with the pin as pending.
        if (index < 0) {
            pin->SetPendingPosition(done ? entry.after : entry.before);
            continue;
        }
        const PLIndex vertex{index, static_cast<int>(pin->GetLocalPointIndex())};
        if (!glued)
            cloth->DetachSolverVertex(vertex);
        cloth->SetPatternVertexPosition(vertex, done ? entry.after : entry.before);
        moved.push_back(pattern);
    }
    if (cloth == nullptr)
        return;
    cloth->RelinkPins();
    cloth->UpdateRenderMeshes(moved);
}

} // namespace Quilvane
