/*
 * Builds the default style file in memory as XML, walking the style field table and writing one
 * empty element per usable row, with each attribute of the row's code paired with the default at
 * the same position.
 */
#include "tools/StyleFileWriter.h"

#include <cmath>

#include <QBuffer>
#include <QLocale>
#include <QString>
#include <QXmlStreamWriter>

#include "Source/Ingredient/Material/ColorAndStyle.h"

namespace Quilvane {

namespace {

// Names an XML element can carry: a table name with a blank cannot appear in
// any file, so it has no line.
bool IsElementName(const char* name)
{
    return *name != '\0' && !QString::fromLatin1(name).contains(QLatin1Char(' '));
}

QString FormatValue(double value, bool integer)
{
    // Halves round upwards, so 2.5 gives 3 and -2.5 gives -2. Values that are not integers take
    // the fewest digits that read back as the same double.
    if (integer)
        return QString::number(static_cast<long long>(std::floor(value + 0.5)));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QByteArray MakeDefaultStyleFile()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeComment(QStringLiteral(" Display settings: the built-in defaults, written by generate_style_file. "));
    writer.writeStartElement(QStringLiteral("ColorAndStyle"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        if (row.phase == 0 || !IsElementName(row.element))
            continue;
        writer.writeEmptyElement(QString::fromLatin1(row.element));
        // Attributes attach to the element just started, so nothing else may be written in
        // between. The row's defaults must hold a value for each attribute, in the same order.
        size_t i = 0;
        for (const StyleAttribute& attribute : GetStyleAttributes(row.code))
            writer.writeAttribute(QString::fromLatin1(attribute.name),
                                  FormatValue(row.defaults[i++], attribute.integer));
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

} // namespace Quilvane
