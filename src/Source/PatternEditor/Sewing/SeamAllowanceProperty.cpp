#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"

#include <cstdint>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

namespace Quilvane {

namespace {

std::unique_ptr<PuckeringProperty> MakeAllowancePuckering()
{
    auto puckering = std::make_unique<PuckeringProperty>();
    puckering->SetType(PuckeringProperty::kSeamAllowanceType);
    return puckering;
}

} // namespace

SeamAllowanceProperty::SeamAllowanceProperty() : SeamAllowanceProperty(QString()) {}

SeamAllowanceProperty::SeamAllowanceProperty(const QString& name)
{
    SetDefaults();
    if (!name.isEmpty()) {
        Element::SetName(name);
        qsDisplayName = name;
    }
    puckering = MakeAllowancePuckering();
    // The seam-allowance image of the preset table.
    puckering->SetPresetType(1);
}

SeamAllowanceProperty::SeamAllowanceProperty(const SeamAllowanceProperty& other) : Element()
{
    SetDefaults();
    puckering = MakeAllowancePuckering();
    *this = other;
}

SeamAllowanceProperty::~SeamAllowanceProperty() = default;

SeamAllowanceProperty& SeamAllowanceProperty::operator=(const SeamAllowanceProperty& other)
{
    if (&other == this)
        return *this;
    qsDisplayName = other.qsDisplayName;
    iPresetIndex = other.iPresetIndex;
    iPuckeringRenderType = other.iPuckeringRenderType;
    iSettingA = other.iSettingA;
    qsTextSetting = other.qsTextSetting;
    iSettingB = other.iSettingB;
    iSeamType = other.iSeamType;
    iSettingC = other.iSettingC;
    iSettingD = other.iSettingD;
    iSettingE = other.iSettingE;
    if (other.puckering) {
        if (!puckering)
            puckering = MakeAllowancePuckering();
        *puckering = *other.puckering;
    }
    fSettingA = other.fSettingA;
    fSettingB = other.fSettingB;
    bFlagSetting = other.bFlagSetting;
    return *this;
}

bool SeamAllowanceProperty::operator==(const SeamAllowanceProperty& other) const
{
    const bool samePuckering =
        puckering && other.puckering ? *puckering == *other.puckering : !puckering && !other.puckering;
    return qsDisplayName == other.qsDisplayName && iPresetIndex == other.iPresetIndex &&
           iPuckeringRenderType == other.iPuckeringRenderType && iSettingA == other.iSettingA &&
           qsTextSetting == other.qsTextSetting && iSettingB == other.iSettingB && iSeamType == other.iSeamType &&
           iSettingC == other.iSettingC && iSettingD == other.iSettingD && iSettingE == other.iSettingE &&
           samePuckering && fSettingA == other.fSettingA && fSettingB == other.fSettingB &&
           bFlagSetting == other.bFlagSetting;
}

void SeamAllowanceProperty::SetDefaults()
{
    qsName = QStringLiteral("SeamAllowanceProperty");
    SetType(kElementType);
    qsDisplayName = QStringLiteral("None");
    iPresetIndex = 0;
    iPuckeringRenderType = 1;
    iSettingA = 0;
    qsTextSetting.clear();
    iSettingB = 0;
    iSeamType = 3;
    iSettingC = 0;
    iSettingD = 0;
    iSettingE = 0;
    fSettingA = 5.0f;
    fSettingB = 0.3f;
    bFlagSetting = false;
}

void SeamAllowanceProperty::SelectPreset(int index)
{
    const std::vector<SeamAllowanceProperty*>& styles = Library::GetInstance()->GetSeamAllowancePresets();
    const int count = static_cast<int>(styles.size());
    if (index < 0 || index > count)
        index = 0;
    if (count == 0)
        return;
    const SeamAllowanceProperty* source = styles[static_cast<size_t>(index > 0 ? index - 1 : 0)];
    if (source != nullptr && source != this)
        *this = *source;
    iPresetIndex = index;
}

void SeamAllowanceProperty::SetPuckeringRenderType(int type)
{
    iPuckeringRenderType = type;
    if (puckering)
        puckering->SetRenderType(type);
}

void SeamAllowanceProperty::CopyPuckeringFrom(const PuckeringProperty& other)
{
    if (!puckering)
        puckering = MakeAllowancePuckering();
    *puckering = other;
}

void SeamAllowanceProperty::CheckPuckering() const
{
    if (puckering)
        puckering->AssertKind();
}

void SeamAllowanceProperty::CollectFiles(std::set<QString>& files) const
{
    if (puckering)
        puckering->CollectFiles(files);
}

QStringList SeamAllowanceProperty::GetStyleNames()
{
    QStringList names;
    for (const SeamAllowanceProperty* style : Library::GetInstance()->GetSeamAllowancePresets())
        names << (style != nullptr ? style->GetDisplayName() : QString());
    return names;
}

QString SeamAllowanceProperty::GetSeamTypeIconPath(int seamType)
{
    return seamType == 1 ? QStringLiteral(":/Quilvanix/Resources/Seam/Two_Basic.png")
                         : QStringLiteral(":/Quilvanix/Resources/Seam/One_Basic.png");
}

QImage SeamAllowanceProperty::GetSeamTypePixmap() const
{
    const QImage icon(GetSeamTypeIconPath(iSeamType));
    if (icon.isNull()) {
        QImage empty(36, 9, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
    return icon.scaled(36, 9, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool SeamAllowanceProperty::LoadFromBinary(FILE* file, const QString& folder, int version)
{
    QString displayName;
    int32_t renderType = 0;
    QString text;
    int32_t settingB = 0;
    int32_t seamType = 0;
    int32_t settingC = 0;
    int32_t settingD = 0;
    int32_t settingE = 0;
    if (!ReadLengthPrefixedString(file, displayName) || !ReadStreamInt32(file, renderType) ||
        !ReadLengthPrefixedString(file, text) || !ReadStreamInt32(file, settingB) || !ReadStreamInt32(file, seamType) ||
        !ReadStreamInt32(file, settingC) || !ReadStreamInt32(file, settingD) || !ReadStreamInt32(file, settingE))
        return false;
    float settingA = fSettingA;
    float settingF = fSettingB;
    bool flag = bFlagSetting;
    if (version >= kGarmentTopStitchValuesVersion) {
        float flagValue = 0.0f;
        if (!ReadStreamRawFloat(file, settingA) || !ReadStreamRawFloat(file, settingF) ||
            !ReadStreamRawFloat(file, flagValue))
            return false;
        flag = flagValue == 1.0f;
    }
    // The puckering reads into a copy, so that a record that ends inside it
    // leaves this style as it was.
    std::unique_ptr<PuckeringProperty> read;
    if (puckering) {
        read = std::make_unique<PuckeringProperty>(*puckering);
        read->SetType(PuckeringProperty::kSeamAllowanceType);
        read->SetName(puckering->GetName());
        if (!read->LoadFromBinary(file, folder, version))
            return false;
        read->SetRenderType(renderType);
    }
    qsDisplayName = displayName;
    iPuckeringRenderType = renderType;
    qsTextSetting = text;
    iSettingB = settingB;
    iSeamType = seamType;
    iSettingC = settingC;
    iSettingD = settingD;
    iSettingE = settingE;
    AssignFinite(settingA, fSettingA);
    AssignFinite(settingF, fSettingB);
    bFlagSetting = flag;
    if (read) {
        *puckering = *read;
        puckering->SetName(read->GetName());
        puckering->SetRenderType(renderType);
        CheckPuckering();
    }
    return true;
}

bool SeamAllowanceProperty::SaveToBinary(FILE* file) const
{
    // The float block has been part of the record since
    // kGarmentTopStitchValuesVersion; the reader takes 1.0 for a set flag.
    return WriteLengthPrefixedString(file, qsDisplayName) && WriteStreamInt32(file, iPuckeringRenderType) &&
           WriteLengthPrefixedString(file, qsTextSetting) && WriteStreamInt32(file, iSettingB) &&
           WriteStreamInt32(file, iSeamType) && WriteStreamInt32(file, iSettingC) &&
           WriteStreamInt32(file, iSettingD) && WriteStreamInt32(file, iSettingE) &&
           WriteStreamFloat(file, fSettingA) && WriteStreamFloat(file, fSettingB) &&
           WriteStreamFloat(file, bFlagSetting ? 1.0f : 0.0f) && (!puckering || puckering->SaveToBinary(file));
}

} // namespace Quilvane
