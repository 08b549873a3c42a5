#pragma once

#include <QDoubleSpinBox>
#include <QObject>

class QLabel;

namespace Quilvane {

class Library;

// The length fields of the tool parameter dialogs: shown in the display unit
// and stored in millimetres. Without a library the fields are millimetres.
namespace ParameterFields {

// The unit label reads the unit name, the field takes the unit's decimals,
// and the range (and the step, when positive) given in millimetres are
// converted to the display unit.
void PrepareLengthField(const Library* library, QDoubleSpinBox* field, QLabel* unitLabel, double minimumMillimetres,
                        double maximumMillimetres, double stepMillimetres = 0.0);
double ToDisplay(const Library* library, double millimetres);
double FromDisplay(const Library* library, double value);
// The millimetre value shown in the display unit.
void ShowLength(const Library* library, QDoubleSpinBox* field, double millimetres);
// The field's value in millimetres.
double ReadLength(const Library* library, const QDoubleSpinBox* field);
// The display unit's smallest value (0.1 for millimetres without a library).
double UnitPrecision(const Library* library);

// Writes a linked field without running the receiver's slot for it: the
// field's valueChanged is disconnected from that slot around the write.
template <typename Field, typename Receiver, typename Slot>
void SetLinkedValue(Field* field, double value, Receiver* receiver, Slot slot)
{
    QObject::disconnect(field, &Field::valueChanged, receiver, slot);
    field->setValue(value);
    QObject::connect(field, &Field::valueChanged, receiver, slot);
}

} // namespace ParameterFields

} // namespace Quilvane
