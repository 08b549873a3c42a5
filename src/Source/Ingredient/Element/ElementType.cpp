#include "Source/Ingredient/Element/ElementType.h"

namespace Quilvane {

const char* GetElementTypeName(int type)
{
    switch (type) {
    case ELEMENT_TRANSFORMER: return "TRANSFORMER";
    case ELEMENT_JOINT: return "JOINT";
    case ELEMENT_SKIN: return "SKIN";
    case ELEMENT_CLOTH: return "CLOTH";
    case ELEMENT_SKIN_CONTROLLER: return "SKIN_CONTROLLER";
    case ELEMENT_CLOTH_CONTROLLER: return "CLOTH_CONTROLLER";
    case ELEMENT_MORPH_CONTROLLER: return "MORPH_CONTROLLER";
    case ELEMENT_ANIMATION_CONTROLLER: return "ANIMATION_CONTROLLER";
    case ELEMENT_WIND_CONTROLLER: return "WIND_CONTROLLER";
    case ELEMENT_AVATAR: return "AVATAR";
    case ELEMENT_LIGHT: return "LIGHT";
    case ELEMENT_CAMERA: return "CAMERA";
    case ELEMENT_2D_PATTERN: return "2D_PATTERN";
    case ELEMENT_2D_SHAPE: return "2D_SHAPE";
    case ELEMENT_2D_POINT: return "2D_POINT";
    case ELEMENT_2D_LINE: return "2D_LINE";
    case ELEMENT_2D_SEAMLINE: return "2D_SEAMLINE";
    case ELEMENT_SHAPE: return "SHAPE";
    case ELEMENT_MAT_SHAPE: return "MAT_SHAPE";
    case ELEMENT_MAT_MESH: return "MAT_MESH";
    case ELEMENT_FABRIC: return "FABRIC";
    case ELEMENT_2D_SEAMLINEGROUP: return "2D_SEAMLINEGROUP";
    default: return "DUMMY";
    }
}

} // namespace Quilvane
