// Rubber band of a shape's selected outline lines: their total length and
// the ratio of each line's rest length to its drawn length. The solver's
// springs follow when the cloth controller refreshes the line springs.

#include <cmath>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

// Shorter selections (millimetres) give no ratio.
constexpr float kLeastSelectedLength = 0.00001f;

// The line at the position of the outline, or null.
Line* LineAt(const LineList& lines, size_t position) { return position < lines.size() ? lines[position] : nullptr; }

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
    size_t k = 0;
    for (size_t j = 0; j < listLine.size() && k < ratios.size(); ++j) {
        Line* line = listLine[j];
        if (!line || !line->IsSelected())
            continue;
        line->SetRubberBand(line->IsRubberBand(), ratios[k], line->GetRubberBandK());
        if (Line* counterpart = twin ? LineAt(twin->listLine, j) : nullptr)
            counterpart->SetRubberBand(counterpart->IsRubberBand(), ratios[k], counterpart->GetRubberBandK());
        ++k;
    }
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
