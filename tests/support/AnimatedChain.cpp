/*
 * Builds a three-joint chain with fixed offsets, lists its nodes by name and by ID, and moves
 * bytes in and out of temporary files. Both tables point at nodes the chain owns, so the chain
 * must outlive them.
 */
#include "support/AnimatedChain.h"

#include "Simulation/Base/MatrixMath.h"

using namespace Quilvane;

namespace QuilvanixTest {

AnimatedChain::AnimatedChain()
    : hip(std::make_unique<Transformer3D>(QStringLiteral("Hip")))
    , knee(std::make_unique<Transformer3D>(QStringLiteral("Knee")))
    , ankle(std::make_unique<Transformer3D>(QStringLiteral("Ankle")))
{
    hip->AddChild(knee.get());
    knee->AddChild(ankle.get());
    // The offsets add up along the chain: -450 and then -420 put the ankle at y = -870 relative to
    // the hip.
    knee->SetLocalMatrix(Mat4Translation(vec3(0.0f, -450.0f, 0.0f)));
    ankle->SetLocalMatrix(Mat4Translation(vec3(0.0f, -420.0f, 0.0f)));
}

AnimatedChain::~AnimatedChain()
{
    // Leaves first, so that no node outlives the parent it names.
    ankle.reset();
    knee.reset();
    hip.reset();
}

JointNameTable AnimatedChain::Joints() const
{
    return {{hip->GetName(), hip.get()}, {knee->GetName(), knee.get()}, {ankle->GetName(), ankle.get()}};
}

LoadedElementTable AnimatedChain::Loaded() const
{
    return {{hip->GetID(), hip.get()}, {knee->GetID(), knee.get()}, {ankle->GetID(), ankle.get()}};
}

QByteArray StreamBytes(const std::function<void(FILE*)>& write)
{
    StreamFile file(std::tmpfile(), &std::fclose);
    if (!file)
        return QByteArray();
    write(file.get());
    // The size is the position where write stops, so a callback that seeks back loses the bytes
    // after that point.
    const long size = std::ftell(file.get());
    QByteArray bytes(size, '\0');
    std::rewind(file.get());
    if (size > 0 && std::fread(bytes.data(), 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size))
        return QByteArray();
    return bytes;
}

StreamFile StreamOf(const QByteArray& bytes)
{
    StreamFile file(std::tmpfile(), &std::fclose);
    // Without a temporary file the result is a null stream, which callers must check for.
    if (file) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file.get());
        std::rewind(file.get());
    }
    return file;
}

long StreamRemainder(FILE* file)
{
    const long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long remainder = std::ftell(file) - here;
    // Puts the position back so that the caller can read on: at 4 of 10 bytes the result is 6.
    std::fseek(file, here, SEEK_SET);
    return remainder;
}

} // namespace QuilvanixTest
