#pragma once

#include <QString>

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

} // namespace Quilvane
