#pragma once

// A pattern drawing written by the outside writer, for the tests that import
// what another program made.
#include <QString>

#include "support/IndependentReaders.h"

namespace QuilvanixTest {

inline constexpr const char* kOutsideDrawingScript = R"(
import sys, ezdxf
path, width, kind = sys.argv[1], float(sys.argv[2]), sys.argv[3]
doc = ezdxf.new('R12' if kind == 'polyline' else 'R2000')
for name in ['1', '2', '3', '4', '7', '8']:
    doc.layers.add(name)
block = doc.blocks.new(name='BACK')
corners = [(0, 0), (width, 0), (width, 400), (0, 400)]
curve = [(width * 0.75, 430), (width * 0.25, 430)]
outline = [corners[0], corners[1], corners[2], curve[0], curve[1], corners[3], corners[0]]
if kind == 'polyline':
    block.add_polyline2d(outline, dxfattribs={'layer': '1'})
else:
    block.add_lwpolyline(outline, dxfattribs={'layer': '1'})
for p in corners:
    block.add_point(p, dxfattribs={'layer': '2'})
for p in curve:
    block.add_point(p, dxfattribs={'layer': '3'})
block.add_point((100, 0), dxfattribs={'layer': '4', 'thickness': 0.25})
block.add_line((200, 100), (200, 300), dxfattribs={'layer': '7'})
block.add_text('PIECE NAME: BACK', dxfattribs={'layer': '1', 'insert': (150, 200)})
block.add_text('SIZE: M', dxfattribs={'layer': '1', 'insert': (150, 180)})
doc.modelspace().add_blockref('BACK', (0, 0))
doc.saveas(path)
)";

// Writes a back piece width mm wide and 400 mm high whose top is a curve,
// with a notch on its lower side, a grain line and its name and size texts,
// in the cutting-room layers; kind "polyline" (R12 POLYLINE and VERTEX) or
// "lwpolyline".
inline ProcessOutput WriteOutsideDrawing(const QString& path, float width = 400.0f,
                                         const QString& kind = QStringLiteral("polyline"))
{
    return RunPython(QString::fromUtf8(kOutsideDrawingScript), {path, QString::number(width), kind});
}

} // namespace QuilvanixTest
