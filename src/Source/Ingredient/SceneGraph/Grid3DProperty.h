#pragma once

#include <cstdint>

namespace Quilvane {

// The 3D floor grid's look: the grey level and opacity of its cell lines and
// of its two centre lines (bytes, 255 full), and whether it is shown. The 3D
// view owns one; the grid brightness dialog edits the colours.
class Grid3DProperty {
public:
    uint8_t GetGridGrey() const { return gridGrey; }
    uint8_t GetGridAlpha() const { return gridAlpha; }
    uint8_t GetAxisGrey() const { return axisGrey; }
    uint8_t GetAxisAlpha() const { return axisAlpha; }
    void SetGridGrey(uint8_t value) { gridGrey = value; }
    void SetGridAlpha(uint8_t value) { gridAlpha = value; }
    void SetAxisGrey(uint8_t value) { axisGrey = value; }
    void SetAxisAlpha(uint8_t value) { axisAlpha = value; }
    bool IsVisible() const { return visible; }
    void SetVisible(bool show) { visible = show; }

private:
    uint8_t gridGrey = 160;
    uint8_t gridAlpha = 255;
    uint8_t axisGrey = 90;
    uint8_t axisAlpha = 255;
    bool visible = true;
};

} // namespace Quilvane
