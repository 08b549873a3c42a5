// Writes the style file that the program ships, data/Preferences/style.xml,
// from the display settings' field table, so that the file holds exactly the
// built-in defaults:
//
//     generate_style_file <path>           writes the file
//     generate_style_file --check <path>   exit status 1 when the file differs
//
// Attributes read by integer reading are written rounded to whole numbers,
// which keeps every loaded value within 0.5/255 of its default.
#include <cmath>
#include <cstdio>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include "Source/Ingredient/ColorAndStyle.h"

namespace {

using namespace Quilvane;

// Names an XML element can carry: a table name with a blank cannot appear in
// any file, so it has no line.
bool IsElementName(const char* name)
{
    return *name != '\0' && !QString::fromLatin1(name).contains(QLatin1Char(' '));
}

QString FormatValue(double value, bool integer)
{
    if (integer)
        return QString::number(static_cast<long long>(std::floor(value + 0.5)));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray MakeStyleFile()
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
        size_t i = 0;
        for (const StyleAttribute& attribute : GetStyleAttributes(row.code))
            writer.writeAttribute(QString::fromLatin1(attribute.name), FormatValue(row.defaults[i++], attribute.integer));
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() == 3 && arguments[1] == QLatin1String("--check");
    if (arguments.size() != 2 && !check) {
        std::fprintf(stderr, "usage: generate_style_file [--check] <path>\n");
        return 2;
    }
    const QString path = arguments.last();
    const QByteArray bytes = MakeStyleFile();
    if (check) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
            std::fprintf(stderr, "%s is not what generate_style_file writes; run it and commit the file\n",
                         qUtf8Printable(path));
            return 1;
        }
        return 0;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(path));
        return 1;
    }
    return 0;
}
