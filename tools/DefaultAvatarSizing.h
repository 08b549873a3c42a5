#pragma once

#include <QString>

namespace Quilvane {

class AvatarRoot;
class SkinController;

// The sizing model of the default avatar, made from its own mesh, skeleton
// and skin weights: a 3 x 3 body matrix whose rows are the whole body scaled
// about the floor under the pelvis and whose columns push every vertex away
// from its bones (the arms a little outward with it), the middle body being
// the avatar as it is. Every body's lengths are read off its joints and its
// girths measured around its mesh, like a tape measure.
class DefaultAvatarSizing {
public:
    // Gives root the body matrix, the length and girth measures with ranges
    // around the bodies' values, the segments of every weighted joint and
    // the middle body as the current one. Call with skin bound and found as
    // the root's main skin. An empty text when the model passes the sizing
    // rule, else what failed (root's sizing is then left unset).
    static QString Give(AvatarRoot& root, const SkinController& skin);
};

} // namespace Quilvane
