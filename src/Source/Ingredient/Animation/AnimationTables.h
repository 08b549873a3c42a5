#pragma once

#include <cstdint>
#include <map>
#include <set>

#include <QString>

#include "Source/Ingredient/Element/ElementIdLess.h"

namespace Quilvane {

class Element;
class Transformer3D;

// Joint name → node of the current avatar's hierarchy. Looking up a name
// that is not held adds it with no node (operator[]), as the readers of the
// older forms expect.
using JointNameTable = std::map<QString, Transformer3D*>;

// Element ID saved in a file → element created while loading that file.
using LoadedElementTable = std::map<uint32_t, Element*>;

// Animated nodes, ordered by element ID.
using TransformerSet = std::set<Transformer3D*, ElementIdLess>;

// What the animation controller hands to every animation it loads from a
// value map; more members may be added for other kinds.
struct AnimationLoadContext {
    // The folder of the file being read, ending in '/'; side files lie there.
    QString folder;
    LoadedElementTable loadedElements;
};

// What the animation controller hands to every animation it saves into a
// value map.
struct AnimationSaveContext {
    // Files written beside the animation file: name in the map → path on
    // disk. The caller packs them with the document.
    std::map<QString, QString> sideFiles;
};

} // namespace Quilvane
