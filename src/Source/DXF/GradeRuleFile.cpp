/*
 * Loads grading rules from a text file into a GradingRuleTable and looks for such a file next to a
 * DXF file. Header lines are recognised by keyword and stored in the table one by one. The first
 * rule line ends that pass and hands all remaining text to ParseGradeRules, which takes the sizes
 * and the unit from the table. Unit and size list must therefore stand in the table before the
 * rules are parsed.
 */
#include "Source/DXF/GradeRuleFile.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>

#include "Source/Common/FileNameComponent.h"
#include "Source/Common/PathUtility.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Grade rule files are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxGradeRuleFileSize = 16 * 1024 * 1024;
// Deltas of a table that is not metric are converted on reading: 0.5 becomes 12.7.
constexpr float kMillimetresPerInch = 25.4f;

// The second non-empty piece of the line split at ":"; empty without one.
QString SecondPart(const QString& line, bool& found)
{
    // "UNITS: METRIC" gives " METRIC": the space after the colon stays, and text after a second
    // colon is dropped.
    const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    found = parts.size() >= 2;
    return found ? parts[1] : QString();
}

bool Contains(const QString& line, const char* keyword)
{
    return line.contains(QLatin1String(keyword), Qt::CaseInsensitive);
}

// A malformed or out-of-range number reads as 0.
float ReadDelta(const QString& token, bool metric)
{
    bool ok = false;
    float value = token.trimmed().toFloat(&ok);
    // toFloat also accepts words such as "nan" and "inf", so a successful conversion alone does
    // not prove a usable number.
    if (!ok || !std::isfinite(value))
        return 0.0f;
    if (!metric)
        value *= kMillimetresPerInch;
    // Tested again because a large finite value can overflow when multiplied by 25.4.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

// True means that the file was read, even if it held no rule. On false the table has not been
// changed, since each failure returns before the first line is handled.
bool ReadGradeRuleFile(GradingRuleTable* table, const QString& path)
{
    if (!table)
        return false;
    const QFileInfo info(path);
    if (!info.isFile()) {
        qCInfo(lcModel, "Grade rule file: %s is not a file", qUtf8Printable(path));
        return false;
    }
    if (info.size() > kMaxGradeRuleFileSize) {
        qCWarning(lcModel, "Grade rule file: %s is too large (%lld bytes); not read", qUtf8Printable(path),
                  static_cast<long long>(info.size()));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcModel, "Grade rule file: %s cannot be opened", qUtf8Printable(path));
        return false;
    }
    // The limit is repeated here, so a file that grows after the size check still cannot fill more
    // memory than that.
    const QString text = QString::fromLocal8Bit(file.read(kMaxGradeRuleFileSize));
    file.close();

    // Lines end in LF, CR LF or a lone CR.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        qsizetype next = end;
        if (next < text.size()) {
            // CR LF counts as one line end. For "A\r\nB" end is 1 and next is 3; without this step
            // an empty line would follow each real one.
            if (text[next] == QLatin1Char('\r') && next + 1 < text.size() && text[next + 1] == QLatin1Char('\n'))
                ++next;
            ++next;
        }
        const QString line = text.mid(start, end - start);
        start = next;

        bool found = false;
        if (Contains(line, "UNITS")) {
            const QString unit = SecondPart(line, found);
            if (found)
                table->SetGradeRuleUnit(unit);
        } else if (Contains(line, "GRADE RULE TABLE")) {
            const QString name = SecondPart(line, found);
            if (found)
                table->AssignName(name);
        } else if (Contains(line, "NUMBER OF SIZES")) {
            // The sizes are counted from their list.
        } else if (Contains(line, "SIZE LIST")) {
            const QString list = SecondPart(line, found);
            if (found)
                table->SetSizeNameList(list.split(QLatin1Char(' ')));
        } else if (Contains(line, "SAMPLE SIZE")) {
            const QString sample = SecondPart(line, found);
            if (found)
                table->SetDefaultSizeName(sample);
        } else if (Contains(line, "RULE:") || Contains(line, "RULE :")) {
            // A rule's deltas may continue on later lines, so the current line is joined again
            // with everything after it. start already points behind this line, and the loop ends
            // because nothing is left for it.
            ParseGradeRules(table, line + QLatin1Char('\n') + text.mid(start));
            break;
        }
    }
    return true;
}

void ParseGradeRules(GradingRuleTable* table, const QString& text)
{
    if (!table)
        return;
    const QStringList sizes = table->GetSizeNameList();
    const bool metric = table->IsMetric();
    // A piece holds a word, the rule number and one x, y pair per size. With two sizes that makes
    // 6 tokens, as in "DELTA 5 0 0 1 2": rule 5, first size (0, 0), second size (1, 2).
    const qsizetype needed = 2 + 2 * sizes.size();

    const QStringList candidates = text.split(QStringLiteral("RULE"), Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (QString candidate : candidates) {
        // A carriage return separates like any other white space, so a line
        // that ends in a space before its CR LF keeps its pairs aligned.
        for (const QChar separator :
             {QLatin1Char(','), QLatin1Char(':'), QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')})
            candidate.replace(separator, QLatin1Char(' '));
        const QStringList tokens = candidate.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Short pieces are skipped whole, which also keeps the indexing below in range; surplus
        // tokens are ignored.
        if (tokens.size() < needed)
            continue;
        bool ok = false;
        int number = tokens[1].toInt(&ok);
        if (!ok)
            number = 0;
        GradeRule rule;
        for (qsizetype j = 0; j < sizes.size(); ++j) {
            const float x = ReadDelta(tokens[2 + 2 * j], metric);
            const float y = ReadDelta(tokens[3 + 2 * j], metric);
            rule[sizes[j]] = vec2(x, y);
        }
        table->SetGradeRule(number, rule);
    }
}

// A file with the DXF file's own name wins, such as shirt.rul for shirt.dxf; only then is the
// table name tried in the same folder. An empty result means that neither exists.
QString FindGradeRuleFilePath(const QString& dxfPath, const QString& tableName)
{
    if (dxfPath.isEmpty())
        return QString();
    const QString besideFile = ReplaceFileExtension(dxfPath, QStringLiteral("rul"));
    if (QFileInfo(besideFile).isFile())
        return besideFile;
    // The name comes from the DXF file's content.
    if (tableName.trimmed().isEmpty())
        return QString();
    // The name is first reduced to a single file name component and then joined inside the DXF
    // file's folder; an empty join counts as not found.
    const QString fileName = MakeFileNameComponent(tableName + QStringLiteral(".rul"));
    const QString named = JoinInsideFolder(QFileInfo(dxfPath).absolutePath(), fileName);
    return !named.isEmpty() && QFileInfo(named).isFile() ? named : QString();
}

} // namespace Quilvane
