#pragma once

#include <QString>

namespace Quilvane {

// What the last MDD, PC2 or Maya point-cache import used; the next import
// dialog starts from it.
struct PointCacheOptions {
    float scale = 1.0f;
    // The source component (0 x, 1 y, 2 z) that becomes x, y and z.
    int axisX = 0;
    int axisY = 1;
    int axisZ = 2;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
    // PC2: frame numbers into seconds.
    float framesPerSecond = 30.0f;
    // MDD: the file starts with a rest frame.
    bool withRestFrame = false;
    // MDD and Maya: multiplies the frame times.
    float timeScale = 1.0f;
    QString presetText = QStringLiteral("NULL");
};

} // namespace Quilvane
