#include "Source/Ingredient/Material/ColorAndStyle.h"

#include <array>
#include <cmath>
#include <limits>

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Integer reading: blanks around an optional sign and decimal digits whose
// value fits 32 bits; anything else (a decimal point, letters, "") is 0.
double ReadInteger(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return 0.0;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (!IsDigit(t[j]))
            return 0.0;
    }
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    return ok ? value : 0.0;
}

// Number reading: blanks around a decimal float (optional sign, digits with
// an optional ".", optional exponent) within the float range; anything else,
// NaN and infinity among it, is 0.
double ReadNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const auto sign = [&] {
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
    };
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < t.size() && IsDigit(t[i]))
            ++i;
        return i - start;
    };
    sign();
    qsizetype mantissa = digits();
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0.0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        sign();
        if (digits() == 0)
            return 0.0;
    }
    if (i != t.size())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0;
    return static_cast<float>(value);
}

// The values an element's attributes give under the row's code, on the
// file's scale, in the order StoreStyleValue takes them; a missing attribute
// reads as 0.
void ReadValues(const StyleFieldRow& row, const QXmlStreamAttributes& attributes, std::array<double, 4>& values)
{
    values[0] = values[1] = values[2] = values[3] = 0.0;
    size_t i = 0;
    for (const StyleAttribute& attribute : GetStyleAttributes(row.code)) {
        const QStringView text = attributes.value(QLatin1String(attribute.name));
        values[i++] = attribute.integer ? ReadInteger(text) : ReadNumber(text);
    }
}

// The row of each element name, by index into the rows.
const QHash<QString, size_t>& RowsByElement()
{
    static const QHash<QString, size_t> byName = [] {
        QHash<QString, size_t> names;
        const std::vector<StyleFieldRow>& rows = GetStyleFieldRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].phase != 0)
                names.insert(QString::fromLatin1(rows[i].element), i);
        }
        return names;
    }();
    return byName;
}

void WarnNotLoaded(const QString& path, const QString& reason)
{
    qCWarning(lcModel).noquote() << QStringLiteral("Style file not loaded: %1: %2").arg(path, reason);
}

} // namespace

bool ColorAndStyle::Load(const QString& path)
{
    if (path.isEmpty()) {
        qCWarning(lcModel, "Style file not loaded: no path given");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        WarnNotLoaded(path, file.errorString());
        return false;
    }
    return Read(file, path);
}

bool ColorAndStyle::Read(QIODevice& device, const QString& path)
{
    // What the root's children set, one value set per field, kept apart until
    // the whole document has proved well formed: a broken file changes nothing.
    const std::vector<StyleFieldRow>& rows = GetStyleFieldRows();
    const QHash<QString, size_t>& byName = RowsByElement();
    std::vector<std::array<double, 4>> values(rows.size());
    std::vector<bool> found(rows.size(), false);

    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(true);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // Only the root's own children are settings.
        if (depth != 2)
            continue;
        const auto name = byName.constFind(reader.qualifiedName().toString());
        if (name == byName.constEnd())
            continue;
        const size_t index = name.value();
        // Phase 1 takes every occurrence (the last wins); phase 2 the first.
        if (rows[index].phase == 2 && found[index])
            continue;
        found[index] = true;
        ReadValues(rows[index], reader.attributes(), values[index]);
    }
    if (reader.hasError()) {
        WarnNotLoaded(path, QStringLiteral("line %1, column %2: %3")
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber())
                                .arg(reader.errorString()));
        return false;
    }
    // Every field is set by one row only, so the order of the stores does not matter.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (found[i])
            StoreStyleValue(rows[i], values[i], *this);
    }
    return true;
}

} // namespace Quilvane
