#pragma once

namespace Quilvane {

// Element type codes that have a debug name. Subclasses assign further codes
// (up to 77) of their own; those print as "DUMMY". The code is stored as a
// plain int in the element, so any value is allowed.
enum ElementType : int {
    ELEMENT_DUMMY = 0,
    ELEMENT_TRANSFORMER = 3,
    ELEMENT_JOINT = 4,
    ELEMENT_SKIN = 5,
    ELEMENT_CLOTH = 6,
    ELEMENT_SKIN_CONTROLLER = 7,
    ELEMENT_CLOTH_CONTROLLER = 8,
    ELEMENT_MORPH_CONTROLLER = 9,
    ELEMENT_ANIMATION_CONTROLLER = 10,
    ELEMENT_WIND_CONTROLLER = 11,
    ELEMENT_AVATAR = 12,
    ELEMENT_LIGHT = 13,
    ELEMENT_CAMERA = 14,
    ELEMENT_2D_PATTERN = 15,
    ELEMENT_2D_SHAPE = 17,
    ELEMENT_2D_POINT = 18,
    ELEMENT_2D_LINE = 19,
    ELEMENT_2D_SEAMLINE = 20,
    ELEMENT_SHAPE = 21,
    ELEMENT_MAT_SHAPE = 22,
    ELEMENT_MAT_MESH = 23,
    ELEMENT_FABRIC = 34,
    ELEMENT_2D_SEAMLINEGROUP = 58
};

// Debug name of a type code: "TRANSFORMER" ... "2D_SEAMLINEGROUP" for the
// codes above, "DUMMY" for every other code.
const char* GetElementTypeName(int type);

} // namespace Quilvane
