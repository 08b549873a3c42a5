#pragma once

// Edits of the fabric panel's fabrics that the document layer offers no
// operation of its own for, each one undo step on the Library's undo stack
// (nothing is recorded while there is none).

#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Fabric/FabricLibrary.h"

namespace Quilvane {

class FabricShape2D;
class UnReMultipleOperations;

// The entries of the listed-fabric list whose listed flag is set: what the
// fabric panel shows, and what the rule that one fabric stays counts.
int CountListedFabrics();

// Selects the fabric through its own select operation, which also makes it
// the current fabric and moves the panel's anchor to its row; a fabric that
// is selected already goes through it again.
void SelectAsCurrentFabric(Fabric& fabric);

// Unlists the fabrics (they stay in the fabric list) as one step "Delete
// Fabric", added to group when one is given. The selection is cleared; when
// the current fabric goes, the first listed fabric that stays is selected
// and becomes current. Null, unlisted and repeated entries are passed over;
// false when nothing was deleted.
bool DeleteFabrics(const FabricLibrary& fabrics, UnReMultipleOperations* group = nullptr);
// The same for one fabric, refused while fewer than two fabrics are listed.
bool DeleteFabric(const std::shared_ptr<Fabric>& fabric);

// The image (an image file, a PDF or an AI file) as the base texture of the
// face's material of every fabric of the list, one texture per material, as
// one step "Change Texture". Every texture is loaded before a material
// changes: false, with nothing changed, when the image cannot be had.
bool ApplyImageToFabrics(const QString& path, const FabricLibrary& fabrics, unsigned int face);

// Gives the patterns the fabric as one step "Assign Fabric"; patterns that
// have it already are passed over. False when none changed.
bool AssignFabricToPatterns(const std::vector<FabricShape2D*>& patterns, const std::shared_ptr<Fabric>& fabric);

} // namespace Quilvane
