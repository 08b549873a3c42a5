#pragma once

#include <QString>

namespace Quilvane {

// Where an imported element came from. A plain value record, copied freely.
// Equality compares the two indices and the first flag only: the source name
// and the second flag do not tell two origins apart.
class ElementOrigin {
public:
    ElementOrigin() = default;
    ElementOrigin(const QString& sourceName, int shapeIndex, int lineIndex, bool firstFlag, bool secondFlag);

    bool operator==(const ElementOrigin& other) const;
    bool operator!=(const ElementOrigin& other) const { return !(*this == other); }

    QString qsSourceName;
    int iShapeIndex = 0;
    int iLineIndex = 0;
    bool bFirstFlag = false;
    bool bSecondFlag = true;
};

} // namespace Quilvane
