#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class FabricShape2D;

// A change of the grain line (origin and angle, in the colourway in use) of
// pieces. Made after the change: the pieces' values then are those after,
// the given ones those before. Undo and redo exchange them, and the pieces'
// texture coordinates follow.
class UnReTransformGrainLine : public UnReFunctionCloth {
public:
    // translationsBefore[i] and anglesBefore[i] belong to shapes[i]; the
    // main frame shows the first piece's properties.
    UnReTransformGrainLine(Editor2D* editor, std::vector<FabricShape2D*> shapes, std::vector<vec2> translationsBefore,
                           std::vector<float> anglesBefore);

    const std::vector<FabricShape2D*>& GetShapes() const { return shapes; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    std::vector<FabricShape2D*> shapes;
    std::vector<vec2> translations;
    std::vector<float> angles;
};

} // namespace Quilvane
