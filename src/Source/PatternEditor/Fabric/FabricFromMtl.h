#pragma once

// Fabrics for meshes read from OBJ files: one made from a material of the
// file's MTL libraries, and the shared reference the garment lists hold.

#include <memory>

namespace Quilvane {

class Fabric;
class MtlLoader;

// A default fabric; when the index names a material of the library, its
// front face takes that material's colour, opacity, shading and diffuse map
// and the fabric takes its name. A null library or an index outside it (a
// mesh without material) leaves the default fabric.
Fabric* MakeFabricFromMtlMaterial(const MtlLoader* library, int materialIndex);

// The shared reference that owns the fabric from now on.
std::shared_ptr<Fabric> MakeSharedFabric(Fabric* fabric);

} // namespace Quilvane
