#pragma once

namespace Quilvane {

// Registers the trims: the element kinds of the button head (a pattern),
// the button hole (a print), the piping, the zipper and its slider and the
// binding, and the garment container's lists of pipings, zippers, bindings,
// button pairings and 3D trim objects, in that order. Registering again
// changes nothing.
void RegisterTrimElementKinds();

} // namespace Quilvane
