#include "Source/PatternEditor/UnRe/UnReRemoveSteam.h"

#include <utility>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

UnReRemoveSteam::PatternSteam UnReRemoveSteam::Capture(const Pattern& pattern)
{
    return {pattern.GetID(), pattern.listSteamStroke, pattern.listSteamTriangle, pattern.arrSteamTriangleIndex};
}

UnReRemoveSteam::UnReRemoveSteam(Editor2D* editor, std::vector<PatternSteam> before)
    : UnReFunctionCloth(editor)
    , kept(std::move(before))
{
}

void UnReRemoveSteam::Apply(Editor2D* /*editor*/, bool /*undo*/)
{
    for (PatternSteam& steam : kept) {
        auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(steam.patternId));
        if (!pattern)
            continue;
        // The solver hears of the triangles steamed on either side.
        std::vector<int> touched = pattern->arrSteamTriangleIndex;
        touched.insert(touched.end(), steam.steamedTriangles.begin(), steam.steamedTriangles.end());
        std::swap(pattern->listSteamStroke, steam.strokes);
        std::swap(pattern->listSteamTriangle, steam.triangles);
        std::swap(pattern->arrSteamTriangleIndex, steam.steamedTriangles);
        pattern->UpdateSteamColors();
        pattern->BuildSteamVertexIndices();
        pattern->SendShrinkageToSolver(touched);
    }
}

} // namespace Quilvane
