// Reads arbitrary bytes as a grade rule file into a fresh table, and as a
// rule section against a table of three sizes. Nothing may crash or trip an
// assertion; every rule holds at most one finite delta per size of the
// table, and the table's record reads back with the same sizes.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/DXF/GradeRuleFile.h"
#include "Source/DXF/GradingRuleTable.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckRules(const GradingRuleTable& table)
{
    const QStringList sizes = table.GetSizeNameList();
    for (const auto& [number, rule] : table.GetGradeRules()) {
        Check(rule.size() <= static_cast<size_t>(sizes.size()));
        for (const auto& [size, delta] : rule) {
            Check(sizes.contains(size));
            Check(std::isfinite(delta.x) && std::isfinite(delta.y));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        GradingRuleTable table;
        Check(ReadGradeRuleFile(&table, QuilvanixFuzz::WriteInputFile(input, QStringLiteral("f.rul"))));
        CheckRules(table);
        KqVariantMap map;
        table.Save(map);
        GradingRuleTable read;
        read.Load(map);
        Check(read.GetSizeNameList() == table.GetSizeNameList());
        Check(read.GetGradeRules().empty());
    }
    {
        GradingRuleTable table(QStringLiteral("T"), {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}, 1);
        table.SetGradeRuleUnit(size > 0 && data[0] % 2 ? QStringLiteral("METRIC") : QString());
        ParseGradeRules(&table, QString::fromLocal8Bit(input));
        CheckRules(table);
    }
    return 0;
}
