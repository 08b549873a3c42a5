#pragma once

#include <QString>

namespace Quilvane {

class GradingRuleTable;

// Reads a grade rule file (".rul") into the table: unit, table name (not
// through SetName, so no pattern changes), sizes, sample size and the rules
// by number, deltas in millimetres (inches unless the unit is metric). False
// without a table or when the file cannot be opened; true otherwise, whatever
// it held. Lines may end in LF, CR LF or CR alone.
bool ReadGradeRuleFile(GradingRuleTable* table, const QString& path);

// The rule section (from the first rule line to the end) into the table's
// rules, against the table's sizes and unit as they stand. CR counts as
// white space.
void ParseGradeRules(GradingRuleTable* table, const QString& text);

// The grade rule file of a single-size DXF file: the ".rul" file of the DXF
// file's base name, else the one the file's grade rule table text names,
// which is made one file name and looked for inside the DXF file's folder
// only. "" when neither is a regular file.
QString FindGradeRuleFilePath(const QString& dxfPath, const QString& tableName);

} // namespace Quilvane
