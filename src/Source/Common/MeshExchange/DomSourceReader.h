#pragma once

// Typed reading of one COLLADA source: the values of the array the source
// holds, grouped by the stride of its accessor into floats, vectors or 4×4
// matrices, or taken one by one as strings, integers or booleans. Only as
// many elements are read as the array holds, whatever the accessor's count
// claims; iCount is the number read.

#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace ColladaDOM141 {
class domSource;
}

namespace Quilvane {

class DomSourceReader {
public:
    // What was read.
    enum Kind : int32_t {
        Nothing = 0,
        Strings = 1,
        Booleans = 2,
        Integers = 3,
        Floats = 4,
        Vectors2 = 5,
        Vectors3 = 6,
        Vectors4 = 7,
        Matrices = 8,
    };
    // Values of one 4×4 matrix element.
    static constexpr int kMatrixStride = 16;

    // A null source gives an empty reader.
    explicit DomSourceReader(ColladaDOM141::domSource* source);
    virtual ~DomSourceReader() = default;
    DomSourceReader(const DomSourceReader&) = default;
    // The source of that id in the document at path, read as above; an
    // empty reader when the document cannot be opened or holds no such
    // source.
    static DomSourceReader FromDocument(const QString& path, const QString& sourceId);
    DomSourceReader& operator=(const DomSourceReader&) = default;

    int32_t enKind = Nothing;
    int32_t iCount = 0;
    std::vector<QString> listName;
    std::vector<bool> arrBool;
    std::vector<int32_t> arrInt;
    std::vector<float> arrFloat;
    std::vector<vec2> arrVec2;
    std::vector<vec3> arrVec3;
    std::vector<vec4> arrVec4;
    // Column by column (the document's row-by-row values transposed).
    std::vector<mat4> arrMatrix;
};

} // namespace Quilvane
