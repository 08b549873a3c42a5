// The virtual drawing operations of a pattern: the model library holds the
// slots, the render library the OpenGL work behind them.

#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

namespace {

// One table shared by the patterns and not owned here. While it is null, the drawing calls below
// do nothing.
const PatternDrawing* patternDrawing = nullptr;

} // namespace

// Only the pointer is kept, so the table must stay alive as long as it is installed. Passing null
// turns the drawing off.
void SetPatternDrawing(const PatternDrawing* drawing)
{
    patternDrawing = drawing;
}

void Pattern::Draw2D(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table)
{
    if (patternDrawing && patternDrawing->draw2D)
        patternDrawing->draw2D(*this, flags, inSync, state, camera, table);
}

// Uses the same slot as Draw2D, with no grading table.
void Pattern::Draw2DSimple(unsigned int flags, bool inSync, int state, Camera* camera)
{
    Draw2D(flags, inSync, state, camera, nullptr);
}

void Pattern::DrawSymmetryLink2D()
{
    // The slot is tested as well as the table, so a table may leave single operations empty.
    if (patternDrawing && patternDrawing->drawSymmetryLink2D)
        patternDrawing->drawSymmetryLink2D(*this);
}

void Pattern::DrawInstanceLink2D()
{
    if (patternDrawing && patternDrawing->drawInstanceLink2D)
        patternDrawing->drawInstanceLink2D(*this);
}

void Pattern::DrawPickedSurfacePoint2D()
{
    if (patternDrawing && patternDrawing->drawPickedSurfacePoint2D)
        patternDrawing->drawPickedSurfacePoint2D(*this);
}

void Pattern::DrawSelectedVertexCells2D()
{
    if (patternDrawing && patternDrawing->drawSelectedVertexCells2D)
        patternDrawing->drawSelectedVertexCells2D(*this);
}

} // namespace Quilvane
