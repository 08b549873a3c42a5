#pragma once

// A 3 × 3 grid pattern of 10 mm cells drawn into the test view's framebuffer
// (with a depth buffer).
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/render/GLViewFrameTest.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

namespace QuilvanixTest {

class ClothGridGLTest : public GLViewFrameTest<PatternMeshTest> {
protected:
    // The projection shows left … right by bottom … top (mm).
    void SetUpFrame(double left, double right, double bottom, double top)
    {
        GLViewFrameTest::SetUpFrame(left, right, bottom, top, -10.0, 10.0, true);
    }

    // Vertex i + 3j lies at (10 i, 10 j, 0), in the pattern and in space.
    void MakeGridPattern()
    {
        std::vector<Quilvane::vec2> rest;
        std::vector<Quilvane::vec3> spatial;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
                spatial.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f);
            }
        }
        pattern = MakeMeshPattern(rest, GridTriangles(3, 3), spatial);
    }

    std::unique_ptr<Quilvane::Pattern> pattern;
};

} // namespace QuilvanixTest
