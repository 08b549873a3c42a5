#pragma once

namespace Quilvane {

class Library;

// Moves colourway `from` to position `to` (a position of the list after the
// move) together with its row in every holder, makes it current (no undo
// step, panels refreshed) and lets the colourway editor rebuild. False,
// changing nothing, when either position is outside the list.
bool MoveColorway(Library& library, int from, int to);

// The same as one undo step "Edit Order" on the pattern editor's stack; the
// move alone without a pattern editor. False when nothing moved.
bool MoveColorwayWithUndo(Library& library, int from, int to);

} // namespace Quilvane
