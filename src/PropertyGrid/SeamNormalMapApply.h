#pragma once

#include <functional>
#include <vector>

#include <QString>

namespace Quilvane {

class KqSubPropertyItemT;
class SeamLinePairGroup;

namespace PropertyApplyDetail {

// Whether a value applied by the item takes the seam normal-map path: the
// change is recorded, the item is a normal-map row and the first element of
// its selection is a seam group.
bool TakesSeamNormalMapPath(const KqSubPropertyItemT& item, bool recordUndo);

// The seam normal-map path: a copy of every target's normal map is kept,
// write runs on each target in order (the dependent items told after each),
// the targets lay their seam lines again, one UnReSetSeamLineNormalMapProperty
// of update level 4 is pushed and the views redraw.
void WriteSeamNormalMapWithUndo(KqSubPropertyItemT& item, const QString& actionText,
                                const std::vector<SeamLinePairGroup*>& targets,
                                const std::function<void(SeamLinePairGroup&)>& write);

} // namespace PropertyApplyDetail

} // namespace Quilvane
