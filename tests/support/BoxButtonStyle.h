#pragma once

#include <memory>

namespace Quilvane {
class ButtonHeadStyle;
class ButtonHoleStyle;
} // namespace Quilvane

namespace QuilvanixTest {

// A head style whose model is a box of width × thickness × width
// millimetres standing on y = 0 and centred on the y axis (twelve
// triangles), with its three anchors set: 0 the centre of the bottom face,
// 1 the centre of the top face, 2 the middle of the +x side. Its planar
// size is planarSize (so the model is scaled by planarSize / width), its
// thickness the model's.
std::unique_ptr<Quilvane::ButtonHeadStyle> MakeBoxButtonStyle(float width = 10.0f, float thickness = 2.0f,
                                                              float planarSize = 10.0f);

// A 40 mm box button 3 mm thick and a 44 × 6 mm buttonhole style: large
// enough to be hit and to cover pixels of the whole figure in the started
// program's 3D view.
struct LargeButtonStyles {
    LargeButtonStyles();
    ~LargeButtonStyles();
    LargeButtonStyles(const LargeButtonStyles&) = delete;
    LargeButtonStyles& operator=(const LargeButtonStyles&) = delete;

    std::unique_ptr<Quilvane::ButtonHeadStyle> head;
    std::unique_ptr<Quilvane::ButtonHoleStyle> hole;
};

} // namespace QuilvanixTest
