#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/Stitch/SteamStroke.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;

// Steam taken off patterns. Each pattern's strokes and steamed triangles of
// the side not shown are kept here; undo and redo both exchange them with
// the pattern's. The strokes stay owned by their pattern, so the record
// never deletes one.
class UnReRemoveSteam : public UnReFunctionCloth {
public:
    struct PatternSteam {
        uint32_t patternId = 0;
        std::vector<SteamStroke*> strokes;
        std::vector<SteamStrokeTriangle> triangles;
        std::vector<int> steamedTriangles;
    };

    // The pattern's steam as it is now.
    static PatternSteam Capture(const Pattern& pattern);

    // before: the patterns' steam before the removal.
    UnReRemoveSteam(Editor2D* editor, std::vector<PatternSteam> before);

    void UndoChange(Editor2D* editor) override { Apply(editor, true); }
    void RedoChange(Editor2D* editor) override { Apply(editor, false); }
    void Apply(Editor2D* editor, bool undo) override;
    int PostUpdate() override { return 0; }

    size_t GetPatternCount() const { return kept.size(); }

private:
    std::vector<PatternSteam> kept;
};

} // namespace Quilvane
