#pragma once

// Shapes for the Shape2D tests: a pattern that answers the pattern queries,
// recording pattern-editor services, and outlines built from point tables.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace QuilvanixTest {

// A pattern as shapes see it: type 15, its own owner, a grading table of
// sizeCount sizes and a list of inner shapes.
class FakePattern : public Quilvane::Shape2D {
public:
    FakePattern() { ResetState(false, 15); }
    bool IsPattern() const override { return true; }
    // The query is const but returns a mutable shape, hence the cast; a pattern is its own owner.
    Quilvane::Shape2D* GetOwnerPattern() const override { return const_cast<FakePattern*>(this); }
    unsigned int GetSizeCount() const override { return sizeCount; }
    void CollectInnerShapes(std::vector<Quilvane::Shape2D*>& out) const override
    {
        // Appends, so whatever the caller has already collected stays in the list.
        out.insert(out.end(), inner.begin(), inner.end());
    }
    void ReleaseCaches() override { ++releasedCaches; }

    unsigned int sizeCount = 1;
    // Plain pointers that the test fills and keeps alive; adding a child to the tree does not add
    // it here.
    std::vector<Quilvane::Shape2D*> inner;
    int releasedCaches = 0;
};

// Services of a pattern editor that records what shapes tell it.
class RecordingShapeServices : public Quilvane::Shape2DServices {
public:
    // The services installed before are kept, so that the destructor can put them back and the
    // next test does not reach a dead object.
    RecordingShapeServices() { previous = Quilvane::SetShape2DServices(this); }
    ~RecordingShapeServices() override { Quilvane::SetShape2DServices(previous); }

    int GetEditMode() const override { return editMode; }
    bool HasTemporaryShape() const override { return temporaryShape; }
    float GetPixelSize() const override { return pixelSize; }
    Quilvane::BoundingRectangle* GetSelectionBox() override { return &selectionBox; }
    void OnShapeGeometryChanged(Quilvane::Shape2D* shape) override { changed.push_back(shape); }
    void MarkAttachedTrimsForRecreate(Quilvane::Shape2D* shape) override { trimsMarked.push_back(shape); }
    bool FindCommentIndex(const Quilvane::Transformer*, const Quilvane::Element* comment,
                          uint32_t& index) const override
    {
        // The null check matters: listedComment is null by default, so a null comment would
        // otherwise match and return index 0.
        if (!comment || comment != listedComment)
            return false;
        index = commentIndex;
        return true;
    }
    void ApplyFoldStiffness(Quilvane::Shape2D*, float scale) override { stiffness.push_back(scale); }
    void ApplyFoldRestSineAngle(const std::vector<uint32_t>& indices, float sine) override
    {
        // Only the last call's angle and indices are kept, whereas stiffness values pile up in
        // call order.
        restAngleIndices = indices;
        restSine = sine;
    }

    int editMode = 0;
    bool temporaryShape = false;
    // At 0 there is no view to measure with, and squaring a box falls back to its larger side.
    float pixelSize = 0.0f;
    Quilvane::BoundingRectangle selectionBox;
    std::vector<Quilvane::Shape2D*> changed;
    std::vector<Quilvane::Shape2D*> trimsMarked;
    const Quilvane::Element* listedComment = nullptr;
    uint32_t commentIndex = 0;
    std::vector<float> stiffness;
    std::vector<uint32_t> restAngleIndices;
    float restSine = 0.0f;

private:
    Quilvane::Shape2DServices* previous = nullptr;
};

// Corners run counter-clockwise from (x0, y0), so the outline counts as oriented.
inline std::vector<Quilvane::vec2> Square(float x0, float y0, float size)
{
    return {Quilvane::vec2(x0, y0), Quilvane::vec2(x0 + size, y0), Quilvane::vec2(x0 + size, y0 + size),
            Quilvane::vec2(x0, y0 + size)};
}

// A closed polygon shape through the positions, at their own coordinates.
inline std::unique_ptr<Quilvane::Shape2D> MakePolygon(const std::vector<Quilvane::vec2>& positions, bool closed = true)
{
    auto shape = std::make_unique<Quilvane::Shape2D>();
    shape->BuildPolygon(positions, nullptr, closed, false, false);
    return shape;
}

// Parameters are named after their matrix elements: 0, 1, 3 and 4 are the linear part, 6 and 7 the
// translation. Elements 2 and 5 stay 0 and 8 is 1, which keeps the matrix affine. For example,
// (-1, 0, 0, 1, 0, 0) mirrors x.
inline Quilvane::mat3 Matrix(float m0, float m1, float m3, float m4, float m6, float m7)
{
    Quilvane::mat3 m{};
    m[0] = m0;
    m[1] = m1;
    m[3] = m3;
    m[4] = m4;
    m[6] = m6;
    m[7] = m7;
    m[8] = 1.0f;
    return m;
}

} // namespace QuilvanixTest
