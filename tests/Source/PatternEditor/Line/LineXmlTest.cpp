// The "Line" elements of a shape's XML dump: the ends by their outline
// indices, the control points numbered on from a counter across the lines.

#include <QString>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/PatternEditor/Line/LineList.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The callable gets the writer, so one helper serves a single line as well as a whole list. No
// document start is written, which leaves just the elements in the text.
template <typename Write>
QString WriteXml(Write write)
{
    QString text;
    QXmlStreamWriter writer(&text);
    write(writer);
    return text;
}

} // namespace

TEST(LineXml, ControlPointsTakeTheRunningCounter)
{
    LineSet set;
    Point* a = set.AddPoint(0, 0);
    Point* b = set.AddPoint(10, 0);
    Point* c = set.AddPoint(10, 10);
    Line* curve = set.AddLine(a, b, 2, {vec2(3, 1), vec2(6, 1)});
    ElementOrigin origin;
    // The GID attribute is this line index. The lines below that get no origin write GID 0.
    origin.iLineIndex = 12;
    curve->SetOrigin(origin);

    unsigned int counter = 10;
    // The ends write their outline indices 0 and 1; the two control points between them take 10
    // and 11 and leave the counter at 12.
    EXPECT_EQ(WriteXml([&](QXmlStreamWriter& w) { curve->WriteXml(w, counter); }),
              "<Line GID=\"12\" Type=\"2\"><PointIndex Index=\"0\"/><PointIndex Index=\"10\"/>"
              "<PointIndex Index=\"11\"/><PointIndex Index=\"1\"/></Line>");
    EXPECT_EQ(counter, 12u);

    // The list numbers on across its lines; straight lines use no numbers.
    Line* straight = set.AddLine(b, c);
    Line* quadratic = set.AddLine(c, a, 1, {vec2(5, 8)});
    LineList list;
    list.push_back(curve);
    list.push_back(straight);
    list.push_back(quadratic);
    counter = 3;
    // From 3, the curve takes 3 and 4, the straight line nothing and the quadratic 5, so 6 is the
    // next free number.
    EXPECT_EQ(WriteXml([&](QXmlStreamWriter& w) { list.WriteXml(w, counter); }),
              "<Line GID=\"12\" Type=\"2\"><PointIndex Index=\"0\"/><PointIndex Index=\"3\"/>"
              "<PointIndex Index=\"4\"/><PointIndex Index=\"1\"/></Line>"
              "<Line GID=\"0\" Type=\"0\"><PointIndex Index=\"1\"/><PointIndex Index=\"2\"/></Line>"
              "<Line GID=\"0\" Type=\"1\"><PointIndex Index=\"2\"/><PointIndex Index=\"5\"/>"
              "<PointIndex Index=\"0\"/></Line>");
    EXPECT_EQ(counter, 6u);
}

TEST(LineXml, LineWithoutEndsWritesOnlyItsElement)
{
    // With no end points there are no index elements to write, and the counter must stay where it
    // was.
    Line line;
    unsigned int counter = 0;
    EXPECT_EQ(WriteXml([&](QXmlStreamWriter& w) { line.WriteXml(w, counter); }), "<Line GID=\"0\" Type=\"0\"/>");
    EXPECT_EQ(counter, 0u);
}
