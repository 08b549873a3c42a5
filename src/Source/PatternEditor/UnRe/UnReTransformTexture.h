#pragma once

#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Fabric;

// The tile size (mm) and angle (degrees) of one texture of a face material.
struct TextureTransform {
    vec2 size{1.0f, 1.0f};
    float angle = 0.0f;
};

// One texture of one face of a fabric (in the current colourway), as it was
// before an edit and as the edit left it.
struct TextureTransformChange {
    std::shared_ptr<Fabric> fabric;
    unsigned int face = 0;
    int kind = 0;
    TextureTransform before;
    TextureTransform after;
};

// A change of the texture transforms of fabrics (the 2D window's texture
// scale, the fabric angle reset). Undo puts every listed texture back as it
// was, redo as the edit left it; the patterns cut from the fabrics show the
// change at once. The record holds the fabrics, so that one taken out of the
// garment meanwhile is still there to restore.
class UnReTransformTexture : public UnReFunctionCloth {
public:
    UnReTransformTexture(Editor2D* editor, std::vector<TextureTransformChange> changes);

    // The transform of the texture of the kind on the face, in the current
    // colourway.
    static TextureTransform Read(const Fabric& fabric, unsigned int face, int kind);
    const std::vector<TextureTransformChange>& GetChanges() const { return changes; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool before);

    std::vector<TextureTransformChange> changes;
};

} // namespace Quilvane
