#pragma once

#include <QString>

#include "Source/PatternEditor/Garment/Coordination.h"

namespace Quilvane {

class Library;
class MainFrameBase;

// Adding and deleting colourways of the document, with their undo steps,
// and the names proposed for a copy. A colourway's rows live in its holders
// (fabrics, stitch entries, zippers, grain lines); these operations keep the
// holders and the colourway list in step.

// The base of a copy's name: "Spring" gives "Spring Copy"; a name whose last
// word is a whole number after the word "Copy" ("Spring Copy 2") gives the
// name without that number; an empty name stays empty.
QString MakeCopyBaseName(const QString& name);

// The name proposed for a copy of the colourway named currentName: the base,
// a space and one more than the highest number that follows the base in any
// colourway's name ("Spring Copy 1", then "Spring Copy 2").
QString ProposeColorwayCopyName(const ColorWay& colorways, const QString& currentName);

// Puts the colourway into the document at index (0 ≤ index ≤ count): every
// holder gets the colourway's own row (a copy of its first row where the
// colourway has none), the list gets the entry and is renumbered, and the
// colourway lists are pointed at the holders' rows again. The current index
// is not changed. False for an index outside that range.
bool InsertColorwayAt(Library& library, int index, const Coordination& colorway);

// Takes colourway index out of the document: its rows leave every holder
// and the entry leaves the list. The returned colourway keeps its rows, so
// that InsertColorwayAt can put it back as it was. False (out unchanged) for
// an index outside the list.
bool TakeColorwayAt(Library& library, int index, Coordination& out);

// Appends a copy of the current colourway's rows under the name, with the
// current colourway's snapshot and main colour, makes it current and pushes
// the step "Add Colorway". The selection is cleared as part of the step.
// False, changing nothing, without a pattern editor or a colourway.
bool AddColorwayFromCurrent(Library& library, const QString& name);

// Deletes the current colourway when there are at least two: the previous
// one (the first when the first was deleted) becomes current and the step
// "Delete Colorway" is pushed when there is a pattern editor. False when
// nothing was deleted.
bool DeleteCurrentColorway(Library& library);

// Makes the colourway current without an undo step, with the panels
// refreshed; without a pattern editor only the index changes.
void MakeColorwayCurrent(Library& library, int index);

// A new snapshot of every colourway: each in turn is made current quietly
// and the 3D view grabbed at width × height with its overlay panels hidden;
// then the colourway that was current is current again. A grab that gives
// no picture keeps the colourway's old snapshot.
void UpdateColorwaySnapshots(Library& library, MainFrameBase& frame, int width, int height);

// After a colourway came or went: the topstitch previews, the topstitch list
// and the colourway editor follow.
void RefreshAfterColorwayChange(Library& library);

} // namespace Quilvane
