#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

void PatternBlockInfo::Write(KqVariantMap& map) const {}

bool ReadPatternBlockInfo(const KqVariantMap& map, PatternBlockInfo& info)
{
    return false;
}

bool ReadPatternBlockSummary(const KqVariantMap& map, PatternBlockSummary& summary)
{
    return false;
}

void PatternBlock::Write(KqVariantMap& map, bool includeLinks) {}

void PatternBlock::Read(const KqVariantMap& map, const DXFImportOption& options, int version, PatternEditor* editor,
                        int patternOffset, const PatternRecordOptions& recordOptions)
{
}

void PatternBlock::WriteComponent(KqVariantMap& map) {}

void PatternBlock::ReadComponent(const KqVariantMap& map, const DXFImportOption& options, int version,
                                 PatternEditor* editor, int patternOffset, const PatternRecordOptions& recordOptions,
                                 std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
}

void PatternBlock::ReadComponentShape(const KqVariantMap& map, int version, PatternEditor* editor,
                                      const QString& filePath, int patternOffset,
                                      std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
}

} // namespace Quilvane
