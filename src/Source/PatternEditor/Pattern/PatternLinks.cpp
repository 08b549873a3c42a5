/*
 * Turns what the linked-copy templates return, plain shapes, into Pattern pointers.
 * FindPatternFamily builds on the other two functions: it walks the pattern's own ring, looks up
 * the symmetric twin, then walks the twin's ring into the same vector. Results are appended, so
 * entries the caller already had in out stay in front.
 */
#include "Source/PatternEditor/Pattern/PatternLinks.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

const char* const kSource = "UtilityForLinkedPrimitive";

} // namespace

void FindPatternInstances(Shape2D* shape, std::vector<Pattern*>& out)
{
    auto* pattern = dynamic_cast<Pattern*>(shape);
    kqAssert(pattern != nullptr, kSource, 67);
    if (pattern == nullptr)
        return;
    std::vector<Shape2D*> ring;
    GetLinkedPrimitives<Shape2D>(pattern, false, true, ring);
    for (Shape2D* member : ring) {
        if (auto* copy = dynamic_cast<Pattern*>(member))
            out.push_back(copy);
    }
}

Pattern* GetSymmetryPattern(Shape2D* shape, bool allLinks)
{
    Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, allLinks);
    if (twin == nullptr)
        return nullptr;
    auto* pattern = dynamic_cast<Pattern*>(twin);
    kqAssert(pattern != nullptr, kSource, 56);
    return pattern;
}

void FindPatternFamily(Pattern* pattern, std::vector<Pattern*>& out)
{
    const size_t first = out.size();
    FindPatternInstances(pattern, out);
    // An unchanged size means the ring gave no pattern, and out[first] below would then be out of
    // range.
    if (out.size() == first)
        return;
    kqAssert(out[first] == pattern, kSource, 90);
    if (Pattern* twin = GetSymmetryPattern(pattern, true))
        FindPatternInstances(twin, out);
}

} // namespace Quilvane
