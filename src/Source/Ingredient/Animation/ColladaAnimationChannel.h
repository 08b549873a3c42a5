#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/Ingredient/Animation/AnimationCurveSource.h"

namespace Quilvane {

class Transformer3D;
class TransformerAnimation;

// One channel of a COLLADA animation as the importer hands it over once it
// has resolved the channel's target: the transform element it aims at, the
// target text (which names the animated member) and the sampler's inputs.
// Turning it into a transformer animation is the same whatever reads the
// document.
struct ColladaAnimationChannel {
    enum class Element { Translate, Rotate, Scale, Matrix, Other };

    struct Input {
        QString semantic; // "INPUT", "OUTPUT", "INTERPOLATION", ...
        AnimationCurveSource source;
    };

    Element element = Element::Other;
    // The element's numbers as the document writes them: a translation or
    // scale (3), an axis and an angle (4), a matrix row by row (16).
    std::vector<float> values;
    // The element's position among the node's translate, rotate, scale and
    // matrix elements: the slot of the node's transform stack it drives.
    uint32_t slot = 0;
    // The channel's target, such as "node1/translate.X" or "node1/m(0)(3)".
    QString target;
    std::vector<Input> inputs;

    // A new transformer animation of the node (owned by the caller) with
    // its keys filled from the inputs; lengths are multiplied by unitScale
    // (the document's unit in millimetres). Null, with a warning, when the
    // node is missing, the element or member cannot be animated, there is
    // no input or an input does not fit the keys.
    TransformerAnimation* CreateTransformerAnimation(Transformer3D* node, float unitScale) const;
};

} // namespace Quilvane
