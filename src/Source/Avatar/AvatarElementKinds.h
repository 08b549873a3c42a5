#pragma once

namespace Quilvane {

// Registers the element kinds that the avatar folder makes for the readers
// that ask the kind registry: the joint (type code 4), by which saved
// skeletons name their bones. Registering again changes nothing.
void RegisterAvatarElementKinds();

} // namespace Quilvane
