/*
 * Files what was read from a DXF block by layer, then scales and grades the piece as a whole. The
 * two index functions turn a layer number into an array slot, and GetLayerList goes through the
 * first of them. The other methods here work on the block's own fields in place, so scaling by 2
 * and then by 2 again gives a factor of 4.
 */
#include "Source/DXF/DXFBlock.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

int DXFBlock::LayerListIndex(int layerNumber)
{
    switch (layerNumber) {
    case 1: return kDXFLayerList1;
    case 5: return kDXFLayerList5;
    case 7: return kDXFLayerList7;
    case 8: return kDXFLayerList8;
    case 11: return kDXFLayerList11;
    case 14: return kDXFLayerList14;
    case 84: return kDXFLayerList84;
    case 85: return kDXFLayerList85;
    case 86: return kDXFLayerList86;
    case 87: return kDXFLayerList87;
    // Layers 2 and 3, for example, share this one list, so an unknown layer number still gives a
    // valid index.
    default: return kDXFLayerListOther;
    }
}

int DXFBlock::CurvePointListIndex(int layerNumber)
{
    switch (layerNumber) {
    case 1: return kDXFCurvePoints1;
    case 8: return kDXFCurvePoints8;
    case 11: return kDXFCurvePoints11;
    case 14: return kDXFCurvePoints14;
    case 84: return kDXFCurvePoints84;
    case 87: return kDXFCurvePoints87;
    // Not an array index: a caller has to test for it before it indexes curvePointsByLayer.
    default: return -1;
    }
}

void DXFBlock::AddAnnotation(const QString& text, const vec2& position)
{
    if (std::isnan(position.x) || std::isnan(position.y))
        return;
    // The whole text must match: "nm" is dropped, "NM 4" is kept.
    for (const char* marker : {"NM", "O", "V"}) {
        if (text.compare(QLatin1String(marker), Qt::CaseInsensitive) == 0)
            return;
    }
    texts.push_back({text, position});
}

void DXFBlock::SetAllBoundaryKinds(int kind)
{
    for (int layer : {1, 14}) {
        for (DXFPolyline& polyline : GetLayerList(layer)) {
            for (DXFPoint& point : polyline.GetPoints())
                point.SetKind(kind);
        }
    }
}

void DXFBlock::Scale(float factor)
{
    insertPosition *= factor;
    boundary.Scale(factor);
    secondOutline.Scale(factor);
    for (DXFPolyline& line : internalLines)
        line.Scale(factor);
    for (vec2& p : turnPoints)
        p *= factor;
    drillHoles.Scale(factor);
    // The rule positions move with the vertices, so that both are still in the same units when
    // ApplyGradingTable runs afterwards.
    for (DXFGradeRulePoint& rule : gradeRulePoints)
        rule.position *= factor;
    for (DXFAnnotation& text : texts)
        text.position *= factor;
}

void DXFBlock::ApplyGradingTable(const GradingRuleTable& table)
{
    const QStringList sizeNames = table.GetSizeNameList();
    boundary.ApplyGradeRules(table, gradeRulePoints, sizeNames);
    for (DXFPolyline& line : internalLines)
        line.ApplyGradeRules(table, gradeRulePoints, sizeNames);
    drillHoles.ApplyGradeRules(table, gradeRulePoints, sizeNames);
}

float DXFBlock::GetOutlineArea() const
{
    return boundary.GetArea();
}

} // namespace Quilvane
