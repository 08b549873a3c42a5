#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Source/PatternEditor/Sewing/Basting.h"

namespace Quilvane {

// What both kinds of tack share: their list of point pairs, each with its
// thread length, and the record form of that list. Pair is
// ParametricPointPair or SolidClothParametricPointPair.
template <class Pair>
class TackPairList : public Basting {
public:
    ~TackPairList() override { ClearPairs(); }

    const std::vector<Pair>& GetPairs() const { return listParametricPointPair; }
    std::vector<Pair>& GetPairs() { return listParametricPointPair; }
    void ClearPairs() { listParametricPointPair.clear(); }

    // Every pair's length, given in the display unit; clears the simulation.
    void SetThreadLength(float displayValue) override;
    // The first pair's, in the display unit; 0 without pairs.
    float GetThreadLength() const override;
    std::vector<float> GetPairThreadLengths() const override;
    void SetPairThreadLengths(const std::vector<float>& millimetres) override;
    // Whether the pattern end of some pair lies on one of the patterns.
    bool LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const override;
    // "listParametricPointPair" only: neither name nor mode nor length.
    void Save(KqVariantMap& map) override;

protected:
    // The element part (the ID is kept), the select mode and every pair.
    void CopyPairsFrom(const TackPairList& source);
    // Appends the pairs of "listParametricPointPair"; an entry that is not a
    // record gives a reset pair.
    void LoadPairRecords(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);
    // The pair count of a stream; false when the stream cannot hold that
    // many pairs.
    static bool ReadLegacyPairCount(FILE* file, uint32_t& count);
    // The thread length of the first pair, then the count.
    bool WriteLegacyHeader(FILE* file) const;

    std::vector<Pair> listParametricPointPair;
};

} // namespace Quilvane
