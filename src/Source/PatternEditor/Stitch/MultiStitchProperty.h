#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class PuckeringProperty;
class StitchProperty;

// A multi-stitch preset: several stitch lines drawn as one topstitch, each
// with a puckering entry (type code 45). Made empty, then read from its
// preset file through Element::LoadPreset, which the stitch code overrides,
// or from an older garment stream.
class MultiStitchProperty : public Element {
public:
    MultiStitchProperty();
    ~MultiStitchProperty() override;

    // Reads the older stream form of the version: name, stitch lines and
    // puckering entries. The lines come out enabled first, the enabled ones
    // by offset, with their distances derived from the offsets. False when
    // the stream ends early or holds a count it cannot; the preset is then
    // unchanged.
    bool LoadFromStream(FILE* file, const QString& folder, int version);

    // Never empty: "None" stands for no name.
    QString GetPresetName() const { return qsPresetName; }
    int GetStitchCount() const { return static_cast<int>(stitches.size()); }
    // Null outside the list.
    StitchProperty* GetStitch(int index) const;
    // Takes the stitch line as the last one; a null line is ignored.
    void AppendStitch(std::unique_ptr<StitchProperty> stitch);
    int GetPuckeringCount() const { return static_cast<int>(puckerings.size()); }
    PuckeringProperty* GetPuckering(int index) const;
    int GetActiveStitchCount() const { return iActiveCount; }
    float GetAdditionalOffset() const { return fAdditionalOffset; } // mm
    int GetStitchOffsetIndex() const { return iStitchOffsetIndex; }

private:
    using StitchList = std::vector<std::unique_ptr<StitchProperty>>;
    static void MoveEnabledStitchesFirst(StitchList& lines);
    static void SortEnabledStitchesByOffset(StitchList& lines);
    static void UpdateStitchDistancesFromOffsets(StitchList& lines);

    QString qsPresetName;
    StitchList stitches;
    std::vector<std::unique_ptr<PuckeringProperty>> puckerings;
    int iActiveCount = 1;
    float fAdditionalOffset = 0.0f;
    int iStitchOffsetIndex = 0;
};

} // namespace Quilvane
