#pragma once

#include <memory>

namespace Quilvane {
class ButtonHeadStyle;
}

namespace QuilvanixTest {

// A head style whose model is a box of width × thickness × width
// millimetres standing on y = 0 and centred on the y axis (twelve
// triangles), with its three anchors set: 0 the centre of the bottom face,
// 1 the centre of the top face, 2 the middle of the +x side. Its planar
// size is planarSize (so the model is scaled by planarSize / width), its
// thickness the model's.
std::unique_ptr<Quilvane::ButtonHeadStyle> MakeBoxButtonStyle(float width = 10.0f, float thickness = 2.0f,
                                                              float planarSize = 10.0f);

} // namespace QuilvanixTest
