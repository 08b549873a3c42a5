#pragma once

// The versions of the material's value-map record ("iVersion"), in one
// place. Each constant is the first version whose writer made the change in
// its comment.

namespace Quilvane {

// Records without "iVersion": the colour only as the ambient and diffuse
// colours, from which the reader makes the base colour.
constexpr int kMaterialRecordFirstVersion = 0;
// The base colour; the version this program writes.
constexpr int kMaterialRecordBaseColorVersion = 1;

} // namespace Quilvane
