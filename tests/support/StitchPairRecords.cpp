/*
 * Turns stitch pair lists into legacy stream bytes and back. Both writers hand a callable to one
 * helper, which runs it on a temporary file and reads back what it left; the reader wraps bytes in
 * a stream and passes that to the list's own loader. One writer relies on the list's code, while
 * the other spells out a one-pair record field by field, so its order must follow the list's
 * format.
 */
#include "support/StitchPairRecords.h"

#include <cstdio>

#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Everything a writer left in a temporary stream.
template <class Write>
std::vector<uint8_t> Written(Write write)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return {};
    std::vector<uint8_t> bytes;
    if (write(file)) {
        // The position after writing serves as the size; a failed ftell gives -1, which ends as an
        // empty result.
        const long size = std::ftell(file);
        std::rewind(file);
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

} // namespace

std::vector<uint8_t> StreamBytesOf(const SeamLineStitchPairList& list)
{
    return Written([&](FILE* file) { return list.WriteLegacy(file); });
}

std::vector<uint8_t> StreamOfPairWithoutSide1(const SeamLineStitchPair& pair)
{
    return Written([&](FILE* file) {
        const std::vector<SeamLineStitch*>& side0 = pair.GetStitches(0);
        const bool hasSide0 = !side0.empty();
        // The leading 1 is the pair count. The chain stops at the first write that fails, and the
        // helper then returns no bytes. Only the front stitch of side 0 is written.
        return WriteStreamUInt32(file, 1) && WriteStreamBool(file, hasSide0) &&
               (!hasSide0 || side0.front()->WriteLegacyStream(file, true)) && WriteStreamBool(file, false) &&
               WriteStreamFloat(file, pair.GetStartRatio()) && WriteStreamFloat(file, pair.GetEndRatio()) &&
               WriteStreamBool(file, pair.ThickParametricLine::GetExtendStart()) &&
               WriteStreamBool(file, pair.ThickParametricLine::GetExtendEnd()) &&
               WriteStreamBool(file, pair.ThickParametricLine::GetFlip()) &&
               WriteStreamBool(file, pair.GetSewingDirection()) &&
               WriteStreamBool(file, pair.ThickParametricLine::GetCurved());
    });
}

bool ReadStitchPairStream(const std::vector<uint8_t>& bytes, int version, const SeamLinePair* seamLinePair,
                          SeamLinePairGroup* owner, SeamLineStitchPairList& out)
{
    StreamFile stream(bytes);
    return stream.get() != nullptr && out.LoadLegacy(stream.get(), version, seamLinePair, owner);
}

} // namespace QuilvanixTest
