#include "KqWidget/KqDoubleValidator.h"

#include <QLocale>

namespace Quilvane {

KqDoubleValidator::KqDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
}

QValidator::State KqDoubleValidator::validate(QString& text, int&) const
{
    if (text.contains(QLatin1Char(' ')))
        return Invalid;
    if (bottom() >= 0.0 && text.startsWith(QLatin1Char('-')))
        return Invalid;

    // Typed numbers take "," as well as "." as the decimal separator,
    // whatever the user's locale.
    const QChar separator = text.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');
    const qsizetype at = text.indexOf(separator);
    if (at >= 0) {
        int digits = 0;
        for (qsizetype i = at + 1; i < text.size() && text[i].isDigit(); ++i)
            ++digits;
        if (digits > decimals())
            return Invalid;
    }

    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (ok && bottom() <= value && value <= top())
        return Acceptable;
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".") || text == QLatin1String(","))
        return Intermediate;
    return Invalid;
}

} // namespace Quilvane
