#pragma once

// The started program's 2D and 3D views as pictures, drawn afresh first,
// and where two pictures differ.
#include <vector>

#include <QImage>
#include <QPoint>

#include "Quilvanix.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/widgets/WidgetEvents.h"

namespace QuilvanixTest {

// The 2D view's picture; what the drawing posts settles for the turns
// first.
inline QImage Grab2D(Quilvane::Quilvanix& window, int turns = 5)
{
    window.Repaint2DWidget();
    Settle(turns);
    return window.Get2DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The 3D view's picture, as Grab2D takes the 2D view's.
inline QImage Grab3D(Quilvane::Quilvanix& window, int turns = 5)
{
    window.Repaint3DWidget();
    Settle(turns);
    return window.Get3DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of one size differ; none for pictures of
// two sizes.
inline std::vector<QPoint> Differing(const QImage& a, const QImage& b)
{
    std::vector<QPoint> out;
    if (a.size() != b.size())
        return out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out.emplace_back(x, y);
    return out;
}

} // namespace QuilvanixTest
