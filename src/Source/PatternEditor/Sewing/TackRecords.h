#pragma once

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariant.h"

namespace Quilvane {

class Basting;
class PatternList;

// The garment's basting list: one map per basting with "uiType" (0 a tack
// between patterns, 1 a tack on the avatar) beside the tack's own keys.
void SaveBastingList(const std::vector<Basting*>& bastings, KqVariantArray& list);
// One basting per entry, in order: "uiType" 0 makes a Tack, any other value
// (or none) a TackOnAvatar. Entries that are not maps are skipped with a log
// line. Pattern indices are resolved in the list with the offset added.
std::vector<std::unique_ptr<Basting>> LoadBastingList(const KqVariantArray& list, int version,
                                                      const PatternList& patterns, unsigned int offset);

} // namespace Quilvane
