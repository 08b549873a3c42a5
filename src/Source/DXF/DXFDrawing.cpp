#include "Source/DXF/DXFDrawing.h"

namespace Quilvane {

DXFDrawing::DXFDrawing() = default;

DXFDrawing::~DXFDrawing() = default;

DXFDrawing* DXFDrawing::Create()
{
    return nullptr;
}

bool DXFDrawing::Destroy(DXFDrawing* drawing)
{
    delete drawing;
    return true;
}

bool DXFDrawing::LoadFile(DXFDrawing* /*drawing*/, uint32_t /*entityListHandle*/, const QString& /*path*/)
{
    return false;
}

uint32_t DXFDrawing::AddTableEntry(DXFDrawing* /*drawing*/, int /*tableKind*/, const DXFTableEntry& /*entry*/)
{
    return 0;
}

uint32_t DXFDrawing::FindTableEntry(DXFDrawing* /*drawing*/, int /*tableKind*/, int /*mode*/, DXFTableEntry& /*entry*/)
{
    return 0;
}

uint32_t DXFDrawing::AddBlock(DXFDrawing* /*drawing*/, const DXFBlockRecord& /*block*/)
{
    return 0;
}

uint32_t DXFDrawing::FindBlock(DXFDrawing* /*drawing*/, int /*mode*/, DXFBlockRecord& /*block*/)
{
    return 0;
}

uint32_t DXFDrawing::AddEntity(DXFDrawing* /*drawing*/, uint32_t /*blockHandle*/,
                               const DXFStoredEntityHeader& /*header*/, const DXFEntityData& /*data*/)
{
    return 0;
}

uint32_t DXFDrawing::FindEntity(DXFDrawing* /*drawing*/, const char* /*blockName*/, DXFStoredEntityHeader& /*header*/,
                                DXFEntityData& /*data*/, int /*mode*/)
{
    return 0;
}

bool DXFDrawing::ReadEntities(DXFDrawing* /*drawing*/, DXFFileReader* /*reader*/, uint32_t /*blockHandle*/)
{
    return false;
}

} // namespace Quilvane
