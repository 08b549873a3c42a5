#pragma once

namespace Quilvane {

// Registers the element kinds that the pattern editor's folder makes for the
// readers that ask the kind registry: the plain print (type code 24).
// Registering again changes nothing.
void RegisterPatternEditorElementKinds();

} // namespace Quilvane
