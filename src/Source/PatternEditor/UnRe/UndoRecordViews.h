#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"

namespace Quilvane {

class Editor2D;
class Element;
class MainFrameBase;

// The window-side steps that the line, shape and seam records share. Every
// step does nothing without a main frame.
namespace UndoRecordViews {

MainFrameBase* GetMainFrame();
// The first entry's element, or null for an empty list or a gone element.
Element* FirstElement(const std::vector<SelectedElement>& selection);
// The scene tree selects the element and the property editor shows it
// (null: none).
void ShowElement(Element* element);
// Makes the selection exactly the recorded one and shows its first element.
void RestoreAndShow(const std::vector<SelectedElement>& selection);
// The pattern editor's 3D view redraws; nothing without one.
void Refresh3DView(Editor2D* editor);

} // namespace UndoRecordViews

} // namespace Quilvane
