#pragma once

#include <algorithm>
#include <cmath>

namespace Quilvane {

// When the sewing-length check marks a sewing whose two sides differ: by at
// least the length (millimetres) or by at least the ratio of the longer
// side, each test only while it is on. One set for the program, kept while
// it runs; the check's tool window reads and writes it and the settings.
struct SewingLengthCheck {
    bool checkLengthDifference = true;
    bool checkRatioDifference = true;
    float lengthDifference = 5.0f;
    float ratioDifference = 0.1f;

    static SewingLengthCheck& Current()
    {
        static SewingLengthCheck check;
        return check;
    }

    // Whether a sewing with sides of the two total lengths is marked: a side
    // shorter than 0.00001 mm always is; otherwise unless every test that is
    // on passes.
    bool Marks(float first, float second) const
    {
        if (!(first >= 1e-5f) || !(second >= 1e-5f))
            return true;
        const float difference = std::fabs(first - second);
        if (checkLengthDifference && !(difference < lengthDifference))
            return true;
        if (checkRatioDifference && !(difference / std::max(first, second) < ratioDifference))
            return true;
        return false;
    }
};

} // namespace Quilvane
