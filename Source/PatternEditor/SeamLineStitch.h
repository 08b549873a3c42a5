#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Source/Ingredient/ElementVector.h"
#include "Source/PatternEditor/ThickParametricLine.h"

namespace Quilvane {

class KqVariantMap;
class PatternList;
class SeamLinePair;
class SeamLinePairGroup;
class TopStitchStyleProperty;

// A topstitch or puckering laid along one side line of a seam: a thick line
// on that line's shape (element type code 54 until its type is set).
class SeamLineStitch : public ThickParametricLine {
public:
    static constexpr int kElementType = 54;

    SeamLineStitch();
};

// One topstitch or puckering placed on a seam: the stitches it lays on the
// lines of the seam's two sides. The pair owns its stitches.
class SeamLineStitchPair : public ThickParametricLine {
public:
    static constexpr int kTopstitchPairType = 55;

    SeamLineStitchPair();
    ~SeamLineStitchPair() override;

    // Side 0 or 1; another side is a programming error and gives side 0.
    const std::vector<SeamLineStitch*>& GetStitches(int side) const;
    // Takes the stitch as the last of the side; null is ignored.
    void AddStitch(int side, SeamLineStitch* stitch);
    void DeleteStitches();

    // Every stitch of side 0, then of side 1, takes the materials of the
    // current colourway.
    void RefreshColorway();

    // Lays one stitch per side line of the group over the pair's stretch,
    // and takes the group as owner (SeamLineStitchPairStandIn.cpp).
    void AttachWhole(SeamLinePairGroup* group);
    // The style on the pair and its stitches.
    void ApplyStitchStyle(TopStitchStyleProperty* style, bool rebuild);

    // --- Saved forms (SeamLineStitchRecord.cpp). ---
    // A fresh pair: no stitches, the stretch 0 … 1, the flags clear,
    // direction type 2, no owner.
    void Init();
    SeamLinePairGroup* GetOwnerGroup() const { return pOwnerGroup; }
    void SetOwnerGroup(SeamLinePairGroup* group) { pOwnerGroup = group; }
    // The pair's thick-line type, and with it every stitch's.
    void SetStitchType(int type);
    int32_t GetDirectionType() const { return enTopStitchStyleDirectionType; }
    void SetDirectionType(int32_t type) { enTopStitchStyleDirectionType = type; }
    // Both side lists of stitch records, the stretch and the flags.
    using ThickParametricLine::Save;
    void Save(KqVariantMap& map) override;
    void Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              uint32_t offset, const QString& folder);
    // The older stream form; the stitches lie on the shapes of the seam
    // pair's sides. False when the stream ends early (the pair keeps what
    // was read).
    bool LoadLegacy(FILE* file, int version, const SeamLinePair* seamPair, SeamLinePairGroup* owner);

private:
    std::vector<SeamLineStitch*>& Side(int side);

    SeamLinePairGroup* pOwnerGroup = nullptr;
    bool bFlip = false;
    bool bBothSideOnInnserShape = false;
    bool bSewingDirection = false;
    bool bCurved = false;
    int32_t enTopStitchStyleDirectionType = 2;

    std::vector<SeamLineStitch*> listSeamLineStitch0;
    std::vector<SeamLineStitch*> listSeamLineStitch1;
};

// The topstitch or puckering pairs of a seam; the seam's lists own them.
class SeamLineStitchPairList : public ElementVector<SeamLineStitchPair*> {
public:
    explicit SeamLineStitchPairList(bool ownsItems = true) : ElementVector<SeamLineStitchPair*>(ownsItems) {}

    // Every pair refreshes its stitches for the current colourway.
    void RefreshColorway();

    // One map per pair (SeamLineStitchRecord.cpp).
    void Save(KqVariantArray& out) const;
    // Appends one pair per entry; an entry that is not a map reads as an
    // empty one.
    void Load(const KqVariantArray& entries, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              uint32_t offset, const QString& folder);
    // A u32 count bounded by the bytes left, then the pairs. False when the
    // stream ends early; the pairs read so far are kept.
    bool LoadLegacy(FILE* file, int version, const SeamLinePair* seamPair, SeamLinePairGroup* owner);
};

} // namespace Quilvane
