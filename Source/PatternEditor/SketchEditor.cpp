/*
 * Gives the sketch board empty deselect and hide operations that subclasses can override.
 */
#include "Source/PatternEditor/SketchEditor.h"

namespace Quilvane {

SketchEditor::SketchEditor() = default;

SketchEditor::~SketchEditor() = default;

void SketchEditor::DeselectItems() {}

void SketchEditor::HideComments() {}

} // namespace Quilvane
