#pragma once

// A line of the older documents' binary stream, field by field, with what
// each version added: the line's GID (64), an edge flag per mesh point (72),
// pins (70, their group number from 209), the mirror flag and origin (85,
// with four unused bytes up to 225), notches (214), taping (241, 242), the
// side radius and double side (253, four unused bytes up to 256), side
// geometry (258), the taping width (260) and the taping fabric (a preset of
// layout 5 in 260, a fabric record from 261, its thickness from 266).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

struct LineControlFields {
    Quilvane::vec2 position;
    std::vector<Quilvane::vec2> sizes;
};

struct LinePinFields {
    float alpha;
    uint32_t vertex;
    uint32_t group;
};

// Everything the binary form can hold; the writer keeps to what a version
// stores.
struct LineFields {
    int32_t type = 0;
    uint32_t gid = 7;
    uint32_t start = 0;
    uint32_t end = 1;
    std::vector<LineControlFields> controls;
    std::vector<std::pair<uint32_t, bool>> mesh;
    std::vector<uint32_t> springs;
    bool rubberBand = false;
    float k = 10000000.0f; // the reader's default stiffness
    float ratio = 0.8f;
    std::vector<LinePinFields> pins;
    bool mirrored = false;
    uint32_t patternGID = 0;
    std::vector<float> notches;
    bool taping = false;
    int32_t tapeIndex = -1;
    uint32_t tapeVertices = 0;
    int32_t radius = 100;
    int32_t doubleSide = 0;
    bool sideGeometry = true;
    float width = 10.0f;
    std::string physicalName = "Tape physical";
};

void WriteBinaryLine(ByteLayout& w, unsigned int version, const LineFields& f);

// A binary list of two lines, the default one and one from point 1 to 2 with
// a pin, then the stream sentinel.
ByteLayout TwoLineBinaryList(unsigned int version);

} // namespace QuilvanixTest
