#include "Source/PatternEditor/TopStitchStyleProperty.h"

#include "Source/Common/ErrorReport.h"

namespace Quilvane {

TopStitchStyleProperty::TopStitchStyleProperty() : TopStitchStyleProperty(QString())
{
}

TopStitchStyleProperty::TopStitchStyleProperty(const QString& name)
{
    SetDefaults();
    InitWithName(name);
}

TopStitchStyleProperty::TopStitchStyleProperty(const TopStitchStyleProperty& other) : TopStitchStyleProperty()
{
    *this = other;
}

TopStitchStyleProperty::~TopStitchStyleProperty() = default;

TopStitchStyleProperty& TopStitchStyleProperty::operator=(const TopStitchStyleProperty& other)
{
    if (&other == this)
        return *this;
    qsName = other.qsName;
    bStitchObject = other.bStitchObject;
    bSameSpecification = other.bSameSpecification;
    bSameMaterial = other.bSameMaterial;
    return *this;
}

bool TopStitchStyleProperty::operator==(const TopStitchStyleProperty& other) const
{
    return qsName == other.qsName;
}

bool TopStitchStyleProperty::LoadPreset(const QString& path)
{
    // The preset package reader is not built yet: every file is refused the
    // way an unreadable package is, and the style keeps its values.
    const QString message = QStringLiteral("Failed to read the Sewing Style preset. Unzip error.")
        + QStringLiteral(" - %1, log=%2").arg(path, QString());
    WriteErrorLog(message, QStringLiteral("W14009"), "Source/PatternEditor/TopStitchStyleProperty", __LINE__);
    return false;
}

void TopStitchStyleProperty::SetDefaults()
{
    qsName = QStringLiteral("TopStitchStyleProperty");
    SetType(kStyleType);
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

void TopStitchStyleProperty::InitWithName(const QString& name)
{
    qsName = name.isEmpty() ? QStringLiteral("Topstitch") : name;
    SetDefaultItemName(QStringLiteral("Default Topstitch"));
    SetNameStem(QStringLiteral("Topstitch"));
    SetThirdText(QString());
    SetType(kStyleType);
    SetUsed(false);
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

} // namespace Quilvane
