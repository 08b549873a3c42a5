#include <algorithm>
#include <cstdint>
#include <memory>

#include "Simulation/Base/MatrixMath.h"

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

PrintTexture* PatternEditor::AddGraphic(Shape2D* pattern, const QString& imagePath, int page, float width, float height,
                                        const vec2* position, bool usePosition, const ElementOrigin& origin)
{
    auto* target = dynamic_cast<Pattern*>(pattern);
    // A zero, negative or NaN size would lay a degenerate outline.
    if (target == nullptr || !(width > 0.0f) || !(height > 0.0f))
        return nullptr;
    const vec2 centre = usePosition && position != nullptr ? *position : GetPressPoint();
    std::unique_ptr<PrintTexture> print =
        PrintTexture::MakeShowingImage(imagePath, static_cast<uint32_t>(std::max(page, 0)));
    print->LayImageRectangle(centre, width, height);
    print->SetElementOrigin(origin);
    // The outline is in world millimetres: under the pattern the print keeps
    // its place by undoing the pattern's own transform.
    print->SetLocalMatrix(Mat3Multiply(target->GetInverseWorldMatrix(), print->GetWorldMatrix()));
    PrintTexture* placed = print.release();
    AddPrintTextures({target}, {{placed}}, true, nullptr);
    return placed;
}

} // namespace Quilvane
