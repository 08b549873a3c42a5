#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Shape2D;

// Internal shapes turned into holes or back. Made after the change; undo
// and redo turn every listed shape the other way, and the patterns that
// hold them are meshed anew.
class UnReConvertToHole : public UnReFunctionCloth {
public:
    UnReConvertToHole(Editor2D* editor, std::vector<Shape2D*> shapes);

    int GetUpdateLevel() const override { return 5; }
    // Marks the owner patterns, with their twins, for the level-5 update.
    int PostUpdate() override;
    const std::vector<Shape2D*>& GetShapes() const { return shapes; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Toggle();

    std::vector<Shape2D*> shapes;
};

} // namespace Quilvane
