#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

// Aligns selected 2D items to one edge or centre line of a reference box.
// It moves nothing: for each entry it computes either one offset for the
// whole shape (written to the entry's offset) or one offset per selected
// point (ShapePointLine::CollectSelectedPoints, in that order), and the
// caller applies them with undo. Offsets are world millimetres in the
// coordinates of the reference box.
//
// Modes: 0 left (box minimum x), 1 centre, 2 right (maximum x), 3 top
// (maximum y: y grows upwards), 4 middle, 5 bottom (minimum y). Modes 0 to 2
// change x only, 3 to 5 y only.
class KqAlignManager {
public:
    // matrices: one per entry, from the shape's world coordinates into the
    // box's (the identity for the pattern window). The manager keeps the
    // references; the caller keeps the objects alive while it is used.
    KqAlignManager(std::vector<ShapePointLine>& entries, const std::vector<mat3>& matrices,
                   const BoundingRectangle& box, uint16_t mode);
    virtual ~KqAlignManager();
    KqAlignManager(const KqAlignManager&) = delete;
    KqAlignManager& operator=(const KqAlignManager&) = delete;

    // Different entry and matrix counts are a programming error.
    void Align();
    // In entry order: a whole entry's one offset, else every point offset of
    // the entry (none for a shape without selected points).
    void CollectOffsets(std::vector<vec2>& out) const;
    // The offset that aligns the box after the matrix maps its two corners
    // (re-sorted into minimum and maximum; an empty box is left unmapped).
    vec2 BoxOffset(const BoundingRectangle& box, const mat3& matrix) const;
    // Whether the entry is aligned as a whole: its shape wholly selected,
    // every outline point selected, or a buttonhole.
    static bool IsWholeEntry(const ShapePointLine& entry);

private:
    float Target() const;
    bool ChangesX() const { return mode <= 2; }
    // The offset of a point of the shape under the matrix from the shape's
    // own coordinates into the box's.
    vec2 PointOffset(const vec2& point, const mat3& toBox) const;

    std::vector<ShapePointLine>& entries;
    const std::vector<mat3>& matrices;
    const BoundingRectangle& box;
    uint16_t mode;
    std::vector<std::vector<vec2>> pointOffsets;
};

} // namespace Quilvane
