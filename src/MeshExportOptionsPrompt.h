#pragma once

// The options of a mesh export through the window, shared by the export kinds
// that run the mesh exchange dialog (FBX, scene archive).

class QString;

namespace Quilvane {

class ClothController;
class Quilvanix;
struct MeshExchangeOption;

// Adds the render mesh of every pattern of the garment (none without one),
// or of its selected patterns only, to the options' objects: what the dialog
// starts from.
void AddGarmentRenderMeshes(ClothController* cloth, MeshExchangeOption& options, bool selectedOnly = false);

// The options of an export of kind to path: the program's own answer when it
// has one, else the mesh exchange dialog in dialogMode, modal. False cancels.
bool AskMeshExportOptions(Quilvanix& program, int kind, int dialogMode, const QString& path,
                          MeshExchangeOption& options);

} // namespace Quilvane
