#pragma once

#include <QString>

class QEvent;
class QLineEdit;

namespace Quilvane {

// The emulator's measurement fields accept "," as well as "." as the decimal
// separator (the validator allows both), while the raw data holds plain
// numbers: every read and every shown value of a field goes through these.

// The typed number; 0, the value that counts as not entered, for an empty
// text, a text that is no number and a number that is not finite.
double ReadMeasurementText(const QString& text);

// The value in fixed-point notation with the given decimals and "." as the
// separator, whatever the locale; the empty text for a value that is not
// finite.
QString FormatMeasurementText(double value, int decimals);

// Selects the field's whole text and gives it the focus, ready to be typed
// over.
void SelectMeasurementEdit(QLineEdit* edit);

// True for a field holding a value; otherwise shows the message, selects the
// field and returns false.
bool RequireMeasurement(QLineEdit* edit, const QString& message);

// The common handling of a measurement field's events: a click selects the
// whole value instead of placing the cursor, and leaving the field shows its
// value with the given decimals. True where the event was handled.
bool FilterMeasurementEditEvent(QLineEdit* edit, QEvent* event, int decimals);

} // namespace Quilvane
