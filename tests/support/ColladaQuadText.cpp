/*
 * Supplies a minimal COLLADA geometry as a fixed string.
 */
#include "support/ColladaQuadText.h"

namespace QuilvanixTest {

std::string ColladaQuadGeometries()
{
    // The counts must agree with the data: 12 floats are 4 positions of stride 3, and 6 indices
    // are 2 triangles. References run from the triangles through "v" and "pos" to "pos-a".
    return "<library_geometries><geometry id=\"g\" name=\"g\"><mesh>"
           "<source id=\"pos\"><float_array id=\"pos-a\" count=\"12\">0 0 0 1 0 0 1 1 0 0 1 0</float_array>"
           "<technique_common><accessor source=\"#pos-a\" count=\"4\" stride=\"3\">"
           "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
           "</accessor></technique_common></source>"
           "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
           "<triangles count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2 0 2 3</p>"
           "</triangles></mesh></geometry></library_geometries>";
}

} // namespace QuilvanixTest
