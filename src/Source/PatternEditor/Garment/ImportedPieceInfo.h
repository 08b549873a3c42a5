#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace Quilvane {

// What a pattern file says about one piece beyond its outline: the pattern
// reader fills one per new pattern and hands it to the pattern.
struct ImportedPieceInfo {
    // A text placed on the piece at (x, y), world coordinates.
    struct Text {
        QString text;
        float x = 0.0f;
        float y = 0.0f;
    };

    QString qsName;
    QString qsCategory;
    uint32_t uiQuantity = 1;
    // Placed at the world origin.
    QString qsMainText;
    std::vector<Text> listText;
    float fGrainAngle = 0.0f;
    QString qsGradeRuleName;
};

} // namespace Quilvane
