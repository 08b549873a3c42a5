/*
 * Turns measurement fields into numbers and back, with 0 standing for "not entered" throughout.
 * The event filter chains both directions when a field loses the focus: it reads the text and
 * writes it back formatted.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QEvent>
#include <QLineEdit>

#include "PropertyGrid/KqNumberFieldT.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

double ReadMeasurementText(const QString& text)
{
    const std::optional<double> value = NumberField::ParseTypedNumber(text);
    return value.value_or(0.0);
}

QString FormatMeasurementText(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'f', std::max(decimals, 0));
}

void SelectMeasurementEdit(QLineEdit* edit)
{
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

bool RequireMeasurement(QLineEdit* edit, const QString& message)
{
    // A typed 0 is refused just like an empty field.
    if (ReadMeasurementText(edit->text()) != 0.0)
        return true;
    ShowMessageBox(message);
    SelectMeasurementEdit(edit);
    return false;
}

bool FilterMeasurementEditEvent(QLineEdit* edit, QEvent* event, int decimals)
{
    switch (event->type()) {
    // Consuming the press keeps the line edit from placing its cursor, which would drop the
    // selection just made.
    case QEvent::MouseButtonPress: SelectMeasurementEdit(edit); return true;
    case QEvent::FocusOut:
        // An empty field stays empty instead of turning into "0.000"; with 3 decimals "2.5"
        // becomes "2.500".
        if (!edit->text().isEmpty())
            edit->setText(FormatMeasurementText(ReadMeasurementText(edit->text()), decimals));
        // The field still takes its own focus-out, which ends its editing.
        static_cast<QObject*>(edit)->event(event);
        return true;
    default: return false;
    }
}

} // namespace Quilvane
