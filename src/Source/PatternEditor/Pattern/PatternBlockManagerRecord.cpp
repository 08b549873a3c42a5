#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

void PatternBlockManager::SaveManagerRecord(KqVariantMap& map, bool includePath) {}

void PatternBlockManager::LoadManagerRecord(const KqVariantMap& map, const DXFImportOption& options, int version,
                                            PatternEditor* editor, int patternOffset, int blockOffset, int groupOffset,
                                            const PatternRecordOptions& recordOptions)
{
}

bool PatternBlockManager::IsSameAsFile(const QString& path) const
{
    return false;
}

bool SaveComponentRecord(const PatternBlockList& list, KqVariantMap& record)
{
    return false;
}

void SaveComponentPatternRecord(const PatternBlockList& list, KqVariantMap& record) {}

bool ReadBlockSummariesFromFile(const QString& path, std::vector<PatternBlockSummary>& summaries)
{
    return false;
}

} // namespace Quilvane
