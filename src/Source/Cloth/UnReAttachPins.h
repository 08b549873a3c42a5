#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;
class Pin;

// Pins glued to the avatar: undo lets them go and puts their vertices back
// where they stood, redo glues them again on the triangles they keep and
// moves the vertices onto the surface. Pins and patterns are held by ID;
// an entry whose pin or pattern is gone is skipped.
class UnReAttachPins : public UnReFunctionCloth {
public:
    // patterns, pins and before run in parallel, one entry per pin; the
    // pins are glued already and their vertices stand on the surface.
    UnReAttachPins(Editor2D* editor, const std::vector<Pattern*>& patterns, const std::vector<Pin*>& pins,
                   const std::vector<vec3>& before);

protected:
    // The pins are glued (gluedWhenDone) or free after the change.
    UnReAttachPins(Editor2D* editor, const QString& text, const std::vector<Pattern*>& patterns,
                   const std::vector<Pin*>& pins, const std::vector<vec3>& before, bool gluedWhenDone);
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct Entry {
        uint32_t patternID = 0;
        uint32_t pinID = 0;
        vec3 before;
        vec3 after;
    };
    void Apply(bool done);

    std::vector<Entry> entries;
    bool gluedWhenDone;
};

} // namespace Quilvane
