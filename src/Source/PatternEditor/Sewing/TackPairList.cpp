/*
 * Holds the pair list common to both kinds of tack: it edits and reports thread lengths, tells
 * whether a pair touches given patterns, and moves the pairs to and from map records and the head
 * of the older binary stream. Everything works on the one vector listParametricPointPair. Lengths
 * stay in millimetres there; SetThreadLength and GetThreadLength alone convert to or from the
 * display unit. Both length setters finish by clearing the simulation, whereas copying and loading
 * leave that to their callers.
 */
#include "Source/PatternEditor/Sewing/TackPairList.h"

#include <algorithm>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/ParametricPointPair.h"
#include "Source/PatternEditor/Line/SolidClothParametricPointPair.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Two stream points of the shortest layout.
constexpr uint64_t kLegacyPairBytes = 56;

// The pattern ends of a pair: both of a tack, the cloth end of one on the
// avatar.
std::vector<const IPatternPiece*> PatternEnds(const ParametricPointPair& pair)
{
    return {pair.mapParamPoint0.GetPattern(), pair.mapParamPoint1.GetPattern()};
}

std::vector<const IPatternPiece*> PatternEnds(const SolidClothParametricPointPair& pair)
{
    return {pair.mapClothParamPoint.GetPattern()};
}

} // namespace

template <class Pair>
bool TackPairList<Pair>::LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const
{
    // Ends are compared as IPatternPiece pointers, so each shape is cast to that type first. A
    // shape that is no pattern piece, or a null entry, drops out here and can match no pair.
    std::vector<const IPatternPiece*> gone;
    for (Shape2D* pattern : patterns)
        if (const auto* piece = dynamic_cast<const IPatternPiece*>(pattern))
            gone.push_back(piece);
    for (const Pair& pair : listParametricPointPair)
        for (const IPatternPiece* end : PatternEnds(pair))
            if (end && std::find(gone.begin(), gone.end(), end) != gone.end())
                return true;
    return false;
}

template <class Pair>
void TackPairList<Pair>::SetThreadLength(float displayValue)
{
    const float millimetres = Library::GetInstance()->FromDisplayUnit(displayValue);
    // One converted value goes to all pairs, so lengths set one by one through
    // SetPairThreadLengths are overwritten.
    for (Pair& pair : listParametricPointPair)
        pair.fLength = millimetres;
    ClearSimulationAfterTackEdit();
}

template <class Pair>
float TackPairList<Pair>::GetThreadLength() const
{
    if (listParametricPointPair.empty())
        return 0.0f;
    return Library::GetInstance()->ToDisplayUnit(listParametricPointPair.front().fLength);
}

template <class Pair>
std::vector<float> TackPairList<Pair>::GetPairThreadLengths() const
{
    std::vector<float> lengths;
    lengths.reserve(listParametricPointPair.size());
    for (const Pair& pair : listParametricPointPair)
        lengths.push_back(pair.fLength);
    return lengths;
}

template <class Pair>
void TackPairList<Pair>::SetPairThreadLengths(const std::vector<float>& millimetres)
{
    // The shorter list decides. With three lengths for five pairs, the first three pairs change
    // and the last two keep theirs; surplus lengths are ignored.
    const size_t count = std::min(millimetres.size(), listParametricPointPair.size());
    for (size_t i = 0; i < count; ++i)
        listParametricPointPair[i].fLength = millimetres[i];
    ClearSimulationAfterTackEdit();
}

template <class Pair>
void TackPairList<Pair>::Save(KqVariantMap& map)
{
    KqVariantArray pairs;
    for (const Pair& pair : listParametricPointPair) {
        KqVariantMap record;
        pair.SaveRecord(record);
        KqVariantArrayAppendIfSet(pairs, KqVariantFromMap(record));
    }
    KqVariantMapInsert(map, "listParametricPointPair", KqVariantFromList(pairs));
}

template <class Pair>
void TackPairList<Pair>::CopyPairsFrom(const TackPairList& source)
{
    // The element part is assigned by an explicit base call, so the members of this level have to
    // be copied by hand below. The pair list is replaced, not appended to.
    Element::operator=(source);
    selectMode = source.selectMode;
    listParametricPointPair = source.listParametricPointPair;
}

template <class Pair>
void TackPairList<Pair>::LoadPairRecords(const KqVariantMap& map, int version, const PatternList& patterns,
                                         unsigned int offset)
{
    KqVariantArray pairs;
    // Without the key the list stays as it was. With it the pairs are added behind those already
    // present, so a caller that wants only the loaded ones must start from an empty list.
    if (!KqVariantMapGetList(map, "listParametricPointPair", pairs))
        return;
    for (const KqVariant& entry : pairs) {
        KqVariantMap record;
        Pair pair;
        if (entry.toMap(record))
            pair.LoadRecord(record, version, patterns, offset);
        // The pair is appended even when the entry was no record, which keeps pair i matched to
        // entry i of a list loaded into an empty tack.
        listParametricPointPair.push_back(pair);
    }
}

template <class Pair>
bool TackPairList<Pair>::ReadLegacyPairCount(FILE* file, uint32_t& count)
{
    if (!ReadStreamUInt32(file, count))
        return false;
    // The constant is 64 bits wide, so the product cannot wrap for any 32-bit count. Three pairs
    // need 168 bytes; exactly 168 left is accepted, 167 is refused before a caller acts on the
    // count.
    if (count * kLegacyPairBytes > StreamBytesLeft(file)) {
        qCWarning(lcModel, "Tack: %u pairs announced, the stream ends first", count);
        return false;
    }
    return true;
}

template <class Pair>
bool TackPairList<Pair>::WriteLegacyHeader(FILE* file) const
{
    const float length = listParametricPointPair.empty() ? 0.0f : listParametricPointPair.front().fLength;
    // The count is written only if the length went out, and the order is part of the stream
    // layout.
    return WriteStreamFloat(file, length) &&
           WriteStreamUInt32(file, static_cast<uint32_t>(listParametricPointPair.size()));
}

// The member bodies live in this source file, so each Pair type must be instantiated here. A
// further type also needs its own PatternEnds overload.
template class TackPairList<ParametricPointPair>;
template class TackPairList<SolidClothParametricPointPair>;

} // namespace Quilvane
