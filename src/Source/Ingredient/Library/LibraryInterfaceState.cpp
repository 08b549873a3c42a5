/*
 * Creates and destroys the interface state here, where AVPreset is complete, as its unique_ptr
 * needs.
 */
#include "Source/Ingredient/Library/LibraryInterfaceState.h"

#include "Source/Ingredient/Avatar/AVPreset.h"

namespace Quilvane {

LibraryInterfaceState::LibraryInterfaceState() : viewControlPreset(std::make_unique<AVPreset>()) {}

LibraryInterfaceState::~LibraryInterfaceState() = default;

} // namespace Quilvane
