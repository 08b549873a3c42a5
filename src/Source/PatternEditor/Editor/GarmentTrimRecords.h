#pragma once

#include <vector>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

class ButtonArbiter;
class Pattern;
class PatternList;
class Piping;
class PrintTexture;
class Shape2D;
class SubLayer;

// The record writers of the items that hang on a garment's patterns, shared
// by the garment, copy and block component records. Each names patterns by
// their positions in the list that the same record writes.

// The pattern's position in the list; -1 for a null or absent pattern.
int GarmentPatternIndex(const PatternList& patterns, const Shape2D* pattern);
// "uiMainPatternIndex", "uiSubPatternIndex", "bDirection".
void SaveSubLayerRecord(const SubLayer& layer, const PatternList& patterns, KqVariantMap& map);
// "iPatternIndex", "iPipingKind", "fResolution", "fDiameter", with the state
// "bUsable".
void SavePipingRecord(const Piping& piping, const PatternList& patterns, bool withState, KqVariantMap& map);
// One map per arbiter, naming its head and its hole by their positions in
// the save-time registries; an arbiter whose head or hole was not written is
// left out.
KqVariantArray SaveButtonArbiterRecords(const std::vector<ButtonArbiter*>& arbiters, const std::vector<Pattern*>& heads,
                                        const std::vector<PrintTexture*>& holes);

} // namespace Quilvane
