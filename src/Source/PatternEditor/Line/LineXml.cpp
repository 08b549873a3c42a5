// The line's element in the XML dump of a shape.

#include <QString>
#include <QXmlStreamWriter>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

void Line::WriteXml(QXmlStreamWriter& writer, unsigned int& counter) const
{
    auto writeIndex = [&writer](unsigned int index) {
        writer.writeEmptyElement(QStringLiteral("PointIndex"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(index));
    };
    writer.writeStartElement(QStringLiteral("Line"));
    writer.writeAttribute(QStringLiteral("GID"), QString::number(static_cast<uint32_t>(lineOrigin.iLineIndex)));
    writer.writeAttribute(QStringLiteral("Type"), QString::number(iLineType));
    // A line not yet given its ends writes no index for them.
    if (startPoint)
        writeIndex(startPoint->GetListIndex());
    for (size_t i = 0; i < listPoint.size(); ++i)
        writeIndex(counter++);
    if (endPoint)
        writeIndex(endPoint->GetListIndex());
    writer.writeEndElement();
}

} // namespace Quilvane
