/*
 * Hands each line of a list to its own drawing and passes over null entries. DrawGL leaves the
 * walk to DrawWithGrading, whose callback receives the state and size index to draw with.
 */
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"

namespace Quilvane {

void LineList::EmitGeometry(const mat3& m) const
{
    for (const Line* line : *this) {
        if (line)
            line->EmitGeometry(m);
    }
}

void LineList::EmitPointVertices() const
{
    // These are bare vertices, so the caller's glBegin must be open.
    for (const Line* line : *this) {
        if (line)
            line->EmitPointVertices();
    }
}

void LineList::DrawGL(const DisplayState2D& state, const KqGradingRuleData* sizes, int defaultSizeIndex) const
{
    DrawWithGrading(state, sizes, defaultSizeIndex, [](Line* line, const DisplayState2D& work, int sizeIndex) {
        if (line)
            line->DrawForSize(work, sizeIndex);
    });
}

} // namespace Quilvane
