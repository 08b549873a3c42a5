#pragma once

#include "Source/PatternEditor/SeamLine.h"

namespace Quilvane {

// Two seam lines sewn 1:1: vertex j of one side is sewn to vertex j of the
// other.
class SeamLinePair {
public:
    SeamLinePair() = default;
    SeamLinePair(const SeamLine& side1, const SeamLine& side2) : side1(side1), side2(side2) {}
    virtual ~SeamLinePair() = default;

    SeamLine& GetSide1() { return side1; }
    SeamLine& GetSide2() { return side2; }
    const SeamLine& GetSide1() const { return side1; }
    const SeamLine& GetSide2() const { return side2; }

    bool IsEnabled() const { return ucEnabled != 0; }
    void SetEnabled(bool value) { ucEnabled = value ? 1 : 0; }
    // Scale of the bending stiffness across the seam, copied from the group.
    float GetBKScale() const { return fBKScale; }
    void SetBKScale(float value) { fBKScale = value; }
    bool IsSkipped() const { return bSkip; }
    void SetSkipped(bool value) { bSkip = value; }

    // Enabled, both sides valid and not skipped: the pair joins the welding.
    bool TakesPart() const { return ucEnabled != 0 && side1.IsValid() && side2.IsValid() && !bSkip; }

private:
    SeamLine side1;
    SeamLine side2;
    float fBKScale = 1.0f;
    unsigned char ucEnabled = 1;
    bool bSkip = false;
};

} // namespace Quilvane
