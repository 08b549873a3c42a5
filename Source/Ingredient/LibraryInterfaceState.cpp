/*
 * Allocates the view control preset on construction and destroys it here, where AVPreset is a
 * complete type.
 */
#include "Source/Ingredient/LibraryInterfaceState.h"

#include "Source/Ingredient/AVPreset.h"

namespace Quilvane {

LibraryInterfaceState::LibraryInterfaceState() : viewControlPreset(std::make_unique<AVPreset>()) {}

LibraryInterfaceState::~LibraryInterfaceState() = default;

} // namespace Quilvane
