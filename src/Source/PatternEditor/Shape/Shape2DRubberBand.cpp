// Rubber band of a shape's selected outline lines: their total length and
// the ratio of each line's rest length to its drawn length. While the
// shape's pattern is simulated by the current cloth, the solver's springs
// along the lines take the new ratio at once.

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/SolverRecords.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Shorter selections (millimetres) give no ratio.
constexpr float kLeastSelectedLength = 0.00001f;

// The line at the position of the outline, or null.
Line* LineAt(const LineList& lines, size_t position)
{
    return position < lines.size() ? lines[position] : nullptr;
}

// Taped lines hold their springs at the natural length.
constexpr float kTapedRatio = 1.0f;

// The cloth controller that simulates the shape's pattern, when it is the
// current one; null otherwise.
Controller* CurrentControllerOf(const Shape2D& shape)
{
    const auto* pattern = dynamic_cast<const Pattern*>(shape.GetOwnerPattern());
    Controller* controller = Library::GetInstance()->GetClothController();
    return pattern && controller && controller->SimulatesPattern(pattern) ? controller : nullptr;
}

// The flat mesh positions of the shape's pattern, one per mesh vertex.
std::vector<vec2> MeshPositionsOf(const Shape2D& shape)
{
    std::vector<vec2> positions;
    const auto* piece = dynamic_cast<const IPatternPiece*>(shape.GetOwnerPattern());
    const int count = piece ? piece->GetMesh2DVertexCount() : 0;
    positions.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int v = 0; v < count; ++v)
        positions.push_back(piece->GetMesh2DPosition(v));
    return positions;
}

// Spring i of the line joins its mesh points i and i + 1. A spring takes the
// applied ratio (and the segment as its rest length) only when that does
// not lengthen it. Indices outside the tables are stepped over: the tables
// belong to the last mesh build, the lines to the current outline.
void ApplyRatioToSprings(Line& line, const std::vector<vec2>& positions, std::vector<DeforQuilvaneSpring>& springs)
{
    float applied = line.GetRubberBandRatio();
    if (line.IsSeamTaping())
        applied = kTapedRatio;
    else if (!line.IsRubberBand())
        return;
    const std::vector<uint32_t>& springIndices = line.GetSpringIndices();
    const std::vector<uint32_t>& meshPoints = line.GetMeshPointIndices();
    for (size_t i = 0; i < springIndices.size() && i + 1 < meshPoints.size(); ++i) {
        if (springIndices[i] >= springs.size() || meshPoints[i] >= positions.size() ||
            meshPoints[i + 1] >= positions.size())
            continue;
        DeforQuilvaneSpring& spring = springs[springIndices[i]];
        const float segment = Vec2Distance(positions[meshPoints[i]], positions[meshPoints[i + 1]]);
        if (spring.fRestLength * spring.fOverrideRestRatio >= segment * applied) {
            spring.fOverrideRestRatio = applied;
            spring.fRestLength = segment;
        }
    }
}

} // namespace

float Shape2D::SumSelectedLineLengths(bool includeTwin) const
{
    const mat3 world = GetWorldMatrix();
    const Shape2D* twin = includeTwin ? dynamic_cast<const Shape2D*>(GetPartner()) : nullptr;
    float sum = 0.0f;
    for (size_t i = 0; i < listLine.size(); ++i) {
        const Line* line = listLine[i];
        if (!line || !line->IsSelected())
            continue;
        sum += line->GetLength(world);
        if (const Line* counterpart = twin ? LineAt(twin->listLine, i) : nullptr) {
            if (!counterpart->IsSelected())
                sum += counterpart->GetLength(world);
        }
    }
    return sum;
}

void Shape2D::ApplyRubberBandRatio(const std::vector<float>& ratios)
{
    Shape2D* twin = dynamic_cast<Shape2D*>(GetPartner());
    if (twin == this)
        twin = nullptr;
    Controller* controller = CurrentControllerOf(*this);
    std::vector<DeforQuilvaneSpring>* springs = controller ? controller->GetSpringTable() : nullptr;
    std::vector<vec2> positions;
    std::vector<vec2> twinPositions;
    if (springs) {
        positions = MeshPositionsOf(*this);
        if (twin)
            twinPositions = MeshPositionsOf(*twin);
    }
    auto setRatio = [springs](Line& line, float ratio, const std::vector<vec2>& meshPositions) {
        line.SetRubberBand(line.IsRubberBand(), ratio, line.GetRubberBandK());
        if (springs)
            ApplyRatioToSprings(line, meshPositions, *springs);
    };
    size_t k = 0;
    for (size_t j = 0; j < listLine.size() && k < ratios.size(); ++j) {
        Line* line = listLine[j];
        if (!line || !line->IsSelected())
            continue;
        setRatio(*line, ratios[k], positions);
        if (Line* counterpart = twin ? LineAt(twin->listLine, j) : nullptr)
            setRatio(*counterpart, ratios[k], twinPositions);
        ++k;
    }
    if (controller)
        controller->RefreshLineSprings(true);
}

void Shape2D::SetSelectedLineRubberBandRatioValue(float ratio)
{
    std::vector<float> ratios;
    for (const Line* line : listLine) {
        if (line && line->IsSelected())
            ratios.push_back(ratio);
    }
    ApplyRubberBandRatio(ratios);
}

bool Shape2D::SetRubberBandTotalLength(const std::vector<Shape2D*>& shapes, float displayLength)
{
    float sum = 0.0f;
    for (const Shape2D* shape : shapes) {
        if (shape && shape->IsSelected())
            sum += shape->SumSelectedLineLengths(true);
    }
    if (!(sum > kLeastSelectedLength))
        return false;
    const float length = Library::GetInstance()->FromDisplayUnit(displayLength);
    // A rest length of zero or less, or one that is not a number, is no
    // rubber band.
    if (!std::isfinite(length) || !(length > 0.0f))
        return false;
    const float ratio = length / sum;
    for (Shape2D* shape : shapes) {
        if (shape && shape->IsSelected())
            shape->SetSelectedLineRubberBandRatioValue(ratio);
    }
    return true;
}

} // namespace Quilvane
