#pragma once

#include <map>
#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"

class QXmlStreamWriter;

namespace Quilvane {

class DXFLoader;
class KqVariantMap;

// The delta a graded point moves by in each size, in millimetres, keyed by
// the exact size name.
using GradeRule = std::map<QString, vec2>;

// A grading rule table as a pattern XML document holds it: the texts, then
// the grading item (default size, sizes, shown flags, colours).
struct GradingRuleTableElement {
    QString version;
    QString unit;
    QString name;
    GradingRecord grading;
};

// A named grading rule table: the sizes a set of patterns exists in, which
// of them is the default (the size the patterns stand in), the grade rule
// unit and version texts and, only while a DXF file is imported, the grade
// rules by number. Owned by the pattern editor; patterns refer to it by its
// name (compared ignoring case). The sizes live in the shared grading rule
// data; the grade rules are never saved.
class GradingRuleTable : public Element {
public:
    // Named "GradingRuleTable".
    GradingRuleTable();
    explicit GradingRuleTable(const QString& name);
    // SetSizeNameList, then SetDefaultSizeIndex.
    GradingRuleTable(const QString& name, const QStringList& sizeNames, int defaultSizeIndex);
    // The table of a multi-size DXF file: the loader's table name
    // (untrimmed), its size names and its sample size (trimmed).
    explicit GradingRuleTable(const DXFLoader& loader);
    ~GradingRuleTable() override;
    GradingRuleTable(const GradingRuleTable&) = delete;
    GradingRuleTable& operator=(const GradingRuleTable&) = delete;

    // Renames the table and re-points the editor's patterns of the old name.
    void SetName(const QString& name) override;
    // Names the table without touching any pattern (the readers).
    void AssignName(const QString& name) { qsName = name; }
    // "qsGradeRuleVersion", "qsGradeRuleUnit", "qsKqGradingItem_GradeRuleName"
    // and the grading rule data's entries; no "qsName", no grade rules.
    void Save(KqVariantMap& map) override;
    // The same keys; an absent key leaves its member unchanged.
    void Load(const KqVariantMap& map) override;
    // Copies the element's texts as they are and its grading item; nothing
    // for null.
    void ReadFromElement(const GradingRuleTableElement* element);
    // "GradingRuleTable" with "Index", "GradeRuleVersion", "GradeRuleUnit"
    // and "GradeRuleName", holding the grading item.
    void WriteXml(QXmlStreamWriter& writer, int index) const;

    int GetSizeCount() const;
    QStringList GetSizeNameList() const;
    // Null for an index outside the list.
    KqGradingSizeData* GetSizeData(int index) const;
    KqGradingSizeData* GetSelectedSizeData() const;
    std::vector<vec4> GetSizeColorList() const;
    QString GetDefaultSizeName() const;
    // The first size named as the default (ignoring case); 0 when none is.
    int GetDefaultSizeIndex() const;
    // Stored trimmed; it need not name a size.
    void SetDefaultSizeName(const QString& name);
    // The trimmed name of size index; nothing for an index outside the list.
    void SetDefaultSizeIndex(int index);
    // Appends one size per non-empty entry (not trimmed).
    void SetSizeNameList(const QStringList& names);
    KqGradingSizeData* AddSize(const QString& name);
    // Before index (0: front; negative or past the end: appended).
    void InsertSize(int index, KqGradingSizeData* size);
    void AppendSize(KqGradingSizeData* size);
    // Removes the size and hands it to the caller; the index must be in the
    // list.
    KqGradingSizeData* TakeSize(int index);
    // Every size shown, or only the default size; the element's own shown
    // flag is not touched.
    void SetShow(bool show);
    // Some size other than the default one is shown.
    bool IsNonDefaultSizeShown() const;

    QString GetGradeRuleVersion() const { return version; }
    void SetGradeRuleVersion(const QString& text) { version = text; }
    QString GetGradeRuleUnit() const { return unit; }
    // Stored trimmed.
    void SetGradeRuleUnit(const QString& text);
    // The unit is "METRIC" (ignoring case); any other means inches.
    bool IsMetric() const;
    // Replaces a rule of that number as a whole.
    void SetGradeRule(int ruleNumber, const GradeRule& rule);
    // Null when the number has no rule.
    const GradeRule* FindGradeRule(int ruleNumber) const;
    const std::map<int, GradeRule>& GetGradeRules() const { return gradeRules; }
    KqGradingRuleData* GetGradingRuleData() { return &gradingRuleData; }
    const KqGradingRuleData* GetGradingRuleData() const { return &gradingRuleData; }

private:
    QString version;
    QString unit;
    std::map<int, GradeRule> gradeRules;
    // A handle; the table always has one.
    KqGradingRuleData gradingRuleData;
};

} // namespace Quilvane
