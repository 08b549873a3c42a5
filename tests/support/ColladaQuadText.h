#pragma once

// COLLADA text of the unit quad the reader tests load.

#include <string>

namespace QuilvanixTest {

// <library_geometries> with geometry "g" (named "g"): the quad 0..1 in x and
// y as two triangles over the four positions of vertices "v".
std::string ColladaQuadGeometries();

} // namespace QuilvanixTest
