// Property setters of a shape's selected outline lines, as the line pages
// of the property editor apply them: one value for every selected line, or
// one value per selected line in line order.

#include <algorithm>
#include <initializer_list>

#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Shorter lines (millimetres) count as this long for a target length.
constexpr float kLeastLineLength = 0.00001f;

// Value i to the i-th selected line, while values last.
template <class T, class Set>
void ApplyInOrder(const std::vector<Line*>& lines, const std::vector<T>& values, Set set)
{
    const size_t count = std::min(lines.size(), values.size());
    for (size_t i = 0; i < count; ++i)
        set(*lines[i], values[i]);
}

Line* TwinLine(const Line& line)
{
    return dynamic_cast<Line*>(line.GetPartner());
}

// The line at the same outline place of the symmetric twin shape, or null.
Line* LineAtPlaceInTwin(const Shape2D& shape, const Line& line)
{
    const auto* twin = dynamic_cast<const Shape2D*>(shape.GetPartner());
    if (!twin || twin == &shape)
        return nullptr;
    const LineList& own = shape.GetLineList();
    const auto found = std::find(own.begin(), own.end(), &line);
    const size_t place = static_cast<size_t>(found - own.begin());
    return place < twin->GetLineList().size() ? twin->GetLineList()[place] : nullptr;
}

// Writes the slider value, turned into a physical value of each named value's
// own kind, into those values of the line's taping fabric.
void ChangeTapingFabric(Line& line, float slider, std::initializer_list<float PhysicalProperty::*> values)
{
    const std::shared_ptr<Fabric> fabric = line.GetTapingFabric();
    if (!fabric)
        return;
    PatternPhysicalProperty property = fabric->GetPhysicalProperty();
    for (float PhysicalProperty::*value : values)
        property.*value = PhysicalPropertyFromUIValue(SaturatingCast<int>(slider), SliderKindOf(value));
    fabric->SetPhysicalProperty(property);
}

void SetTapingStretch(Line& line, float slider)
{
    ChangeTapingFabric(line, slider, {&PhysicalProperty::fSuK, &PhysicalProperty::fSvK});
}

void SetTapingShear(Line& line, float slider)
{
    ChangeTapingFabric(line, slider, {&PhysicalProperty::fHK});
}

void SetTapingBending(Line& line, float slider)
{
    ChangeTapingFabric(line, slider, {&PhysicalProperty::fBuK, &PhysicalProperty::fBvK});
}

} // namespace

std::vector<Line*> Shape2D::GetSelectedOutlineLines() const
{
    std::vector<Line*> selected;
    for (Line* line : listLine) {
        if (line && line->IsSelected())
            selected.push_back(line);
    }
    return selected;
}

// The single-value forms give one copy of the value per selected line to
// this class's list form (a qualified, non-virtual call: a pattern's list
// override would pass the list on to its inner shapes a second time).
#define QV_SINGLE_VALUE(Function, ListFunction, Type)                                                                  \
    void Shape2D::Function(Type value)                                                                                 \
    {                                                                                                                  \
        Shape2D::ListFunction(std::vector<Type>(GetSelectedOutlineLines().size(), value));                             \
    }

void Shape2D::SetLinesRubberBand(std::vector<bool> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values,
                 [](Line& line, bool on) { line.SetRubberBand(on, line.GetRubberBandRatio(), line.GetRubberBandK()); });
}

void Shape2D::SetLinesRubberBandK(std::vector<int> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [](Line& line, int millions) {
        line.SetRubberBand(line.IsRubberBand(), line.GetRubberBandRatio(), static_cast<float>(millions) * 1000000.0f);
    });
}

void Shape2D::SetLinesSeamTaping(std::vector<bool> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [](Line& line, bool on) {
        line.SetSeamTaping(on);
        if (Line* twin = TwinLine(line))
            twin->SetSeamTaping(on);
    });
}

void Shape2D::SetLinesSeamTapingWidth(std::vector<float> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [this](Line& line, float width) {
        line.SetSeamTapingWidth(width);
        if (Line* twin = LineAtPlaceInTwin(*this, line))
            twin->SetSeamTapingWidth(width);
    });
}

// Once the solver push of a pattern's fabric values exists, a simulated
// owner pattern takes the taping fabrics' new values here.
void Shape2D::SetLinesSeamTapingStretch(std::vector<float> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, SetTapingStretch);
}

void Shape2D::SetLinesSeamTapingShear(std::vector<float> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, SetTapingShear);
}

void Shape2D::SetLinesSeamTapingBending(std::vector<float> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, SetTapingBending);
}

void Shape2D::SetLinesSideGeometry(std::vector<bool> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [](Line& line, bool on) {
        line.SetSideGeometry(on, line.GetSideRadiusPercent(), line.GetDoubleSide());
    });
}

void Shape2D::SetLinesSideRadius(std::vector<int> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [](Line& line, int percent) {
        line.SetSideGeometry(line.HasSideGeometry(), percent, line.GetDoubleSide());
    });
}

void Shape2D::SetLinesDoubleSide(std::vector<bool> values)
{
    ApplyInOrder(GetSelectedOutlineLines(), values, [](Line& line, bool on) {
        line.SetSideGeometry(line.HasSideGeometry(), line.GetSideRadiusPercent(), on ? 1 : 0);
    });
}

void Shape2D::SetLinesRubberBandLength(std::vector<float> values)
{
    ApplyLinesRubberBandLength(values);
}

void Shape2D::ApplyLinesRubberBandLength(const std::vector<float>& values)
{
    const mat3 world = GetWorldMatrix();
    ApplyInOrder(GetSelectedOutlineLines(), values, [&world](Line& line, float length) {
        const float ratio = length / std::max(kLeastLineLength, line.GetLength(world));
        line.SetRubberBand(line.IsRubberBand(), ratio, line.GetRubberBandK());
    });
}

void Shape2D::SetSelectedLinesRubberBandLength(float length)
{
    ApplyLinesRubberBandLength(std::vector<float>(GetSelectedOutlineLines().size(), length));
}

void Shape2D::SetLinesRubberBandRatio(std::vector<int> values)
{
    std::vector<float> ratios;
    for (int percent : values)
        ratios.push_back(static_cast<float>(percent) / 100.0f);
    ApplyRubberBandRatio(ratios);
}

QV_SINGLE_VALUE(SetSelectedLinesRubberBandK, SetLinesRubberBandK, int)
QV_SINGLE_VALUE(SetSelectedLinesSeamTaping, SetLinesSeamTaping, bool)
QV_SINGLE_VALUE(SetSelectedLinesSeamTapingWidth, SetLinesSeamTapingWidth, float)
QV_SINGLE_VALUE(SetSelectedLinesSeamTapingShear, SetLinesSeamTapingShear, float)
QV_SINGLE_VALUE(SetSelectedLinesSeamTapingBending, SetLinesSeamTapingBending, float)
QV_SINGLE_VALUE(SetSelectedLinesSideRadius, SetLinesSideRadius, int)
QV_SINGLE_VALUE(SetSelectedLinesRubberBandRatio, SetLinesRubberBandRatio, int)

#undef QV_SINGLE_VALUE

} // namespace Quilvane
