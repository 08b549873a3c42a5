#pragma once

// The 100 × 100 mm square pattern of the pattern tests.

#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace QuilvanixTest {

inline const std::vector<Quilvane::vec2> kSquare = {Quilvane::vec2(0, 0), Quilvane::vec2(100, 0),
                                                    Quilvane::vec2(100, 100), Quilvane::vec2(0, 100)};

// The square meshed in two triangles, lifted to z = 5.
inline void GiveSquareMesh(Quilvane::Pattern& pattern)
{
    using Quilvane::vec2;
    using Quilvane::vec3;
    static_cast<Quilvane::Mesh2D&>(pattern) =
        Quilvane::Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, {0, 1, 2, 0, 2, 3});
    pattern.SetPositions({vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5), vec3(0, 100, 5)});
}

// A pattern that answers as zipper teeth.
class ZipperTeeth : public Quilvane::Pattern {
public:
    using Pattern::Pattern;
    bool IsZipperTeethPattern() const override { return true; }
};

// The square with one inner shape (a triangle, owned by the pattern), no
// line selected.
template <class P = Quilvane::Pattern>
struct PatternWithInner {
    PatternWithInner()
    {
        using Quilvane::vec2;
        inner = new Quilvane::Shape2D(std::vector<vec2>{vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false,
                                      false);
        pattern.listInnerShape.push_back(inner);
        pattern.listInnerShapeOwned.push_back(inner);
        pattern.listInnerShapeOwned.SetOwnsItems(true);
        pattern.AddChild(inner);
        for (Quilvane::Shape2D* shape : {static_cast<Quilvane::Shape2D*>(&pattern), inner}) {
            for (Quilvane::Line* line : shape->GetLineList())
                line->Deselect();
        }
    }
    Quilvane::Line* Outline(size_t i) { return pattern.GetLineList()[i]; }
    Quilvane::Line* Inner(size_t i) { return inner->GetLineList()[i]; }

    P pattern{kSquare};
    Quilvane::Shape2D* inner = nullptr;
};

} // namespace QuilvanixTest
