/*
 * Builds the undo step for detached pins by reading where each pin's vertex lies now and passing
 * those positions to the attach step it derives from.
 */
#include "Source/Cloth/UnReDetachPins.h"

#include <QCoreApplication>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

std::vector<vec3> PresentPositions(const std::vector<Pattern*>& patterns, const std::vector<Pin*>& pins)
{
    std::vector<vec3> positions;
    // A null pattern or pin, a pattern without positions or a vertex index past the end yields the
    // origin rather than being skipped, so entry i of the result still belongs to pin i.
    for (size_t i = 0; i < patterns.size() && i < pins.size(); ++i) {
        const Pattern* pattern = patterns[i];
        const Pin* pin = pins[i];
        const uint32_t v = pin != nullptr ? pin->GetLocalPointIndex() : 0;
        positions.push_back(pattern != nullptr && pin != nullptr && pattern->HasPositions() &&
                                    v < pattern->GetVertexCount()
                                ? pattern->GetPositions()[v]
                                : vec3(0.0f, 0.0f, 0.0f));
    }
    return positions;
}

} // namespace

UnReDetachPins::UnReDetachPins(Editor2D* editor, const std::vector<Pattern*>& patterns, const std::vector<Pin*>& pins)
    : UnReAttachPins(editor, QCoreApplication::translate("UndoFunctions", "Detach Pins"), patterns, pins,
                     PresentPositions(patterns, pins), false)
{
}

} // namespace Quilvane
