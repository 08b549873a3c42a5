/*
 * Converts lengths between stored millimetres and a library's display unit, and prepares, fills
 * and reads spin boxes with them. A null library means the values pass through unchanged, and a
 * null field is skipped.
 */
#include "Dialog/ParameterFields.h"

#include <QLabel>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace ParameterFields {

double ToDisplay(const Library* library, double millimetres)
{
    return library != nullptr ? library->ToDisplayUnit(static_cast<float>(millimetres)) : millimetres;
}

double FromDisplay(const Library* library, double value)
{
    return library != nullptr ? library->FromDisplayUnit(static_cast<float>(value)) : value;
}

double UnitPrecision(const Library* library)
{
    return library != nullptr ? library->GetUnitPrecision() : 0.1;
}

void PrepareLengthField(const Library* library, QDoubleSpinBox* field, QLabel* unitLabel, double minimumMillimetres,
                        double maximumMillimetres, double stepMillimetres)
{
    if (unitLabel != nullptr)
        unitLabel->setText(library != nullptr ? library->GetUnitName() : QStringLiteral("mm"));
    if (field == nullptr)
        return;
    // Decimals come before the range because QDoubleSpinBox rounds its limits to the decimals in
    // force; set afterwards, finer digits of a limit would already be lost.
    field->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    field->setRange(ToDisplay(library, minimumMillimetres), ToDisplay(library, maximumMillimetres));
    if (stepMillimetres > 0.0)
        field->setSingleStep(ToDisplay(library, stepMillimetres));
}

void ShowLength(const Library* library, QDoubleSpinBox* field, double millimetres)
{
    // setValue clamps to the field's range, so PrepareLengthField has to run first.
    if (field != nullptr)
        field->setValue(ToDisplay(library, millimetres));
}

double ReadLength(const Library* library, const QDoubleSpinBox* field)
{
    // A missing field reads as 0.0, just like an entered zero.
    return field != nullptr ? FromDisplay(library, field->value()) : 0.0;
}

} // namespace ParameterFields

} // namespace Quilvane
