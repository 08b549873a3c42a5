/*
 * Converts between text and numbers, colours, durations and digests, and orders names, with no
 * state kept between calls. Malformed input gives a defined fallback such as zero, an empty text
 * or false instead of an error. Both duration functions go through one conversion to whole
 * centiseconds, so the splitting into hours, minutes and seconds is integer arithmetic.
 */
#include "Source/Common/TextUtility.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Quilvane {

namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Compares two runs of decimal digits by value, whatever their length.
int CompareDigitRuns(QStringView a, QStringView b)
{
    while (!a.isEmpty() && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (!b.isEmpty() && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    // Without leading zeros the longer run is the larger number: "007" against "10" becomes "7"
    // against "10". At equal length, comparing characters gives the numeric order, and no run can
    // overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Whole centiseconds of a duration; negative and non-finite durations count
// as 0 and very long ones are capped, so the integer arithmetic never
// overflows.
int64_t ToCentiseconds(double seconds)
{
    // Written as a negation so that NaN, for which every comparison is false, also ends here.
    if (!(seconds > 0.0))
        return 0;
    constexpr double kMaxSeconds = 1.0e12;
    // Rounding comes before any splitting, so it carries over: 59.996 becomes 6000, which
    // FormatDuration shows as "0 : 1 : 0.00".
    return static_cast<int64_t>(std::llround(std::fmin(seconds, kMaxSeconds) * 100.0));
}

} // namespace

QString FirstLine(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? text : text.left(lineFeed);
}

bool ListContainsText(const QString& text, const QStringList& list)
{
    return list.contains(text, Qt::CaseSensitive);
}

QColor ColorFromHexString(const QString& text)
{
    int digits[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    // Digits after the sixth are ignored. Three-digit colours are not expanded: "#f80" fills red
    // with f8 and gives (248, 0, 0).
    for (const QChar c : text) {
        const int value = HexDigitValue(c);
        if (value < 0)
            continue;
        digits[count++] = value;
        if (count == 6)
            break;
    }
    return QColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5], 255);
}

bool CompareNumberedNames(const QString& a, const QString& b)
{
    auto split = [](const QString& name, QStringView& prefix, QStringView& number) {
        // Walks back over the trailing digits; a name made only of digits has an empty prefix.
        qsizetype start = name.size();
        while (start > 0 && IsAsciiDigit(name[start - 1]))
            --start;
        prefix = QStringView(name).left(start);
        number = QStringView(name).mid(start);
    };
    QStringView prefixA, numberA, prefixB, numberB;
    split(a, prefixA, numberA);
    split(b, prefixB, numberB);
    const int byPrefix = QString::localeAwareCompare(prefixA, prefixB);
    if (byPrefix != 0)
        return byPrefix < 0;
    // Names whose numbers differ only in leading zeros, such as "A1" and "A01", are equivalent, so
    // neither sorts before the other.
    return CompareDigitRuns(numberA, numberB) < 0;
}

QString FormatDuration(double seconds)
{
    const int64_t centiseconds = ToCentiseconds(seconds);
    const int64_t wholeSeconds = centiseconds / 100;
    return QStringLiteral("%1 : %2 : %3.%4")
        .arg(wholeSeconds / 3600)
        .arg((wholeSeconds / 60) % 60)
        .arg(wholeSeconds % 60)
        .arg(centiseconds % 100, 2, 10, QLatin1Char('0'));
}

QStringList SplitDuration(double seconds)
{
    // Floored before the conversion, so 59.999 stays at 59 seconds instead of rounding up to 60.
    // Infinity counts as 0 here, while FormatDuration caps it.
    const int64_t wholeSeconds = ToCentiseconds(std::floor(std::isfinite(seconds) ? seconds : 0.0)) / 100;
    return {QString::number(wholeSeconds / 3600), QString::number((wholeSeconds / 60) % 60),
            QString::number(wholeSeconds % 60)};
}

void TrimLineEnd(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    const void* terminator = std::memchr(buffer, '\0', size);
    if (terminator == nullptr)
        return;
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(terminator) - buffer);
    if (length == 0)
        return;
    // Only one character goes: "abc\r\n" keeps its "\r".
    if (buffer[length - 1] == '\r' || buffer[length - 1] == '\n')
        buffer[length - 1] = '\0';
}

float RoundFloat(float x, int decimals)
{
    return QString::number(x, 'f', decimals < 0 ? 0 : decimals).toFloat();
}

QString GetMD5HexString(const QString& text)
{
    // Characters outside Latin-1 are lost in the conversion, so different texts can share a
    // digest.
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

bool ParseHttpStatusLine(const QString& response, QString& code, QString& reason)
{
    code.clear();
    reason.clear();
    static const QRegularExpression statusLine(QStringLiteral("^HTTP/\\d\\.\\d \\d{3}.+$"));
    // Trimming removes the CR before the line feed and also trailing blanks, so a line that ends
    // after its code fails the pattern.
    const QString line = response.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QRegularExpressionMatch match = statusLine.match(line);
    if (!match.hasMatch())
        return false;
    const QStringList parts = match.captured(0).split(QLatin1Char(' '));
    // "HTTP/1.1 4045" fits the pattern but has no third part.
    if (parts.size() <= 2)
        return false;
    code = parts[1];
    reason = parts.mid(2).join(QLatin1Char(' ')).trimmed();
    bool isNumber = false;
    const int value = code.toInt(&isNumber, 10);
    // code and reason are already filled here, so a 200 response gives false with both set.
    return isNumber && value >= 400 && value <= 599;
}

} // namespace Quilvane
