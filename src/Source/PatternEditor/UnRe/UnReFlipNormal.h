#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;

// Patterns turned over: turning them over again is both the undo and the
// redo. Each change meshes the patterns anew and rebuilds the cloth.
// Patterns are held by ID; one that no longer exists is skipped.
class UnReFlipNormal : public UnReFunctionCloth {
public:
    // patterns: those that were turned over.
    UnReFlipNormal(Editor2D* editor, const std::vector<Pattern*>& patterns);

    int GetUpdateLevel() const override;
    // Marks each pattern (with its twins) for the cloth rebuild.
    int PostUpdate() override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::vector<Pattern*> FindPatterns() const;

    std::vector<uint32_t> patternIds;
};

} // namespace Quilvane
