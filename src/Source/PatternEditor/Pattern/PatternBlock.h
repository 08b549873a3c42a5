#pragma once

#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// The shape of one modular pattern block: the patterns generated from it
// are its linked patterns. Seams between blocks are told apart from
// ordinary seams by a class test on this shape.
class PatternBlock : public Shape2D {
public:
    PatternBlock() = default;
    using Shape2D::Shape2D;

    // Not owned: the patterns belong to the garment's pattern list.
    PatternList& GetLinkedPatterns() { return listLinkedPattern; }
    const PatternList& GetLinkedPatterns() const { return listLinkedPattern; }
    bool HasLinkedPattern(const Shape2D* pattern) const;

private:
    PatternList listLinkedPattern{false};
};

} // namespace Quilvane
