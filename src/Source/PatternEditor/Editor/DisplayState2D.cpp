/*
 * Gives each of the four point and line states a drawable start, size 1 and black, so a caller
 * need only set the states it wants to differ.
 */
#include "Source/PatternEditor/Editor/DisplayState2D.h"

namespace Quilvane {

DisplayStatePointLine::DisplayStatePointLine()
{
    for (int i = 0; i < StateCount; ++i) {
        fSize[i] = 1.0f;
        v3Color[i] = vec3(0.0f, 0.0f, 0.0f);
    }
}

DisplayStatePointLine::~DisplayStatePointLine() = default;

DisplayState2D::DisplayState2D() = default;

DisplayState2D::DisplayState2D(const DisplayState2D& other)
    : iFlags(other.iFlags)
    , points(other.points)
    , lines(other.lines)
{
}

DisplayState2D::~DisplayState2D() = default;

} // namespace Quilvane
