#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace Quilvane {

// A parsed BVH motion as the avatar's loader hands it to the animations.
// Channel type codes: 0, 1, 2 X, Y, Z rotation (degrees); 3, 4, 5 X, Y, Z
// position; 6 to 21 the sixteen elements of a matrix, row by row (the fourth
// element of rows 0 to 2 being the translation).
struct BvhChannel {
    int type = 0;
    // The column of the channel's value in a frame.
    uint32_t column = 0;
};

struct BvhJoint {
    QString name;
    double offset[3] = {0.0, 0.0, 0.0};
    std::vector<BvhChannel> channels;
};

struct BvhMotion {
    std::vector<BvhJoint> joints;
    uint64_t frameCount = 0;
    // Seconds per frame.
    double frameTime = 0.0;
    // Values of a frame.
    uint32_t valuesPerFrame = 0;
    // frameCount × valuesPerFrame values, frame after frame.
    std::vector<double> values;

    // The value of the column in the frame; 0 outside the table.
    double Value(uint64_t frame, uint32_t column) const;
};

} // namespace Quilvane
