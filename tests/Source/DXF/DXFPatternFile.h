/*
 * Builds a DXF document in memory as text, one group code and one value per pair. The building
 * methods all go through Pair, which appends to a single body and returns the object, so calls
 * chain and their order is the order of the output. The caller has to open and close sections and
 * blocks in the right order, since nothing tracks the nesting. Bytes adds the end marker to what
 * was built, and WriteTo saves that result to disk.
 */
#pragma once

// Small DXF pattern files in the layer conventions, written pair by pair for
// the loader's tests.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class DXFPatternFile {
public:
    DXFPatternFile& Pair(int code, const QByteArray& value)
    {
        body += QByteArray::number(code) + "\n" + value + "\n";
        return *this;
    }
    // Six fixed decimals: 0.5 is written as 0.500000. Flags such as code 70 are passed as strings
    // because a bare 1 would convert to double here and come out as 1.000000.
    DXFPatternFile& Pair(int code, double value) { return Pair(code, QByteArray::number(value, 'f', 6)); }

    DXFPatternFile& BeginBlocks() { return Pair(0, "SECTION").Pair(2, "BLOCKS"); }
    DXFPatternFile& BeginEntities() { return Pair(0, "SECTION").Pair(2, "ENTITIES"); }
    DXFPatternFile& EndSection() { return Pair(0, "ENDSEC"); }
    DXFPatternFile& BeginBlock(const QByteArray& name)
    {
        return Pair(0, "BLOCK").Pair(8, "1").Pair(2, name).Pair(70, "0").Pair(10, 0.0).Pair(20, 0.0).Pair(30, 0.0);
    }
    DXFPatternFile& EndBlock() { return Pair(0, "ENDBLK").Pair(8, "1"); }
    DXFPatternFile& Text(const QByteArray& text, double x = 0.0, double y = 0.0)
    {
        return Pair(0, "TEXT").Pair(8, "1").Pair(10, x).Pair(20, y).Pair(40, 1.0).Pair(1, text);
    }
    DXFPatternFile& Polyline(int layer, const std::vector<vec2>& points, bool closed = true)
    {
        const QByteArray name = QByteArray::number(layer);
        // Closure is carried by flag 70 alone; the first point is not repeated at the end.
        Pair(0, "POLYLINE").Pair(8, name).Pair(66, "1").Pair(70, closed ? "1" : "0");
        for (const vec2& p : points)
            Pair(0, "VERTEX").Pair(8, name).Pair(10, p.x).Pair(20, p.y);
        return Pair(0, "SEQEND");
    }
    DXFPatternFile& Point(int layer, double x, double y, double z = 0.0, double thickness = 0.0, double angle = 0.0)
    {
        Pair(0, "POINT").Pair(8, QByteArray::number(layer));
        // Thickness 0 writes no pair at all, so the default point has no code 39.
        if (thickness != 0.0)
            Pair(39, thickness);
        return Pair(10, x).Pair(20, y).Pair(30, z).Pair(50, angle);
    }
    DXFPatternFile& Line(int layer, double x1, double y1, double x2, double y2)
    {
        return Pair(0, "LINE").Pair(8, QByteArray::number(layer)).Pair(10, x1).Pair(20, y1).Pair(11, x2).Pair(21, y2);
    }
    DXFPatternFile& Insert(const QByteArray& block, double x, double y)
    {
        return Pair(0, "INSERT").Pair(8, "1").Pair(2, block).Pair(10, x).Pair(20, y);
    }
    // A square piece block: the outline on layer 1 and its texts.
    DXFPatternFile& PieceBlock(const QByteArray& blockName, const QByteArray& piece, const QByteArray& size, float side,
                               const std::vector<QByteArray>& extraTexts = {})
    {
        BeginBlock(blockName);
        Polyline(1, {{0, 0}, {side, 0}, {side, side}, {0, side}});
        // An empty piece name or size leaves its text out, which gives a block without that entry.
        if (!piece.isEmpty())
            Text("PIECE NAME: " + piece);
        if (!size.isEmpty())
            Text("SIZE: " + size);
        for (const QByteArray& text : extraTexts)
            Text(text);
        return EndBlock();
    }

    // The end marker goes on the returned value only, so pairs can still be added after a call.
    QByteArray Bytes() const { return body + "0\nEOF\n"; }
    bool WriteTo(const QString& path) const
    {
        QFile file(path);
        // A failed open skips the write, and a failed write returns -1; both end as false.
        return file.open(QIODevice::WriteOnly) && file.write(Bytes()) > 0;
    }

private:
    QByteArray body;
};

} // namespace Quilvane
