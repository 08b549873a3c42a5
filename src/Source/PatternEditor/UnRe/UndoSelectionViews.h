#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"

namespace Quilvane {

class Editor2D;
class MainFrameBase;

// The views a restored selection shows itself in, shared by the selection
// records: the editor's 3D view redraws, and the main window shows the
// first element of the selection in its object tree and library lists, or
// the properties of nothing for an empty selection.
void ShowSelectionInViews(Editor2D* editor, const std::vector<SelectedElement>& selection);

// The fabric list state and the button and buttonhole style lists, which
// follow every change of the selection.
void RefreshListsAfterSelection(MainFrameBase* frame);

// Makes the selection exactly the recorded one, then shows it as above.
void RestoreSelectionInViews(Editor2D* editor, const std::vector<SelectedElement>& selection);

} // namespace Quilvane
