#include "Source/PatternEditor/Pattern/PatternBlock.h"

#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

QString MakeBlockKey(const PatternBlockInfo& info)
{
    return {};
}

bool IsNarrowBlockType(int blockType)
{
    return false;
}

PatternBlock::PatternBlock()
{
    SetType(kElementType);
}

PatternBlock::PatternBlock(const Shape2D& source)
{
    SetType(kElementType);
    std::vector<vec2> positions;
    for (const Point* point : source.GetPointList())
        positions.push_back(point->GetPosition2D());
    BuildPolygon(positions, nullptr, true, false, false);
    SetLocalMatrix(source.GetLocalMatrix());
}

PatternBlock::PatternBlock(PatternBlock& source, int unused)
{
    SetType(kElementType);
}

PatternBlock::~PatternBlock() {}

int PatternBlock::GetPointCount() const
{
    return 0;
}

void PatternBlock::SetBlockTypeIndex(int index) {}

void PatternBlock::SetPairTypeIndex(int index) {}

void PatternBlock::SetDualTypeIndex(int index) {}

QStringList PatternBlock::GetBlockTypeNames()
{
    return {};
}

QStringList PatternBlock::GetPairTypeNames()
{
    return {};
}

QStringList PatternBlock::GetDualTypeNames()
{
    return {};
}

bool PatternBlock::AddLinkedPattern(Pattern* pattern, bool refresh)
{
    return false;
}

void PatternBlock::RemoveLinkedPattern(Pattern* pattern) {}

void PatternBlock::ClearLinkedPatterns() {}

void PatternBlock::DeleteLinkedPatterns(UnReMultipleOperations* undo) {}

void PatternBlock::SelectLinkedPatterns() {}

void PatternBlock::AppendConnection(SeamLinePairGroup* group) {}

void PatternBlock::SaveOriginalShape(bool withMatrix) {}

void PatternBlock::RestoreOriginalShape(bool withMatrix) {}

void PatternBlock::BakeTransformIntoOutline() {}

void PatternBlock::CollectPatternFabrics(bool enabled, std::vector<PatternFabricRecord>& records) const {}

void PatternBlock::ApplyPatternFabrics(bool enabled, const std::vector<PatternFabricRecord>& records) {}

void PatternBlock::TriangulateDisplayMesh() {}

Transformer* PatternBlock::Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                                bool printFlag)
{
    return nullptr;
}

Transformer* PatternBlock::PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                                       Camera* camera)
{
    return nullptr;
}

void PatternBlock::TranslateWithTwins(const vec2& offset) {}

void PatternBlock::CollectMaterials(std::vector<Material*>& materials) {}

} // namespace Quilvane
