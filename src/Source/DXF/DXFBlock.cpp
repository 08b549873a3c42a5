#include "Source/DXF/DXFBlock.h"

namespace Quilvane {

int DXFBlock::LayerListIndex(int /*layerNumber*/)
{
    return kDXFLayerListOther;
}

int DXFBlock::CurvePointListIndex(int /*layerNumber*/)
{
    return -1;
}

void DXFBlock::AddAnnotation(const QString& /*text*/, const vec2& /*position*/) {}

void DXFBlock::SetAllBoundaryKinds(int /*kind*/) {}

void DXFBlock::PrepareLines(bool /*importAllDrawCurvePoints*/) {}

void DXFBlock::CopyVertexLists(std::vector<DXFPolyline>& /*target*/, const std::vector<DXFPolyline>& /*source*/) {}

void DXFBlock::JoinOpenPolylines(std::vector<DXFPolyline>& /*list*/) {}

bool DXFBlock::ChooseBoundary(bool /*swapCuttingAndSewingLine*/)
{
    return false;
}

void DXFBlock::SetUpInternalLines(bool /*ownFileWithoutVersion*/) {}

void DXFBlock::Scale(float /*factor*/) {}

bool DXFBlock::CheckBoundary()
{
    return false;
}

void DXFBlock::ApplyGradingTable(const GradingRuleTable& /*table*/) {}

float DXFBlock::GetOutlineArea() const
{
    return 0.0f;
}

std::vector<std::vector<DXFLineSegment>> DXFBlock::CollectLineSegments() const
{
    return {};
}

} // namespace Quilvane
