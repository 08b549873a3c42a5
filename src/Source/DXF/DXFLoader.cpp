#include "Source/DXF/DXFLoader.h"

#include "Source/DXF/DXFDrawing.h"
#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

DXFLoader::DXFLoader(const DXFImportOption& options_) : options(options_) {}

DXFLoader::~DXFLoader()
{
    DXFDrawing::Destroy(drawing);
}

bool DXFLoader::Load(const QString& /*path*/)
{
    return false;
}

void DXFLoader::Convert() {}

void DXFLoader::ApplyGradingRuleTable(const GradingRuleTable* /*table*/) {}

bool DXFLoader::HasNoBoundary() const
{
    return true;
}

float DXFLoader::GetTotalOutlineArea() const
{
    return 0.0f;
}

bool DXFLoader::IsMultiSize() const
{
    return false;
}

QStringList DXFLoader::GetSizeNames() const
{
    return {};
}

void DXFLoader::AddBlockEntity(DXFBlock& /*block*/, const DXFStoredEntityHeader& /*header*/,
                               const DXFEntityData& /*data*/)
{
}

void DXFLoader::AddLine(DXFBlock& /*block*/, const DXFLineData& /*line*/) {}

void DXFLoader::AddPoint(DXFBlock& /*block*/, const DXFStoredEntityHeader& /*header*/, const DXFPointData& /*point*/) {}

void DXFLoader::AddCircle(DXFBlock& /*block*/, const DXFCircleData& /*circle*/) {}

void DXFLoader::AddPolyline(DXFBlock& /*block*/, const DXFPolylineData& /*polyline*/) {}

void DXFLoader::AddTopLevelEntity(DXFBlock& /*scratch*/, const DXFStoredEntityHeader& /*header*/,
                                  const DXFEntityData& /*data*/)
{
}

void DXFLoader::SetInsertPosition(const DXFInsertData& /*insert*/) {}

void DXFLoader::ReadText(DXFBlock& /*block*/, const QString& /*text*/, const vec2& /*position*/) {}

bool DXFLoader::IsPlainText(const QString& /*text*/)
{
    return false;
}

void DXFLoader::ApplyProducerRules() {}

DXFPiece* DXFLoader::FindPiece(const QString& /*name*/)
{
    return nullptr;
}

void DXFLoader::PlaceBlock(DXFBlock& /*block*/) {}

// The table of a multi-size file.
GradingRuleTable::GradingRuleTable(const DXFLoader& /*loader*/) : GradingRuleTable() {}

} // namespace Quilvane
