/*
 * Holds a grading rule table as a thin layer over the shared grading rule data, adding its own
 * name, its version and unit texts and the numbered grade rules. The default size is stored as a
 * name, and its index is looked up from the size list whenever it is asked for, so the visibility
 * methods follow later changes to the list. SetName also re-points patterns through the pattern
 * editor, while loading and reading an element set the name directly. The size list must be filled
 * before a default can be chosen by index.
 */
#include "Source/DXF/GradingRuleTable.h"

#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

GradingRuleTable::GradingRuleTable() : GradingRuleTable(QStringLiteral("GradingRuleTable")) {}

GradingRuleTable::GradingRuleTable(const QString& name)
{
    qsName = name;
}

GradingRuleTable::GradingRuleTable(const QString& name, const QStringList& sizeNames, int defaultSizeIndex)
    : GradingRuleTable(name)
{
    // The sizes go in first, since the index is resolved against the stored list. Empty names are
    // dropped on the way: {"", "S", "M"} put into an empty list with index 1 selects "M".
    SetSizeNameList(sizeNames);
    SetDefaultSizeIndex(defaultSizeIndex);
}

GradingRuleTable::~GradingRuleTable() = default;

void GradingRuleTable::SetName(const QString& name)
{
    PatternEditor* editor = Library::HasInstance() ? Library::GetInstance()->GetPatternEditor() : nullptr;
    // The editor finds patterns by the old name, so this runs while qsName still holds it. Without
    // a library or an editor only the table's own name changes.
    if (editor)
        editor->RenameGradingRuleTableReferences(qsName, name);
    qsName = name;
}

void GradingRuleTable::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsGradeRuleVersion", version);
    SetValueMapString(map, "qsGradeRuleUnit", unit);
    SetValueMapString(map, "qsKqGradingItem_GradeRuleName", qsName);
    gradingRuleData.Save(map);
}

void GradingRuleTable::Load(const KqVariantMap& map)
{
    GetValueMapString(map, "qsGradeRuleVersion", version);
    GetValueMapString(map, "qsGradeRuleUnit", unit);
    GetValueMapString(map, "qsKqGradingItem_GradeRuleName", qsName);
    gradingRuleData.Load(map);
}

void GradingRuleTable::ReadFromElement(const GradingRuleTableElement* element)
{
    if (!element)
        return;
    version = element->version;
    unit = element->unit;
    qsName = element->name;
    gradingRuleData.Assign(element->grading);
}

void GradingRuleTable::WriteXml(QXmlStreamWriter& writer, int index) const
{
    writer.writeStartElement(QStringLiteral("GradingRuleTable"));
    writer.writeAttribute(QStringLiteral("Index"), QString::number(index));
    // QXmlStreamWriter takes attributes only directly after the start element, so the texts must
    // be written before the grading data adds its content.
    writer.writeAttribute(QStringLiteral("GradeRuleVersion"), version);
    writer.writeAttribute(QStringLiteral("GradeRuleUnit"), unit);
    writer.writeAttribute(QStringLiteral("GradeRuleName"), qsName);
    gradingRuleData.WriteXml(writer);
    writer.writeEndElement();
}

int GradingRuleTable::GetSizeCount() const
{
    return gradingRuleData.GetSizeCount();
}

QStringList GradingRuleTable::GetSizeNameList() const
{
    return gradingRuleData.GetSizeNameList();
}

KqGradingSizeData* GradingRuleTable::GetSizeData(int index) const
{
    return gradingRuleData.GetSizeAt(index);
}

KqGradingSizeData* GradingRuleTable::GetSelectedSizeData() const
{
    return gradingRuleData.GetSelectedSize();
}

std::vector<vec4> GradingRuleTable::GetSizeColorList() const
{
    return gradingRuleData.GetColorList();
}

QString GradingRuleTable::GetDefaultSizeName() const
{
    return gradingRuleData.GetDefaultSize();
}

int GradingRuleTable::GetDefaultSizeIndex() const
{
    const QString name = gradingRuleData.GetDefaultSize();
    const QStringList names = gradingRuleData.GetSizeNameList();
    for (int i = 0; i < names.size(); ++i) {
        // The first match wins when two names differ only in case. The fallback 0 is also what an
        // empty list gives, so 0 does not prove that a size exists.
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

void GradingRuleTable::SetDefaultSizeName(const QString& name)
{
    gradingRuleData.SetDefaultSize(name.trimmed());
}

void GradingRuleTable::SetDefaultSizeIndex(int index)
{
    // An index outside the list gives null here and leaves the current default as it was.
    if (const KqGradingSizeData* size = gradingRuleData.GetSizeAt(index))
        gradingRuleData.SetDefaultSize(size->GetName().trimmed());
}

void GradingRuleTable::SetSizeNameList(const QStringList& names)
{
    QStringList kept;
    for (const QString& name : names) {
        if (!name.isEmpty())
            kept.append(name);
    }
    gradingRuleData.SetGradingList(kept);
}

KqGradingSizeData* GradingRuleTable::AddSize(const QString& name)
{
    return gradingRuleData.AddGradingSize(name);
}

void GradingRuleTable::InsertSize(int index, KqGradingSizeData* size)
{
    // The shared list puts a negative index in front; the table appends.
    if (index < 0)
        gradingRuleData.AppendGradingSize(size);
    else
        gradingRuleData.InsertGradingSize(index, size);
}

void GradingRuleTable::AppendSize(KqGradingSizeData* size)
{
    gradingRuleData.AppendGradingSize(size);
}

KqGradingSizeData* GradingRuleTable::TakeSize(int index)
{
    return gradingRuleData.TakeGradingSize(index);
}

void GradingRuleTable::SetShow(bool show)
{
    std::vector<bool> flags = gradingRuleData.GetVisibleList();
    const size_t base = static_cast<size_t>(GetDefaultSizeIndex());
    // With three sizes, default index 1 and show false, the flags become {false, true, false}; the
    // default size is switched on in both cases.
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = i == base || show;
    gradingRuleData.SetVisibleList(flags);
}

bool GradingRuleTable::IsNonDefaultSizeShown() const
{
    const std::vector<bool> flags = gradingRuleData.GetVisibleList();
    const size_t base = static_cast<size_t>(GetDefaultSizeIndex());
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i != base && flags[i])
            return true;
    }
    return false;
}

void GradingRuleTable::SetGradeRuleUnit(const QString& text)
{
    // IsMetric compares the whole text, so surrounding blanks would turn a metric unit into
    // inches.
    unit = text.trimmed();
}

bool GradingRuleTable::IsMetric() const
{
    return unit.compare(QStringLiteral("METRIC"), Qt::CaseInsensitive) == 0;
}

void GradingRuleTable::SetGradeRule(int ruleNumber, const GradeRule& rule)
{
    gradeRules[ruleNumber] = rule;
}

const GradeRule* GradingRuleTable::FindGradeRule(int ruleNumber) const
{
    const auto found = gradeRules.find(ruleNumber);
    // The pointer leads into the map and stays good while other rules are added; setting the same
    // number again changes what it points to.
    return found == gradeRules.end() ? nullptr : &found->second;
}

} // namespace Quilvane
