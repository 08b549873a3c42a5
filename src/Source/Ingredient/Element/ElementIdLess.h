#pragma once

#include <set>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Image;
class Material;
class Texture;

// Sets of elements ordered by element ID, so that walks over them give the
// same order from run to run.
struct ElementIdLess {
    bool operator()(const Element* a, const Element* b) const { return a->GetID() < b->GetID(); }
};
using MaterialSet = std::set<Material*, ElementIdLess>;
using TextureSet = std::set<Texture*, ElementIdLess>;
using ImageSet = std::set<Image*, ElementIdLess>;

} // namespace Quilvane
