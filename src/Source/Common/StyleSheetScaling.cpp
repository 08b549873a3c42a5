#include "Source/Common/StyleSheetScaling.h"

#include <cstdlib>
#include <optional>

#include <QLatin1StringView>
#include <QStringList>

#include "Source/Common/SaturatingCast.h"

// The scan works on the text's UTF-16 characters. Every character it looks at
// (digits, blanks, ":", ";" and the separators) is ASCII, and no other
// character, in UTF-16 or in the stored 8-bit form, contains one, so the
// result is the same as a scan of the 8-bit bytes, without their length
// limits and without a round trip through the 8-bit encoding.

namespace Quilvane {

namespace {

bool IsBlank(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u' ';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Found as a part of the property name, so "font" also covers font-weight
// and "width" border-width; the plain margin and the paddings stay as they are.
bool IsScaledProperty(const QString& name)
{
    static const QLatin1StringView scaledNames[] = {
        QLatin1StringView("font"),         QLatin1StringView("width"),        QLatin1StringView("height"),
        QLatin1StringView("font-size"),    QLatin1StringView("min-width"),    QLatin1StringView("min-height"),
        QLatin1StringView("margin-left"),  QLatin1StringView("margin-right"), QLatin1StringView("margin-top"),
        QLatin1StringView("margin-bottom")};
    for (QLatin1StringView scaled : scaledNames)
        if (name.contains(scaled))
            return true;
    return false;
}

// The new value of one run of digits, or nothing when it stays as written.
std::optional<int> ScaleNumber(float factor, const QString& name, QStringView digits, QStringView selector)
{
    const QByteArray latin = digits.toLatin1();
    // An overlong run gives infinity, which the cast clamps.
    const float value = std::strtof(latin.constData(), nullptr);
    if (IsScaledProperty(name))
        return SaturatingCast<int>(value * factor);
    if ((selector == u"QMenu" || selector == u"QMenuBar") && name == u"padding-left") {
        // The menus' left padding leaves room for the check marks drawn at
        // that scale, whatever the sheet says.
        if (factor == 1.3f)
            return 23;
        if (factor == 2.0f)
            return 30;
        return 20;
    }
    return std::nullopt;
}

void WriteNumber(float factor, const QString& name, QStringView digits, QStringView selector, QString& out)
{
    if (const std::optional<int> scaled = ScaleNumber(factor, name, digits, selector))
        out += QString::number(*scaled);
    else
        out += digits;
}

// Rewrites the value that starts at start into out, up to and with the ";"
// that ends it; answers the position of that ";", or the body's length.
qsizetype ScalePropertyValue(float factor, QStringView body, qsizetype start, const QString& name, QStringView selector,
                             QString& out)
{
    qsizetype numberStart = -1;
    for (qsizetype i = start; i < body.size(); ++i) {
        const QChar c = body[i];
        if (IsDigit(c)) {
            if (numberStart < 0)
                numberStart = i;
            continue;
        }
        if (numberStart >= 0) {
            const QStringView digits = body.mid(numberStart, i - numberStart);
            // A number followed by a blank carries no unit: kept.
            if (IsBlank(c))
                out += digits;
            else
                WriteNumber(factor, name, digits, selector, out);
            numberStart = -1;
        }
        out += c;
        if (c == u';')
            return i;
    }
    if (numberStart >= 0)
        WriteNumber(factor, name, body.mid(numberStart), selector, out);
    return body.size();
}

QString ScalePropertyList(float factor, QStringView body, QStringView selector)
{
    QString out;
    out.reserve(body.size() + 16);
    // The property name without its blanks.
    QString name;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        out += c;
        if (IsBlank(c))
            continue;
        if (c == u':') {
            i = ScalePropertyValue(factor, body, i + 1, name, selector, out);
            name.clear();
            continue;
        }
        name += c;
    }
    return out;
}

QString JoinBlock(QStringView selector, const QString& open, const QString& body, const QString& close)
{
    QString block;
    block.reserve(selector.size() + open.size() + body.size() + close.size());
    block += selector;
    block += open;
    block += body;
    block += close;
    return block;
}

} // namespace

QString ScaleBlocks(float factor, const QString& text, const QString& open, const QString& close)
{
    if (text.isEmpty() || open.isEmpty() || close.isEmpty())
        return text;
    const QStringList pieces = text.split(close);
    if (pieces.size() == 1)
        return ScalePropertyList(factor, pieces.front(), QStringView());
    QString result;
    result.reserve(text.size() + 16);
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype openAt = piece.indexOf(open);
        const QStringView selector = openAt < 0 ? QStringView(piece) : QStringView(piece).left(openAt);
        QStringView body;
        if (openAt >= 0) {
            const qsizetype bodyStart = openAt + open.size();
            const qsizetype secondOpen = piece.indexOf(open, bodyStart);
            body = QStringView(piece).mid(bodyStart, secondOpen < 0 ? -1 : secondOpen - bodyStart);
        }
        result += JoinBlock(selector, open, ScalePropertyList(factor, body, selector), close);
    }
    return result;
}

QString ScaleStyleSheet(float factor, const QString& text)
{
    return ScaleBlocks(factor, text, QStringLiteral("{"), QStringLiteral("}"));
}

QString ScaleHtml(float factor, const QString& text)
{
    return ScaleBlocks(factor, text, QStringLiteral("<"), QStringLiteral(">"));
}

} // namespace Quilvane
