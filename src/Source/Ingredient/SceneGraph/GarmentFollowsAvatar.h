#pragma once

namespace Quilvane {

class AvatarRoot;

// Moves the garment by the step from one avatar's reference joint to
// another's, so that a garment draped on the avatar that was current stays
// on the one loaded in its place. An avatar without a reference picks it
// first (its first joint, else itself). Nothing without a cloth controller,
// without either avatar, or when both are the same.
void MoveGarmentWithAvatar(AvatarRoot* from, AvatarRoot* to);

} // namespace Quilvane
