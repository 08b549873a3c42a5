#pragma once

// A small jointed chain for the animation tests and corpora: "Hip" with the
// child "Knee" and its child "Ankle", each a Transformer3D, and helpers that
// move records through in-memory streams.

#include <cstdio>
#include <functional>
#include <memory>

#include <QByteArray>

#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace QuilvanixTest {

struct AnimatedChain {
    AnimatedChain();
    ~AnimatedChain();
    AnimatedChain(const AnimatedChain&) = delete;
    AnimatedChain& operator=(const AnimatedChain&) = delete;

    // The joint-name table the avatar would give for the chain.
    Quilvane::JointNameTable Joints() const;
    // Saved ID → node, as the loader of the same document would give.
    Quilvane::LoadedElementTable Loaded() const;

    std::unique_ptr<Quilvane::Transformer3D> hip;
    std::unique_ptr<Quilvane::Transformer3D> knee;
    std::unique_ptr<Quilvane::Transformer3D> ankle;
};

using StreamFile = std::unique_ptr<FILE, int (*)(FILE*)>;

// The bytes write leaves in a fresh stream.
QByteArray StreamBytes(const std::function<void(FILE*)>& write);
// A stream that holds the bytes, at its start.
StreamFile StreamOf(const QByteArray& bytes);
// The number of bytes from the stream's position to its end.
long StreamRemainder(FILE* file);

} // namespace QuilvanixTest
