// The 2D drawing of stitch pairs: every stitch as a thick line.
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

void SeamLineStitchPair::Draw(bool bands, bool path) const
{
    const bool selected = IsSelected();
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        const size_t n = side->size();
        for (size_t j = 0; j < n; ++j) {
            SeamLineStitch* stitch = (*side)[j];
            if (stitch == nullptr)
                continue;
            int mode = stitch->GetSelectedPart();
            if (mode == 0 && selected)
                mode = 3;
            // A highlighted stitch shows in the colour of its pair.
            const vec3 own = stitch->GetColor();
            if (stitch->IsHighlighted())
                stitch->SetColor(GetColor());
            stitch->DrawRegions(bands, path, mode, j == 0, j + 1 == n);
            stitch->SetColor(own);
        }
    }
}

void SeamLineStitchPairList::Draw(bool bands, bool path) const
{
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->Draw(bands, path);
    }
}

} // namespace Quilvane
