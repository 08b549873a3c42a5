// Reads arbitrary bytes as a modular design or block component file: the
// record entries of a zip (after any leading bytes), their value map and
// the block maps of each record form, one summary each. Nothing may crash,
// hang or assert; a refused file appends no summary, an accepted one at
// least one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder(true);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = QuilvanixFuzz::WriteInputFile(bytes, QStringLiteral("input.zmdr"));
    std::vector<PatternBlockSummary> summaries(1);
    const bool read = ReadBlockSummariesFromFile(path, summaries);
    Check(read ? summaries.size() > 1 : summaries.size() == 1);
    for (const PatternBlockSummary& summary : summaries)
        Check(summary.pointCount >= 0 || summary.points.empty());
    return 0;
}
