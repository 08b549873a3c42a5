#pragma once

// The animation record corpus: the bodies the articulated body animation's
// readers and the animation controller's motion body reader take, each
// behind two bytes that name the reader and the file version (the envelope
// the fuzz target reads too).

#include <cstdint>

#include <QByteArray>

#include "Source/Ingredient/Animation/AnimationTables.h"

namespace Quilvane {
class AnimationController;
class ArticulatedBodyAnimation;
} // namespace Quilvane

namespace QuilvanixTest {

enum class AnimationForm : uint8_t { Record = 0, MotionRecord = 1, ValueMap = 2, MotionBody = 3 };

// The form an envelope names.
AnimationForm FormOfEnvelope(const QByteArray& bytes);

// The saved target IDs of the corpus's value maps: "Hip" 1, "Knee" 2,
// "Ankle" 3 (a fresh run numbers elements afresh).
constexpr uint32_t kCorpusHipID = 1;

// Reads the envelope into the animation with the chain's joints (the saved
// IDs 1, 2, 3 standing for hip, knee and ankle); the reader's result.
bool ReadAnimationEnvelope(const QByteArray& bytes, Quilvane::ArticulatedBodyAnimation& animation,
                           Quilvane::JointNameTable& joints, const Quilvane::LoadedElementTable& loaded);
// Reads a motion body envelope into the controller with the chain's
// joints; the reader's result.
bool ReadMotionBodyEnvelope(const QByteArray& bytes, Quilvane::AnimationController& controller,
                            Quilvane::JointNameTable& joints);

} // namespace QuilvanixTest
