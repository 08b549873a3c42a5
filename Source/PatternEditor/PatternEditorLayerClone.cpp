// Layer clones: instance copies laid over or under their sources.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::LayerClone(bool) {}

} // namespace Quilvane
