#include "Source/DXF/GradingRuleTable.h"

namespace Quilvane {

GradingRuleTable::GradingRuleTable() : GradingRuleTable(QStringLiteral("GradingRuleTable")) {}

GradingRuleTable::GradingRuleTable(const QString& name)
{
    qsName = name;
}

GradingRuleTable::GradingRuleTable(const QString& name, const QStringList& /*sizeNames*/, int /*defaultSizeIndex*/)
    : GradingRuleTable(name)
{
}

GradingRuleTable::~GradingRuleTable() = default;

void GradingRuleTable::SetName(const QString& name)
{
    qsName = name;
}

void GradingRuleTable::Save(KqVariantMap& /*map*/) {}

void GradingRuleTable::Load(const KqVariantMap& /*map*/) {}

void GradingRuleTable::ReadFromElement(const GradingRuleTableElement* /*element*/) {}

void GradingRuleTable::WriteXml(QXmlStreamWriter& /*writer*/, int /*index*/) const {}

int GradingRuleTable::GetSizeCount() const
{
    return 0;
}

QStringList GradingRuleTable::GetSizeNameList() const
{
    return {};
}

KqGradingSizeData* GradingRuleTable::GetSizeData(int /*index*/) const
{
    return nullptr;
}

KqGradingSizeData* GradingRuleTable::GetSelectedSizeData() const
{
    return nullptr;
}

std::vector<vec4> GradingRuleTable::GetSizeColorList() const
{
    return {};
}

QString GradingRuleTable::GetDefaultSizeName() const
{
    return {};
}

int GradingRuleTable::GetDefaultSizeIndex() const
{
    return 0;
}

void GradingRuleTable::SetDefaultSizeName(const QString& /*name*/) {}

void GradingRuleTable::SetDefaultSizeIndex(int /*index*/) {}

void GradingRuleTable::SetSizeNameList(const QStringList& /*names*/) {}

KqGradingSizeData* GradingRuleTable::AddSize(const QString& /*name*/)
{
    return nullptr;
}

void GradingRuleTable::InsertSize(int /*index*/, KqGradingSizeData* /*size*/) {}

void GradingRuleTable::AppendSize(KqGradingSizeData* /*size*/) {}

KqGradingSizeData* GradingRuleTable::TakeSize(int /*index*/)
{
    return nullptr;
}

void GradingRuleTable::SetShow(bool /*show*/) {}

bool GradingRuleTable::IsNonDefaultSizeShown() const
{
    return false;
}

void GradingRuleTable::SetGradeRuleUnit(const QString& /*text*/) {}

bool GradingRuleTable::IsMetric() const
{
    return false;
}

void GradingRuleTable::SetGradeRule(int /*ruleNumber*/, const GradeRule& /*rule*/) {}

const GradeRule* GradingRuleTable::FindGradeRule(int /*ruleNumber*/) const
{
    return nullptr;
}

} // namespace Quilvane
