#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Basting;
class Shape2D;
class TackLine;

// A pair of tacked lines and the tacks generated between them; it owns both
// lines and the tacks.
// Several garment containers may share one (undo snapshots); its own use
// count tells the last holder to delete it.
class TackLinePair : public Element {
public:
    TackLinePair();
    ~TackLinePair() override;
    TackLinePair(const TackLinePair&) = delete;
    TackLinePair& operator=(const TackLinePair&) = delete;

    unsigned int GetUseCount() const { return uiUseCount; }
    void IncreaseUseCount() { ++uiUseCount; }
    // Never below 0.
    void DecreaseUseCount()
    {
        if (uiUseCount > 0)
            --uiUseCount;
    }

    // Only valid pairs are drawn and simulated; the cloth controller sets it
    // from IsPlacementValid.
    bool IsValid() const { return bValid; }
    void SetValid(bool value) { bValid = value; }
    // Both lines can still be placed on their meshes.
    bool IsPlacementValid() const;
    // Whether a point of either line is placed on one of the patterns.
    bool LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const;
    TackLine& GetLine(int index) const { return index == 0 ? *tackLine0 : *tackLine1; }
    // The other line of the pair; null for a line of another pair.
    TackLine* GetOtherLine(const TackLine* line) const;
    bool IsShowBothLines() const { return bShowBothLines; }
    void SetShowBothLines(bool value) { bShowBothLines = value; }

    const std::vector<Basting*>& GetBastingList() const { return listBasting; }
    // Takes ownership; null is ignored.
    void AddBasting(Basting* basting);
    // Deletes every basting.
    void ClearBastings();

    // The first basting's, in the display unit; 0 without bastings.
    float GetThreadLength() const;
    // Every basting's, in the display unit.
    void SetThreadLength(float displayValue);
    // The pair lengths of every basting in millimetres, basting after
    // basting in list order; setting hands each basting its own stretch of
    // the list, so that what was read is put back tack by tack.
    std::vector<float> GetPairThreadLengths() const;
    void SetPairThreadLengths(const std::vector<float>& millimetres);

    // Selection of the lines and their pick points.
    bool IsLineSelected() const;
    bool HasSelectedPoint() const;
    bool IsAnythingSelected() const { return IsLineSelected() || HasSelectedPoint(); }
    // Line 0 or 1 when it or one of its pick points is selected; null
    // otherwise and for any other index.
    TackLine* GetLineWithSelection(int index) const;

    // The tacks again from the draw points of both lines: the longer line
    // gets one tack per draw point and the shorter one's points are shared
    // by neighbouring tacks. A line whose first pick point lies on an avatar
    // skin gives the avatar end (line 0 first), on the cloth controller's
    // collision mesh that the point names; a point off those meshes, or no
    // cloth controller, ties no tack. The tacks start with thread length 0.
    // No tacks while a line has no draw points.
    void RebuildTacks();
    // Reverses the lines asked for and rebuilds the tacks; a reversal
    // changes no tack count, so the tacks keep their thread lengths.
    void Reverse(bool first, bool second);
    // Reverses each line that is selected or has a selected pick point.
    void ReverseSelectedLines();

private:
    unsigned int uiUseCount = 1;
    bool bValid = true;
    bool bShowBothLines = true;
    std::vector<Basting*> listBasting;
    std::unique_ptr<TackLine> tackLine0;
    std::unique_ptr<TackLine> tackLine1;
};

} // namespace Quilvane
