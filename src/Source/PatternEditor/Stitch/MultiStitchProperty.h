#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class PuckeringProperty;
class StitchProperty;

// A multi-stitch preset: up to five parallel stitch lines drawn as one
// topstitch, each with a puckering entry (type code 45) at the same index.
// Made empty, then filled by its owner or read from a record, its preset
// file (Element::LoadPreset, which the stitch code overrides) or an older
// garment stream.
class MultiStitchProperty : public Element {
public:
    static constexpr int kElementType = 43;
    static constexpr int kLineSlots = 5;

    // No lines yet.
    MultiStitchProperty();
    // A new identity with the other's values.
    MultiStitchProperty(const MultiStitchProperty& other);
    MultiStitchProperty& operator=(const MultiStitchProperty&) = delete;
    ~MultiStitchProperty() override;

    // Copies the name, the preset index, every stitch line and puckering
    // entry (the lists take the other's lengths), the offsets and the active
    // count. The element's identity and reference count stay.
    MultiStitchProperty& Assign(const MultiStitchProperty& other);
    bool operator==(const MultiStitchProperty& other) const;
    bool operator!=(const MultiStitchProperty& other) const { return !(*this == other); }

    // The record: "qsMultiStitchPresetName", "listStitch", "listPuckering",
    // "bUseStitchDistance", "fAddtionalOffset", "iStitchOffsetIndex". The
    // puckering list comes out as long as the stitch list.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);
    // Reads the older stream form of the version: name, stitch lines and
    // puckering entries. The lines come out enabled first, the enabled ones
    // by offset, with their distances derived from the offsets; the
    // puckering entries are padded or trimmed to the stitch count. False
    // when the stream ends early or holds a count it cannot; the preset is
    // then unchanged.
    bool LoadFromStream(FILE* file, const QString& folder, int version);

    // Five default stitch lines, each with its puckering entry, in place of
    // the lines held; the name becomes name ("None" when empty).
    void CreateDefaultStitches(const QString& name);

    // Never empty: "None" stands for no name.
    QString GetPresetName() const { return qsPresetName; }
    void SetPresetName(const QString& name);
    int GetPresetIndex() const { return iPresetIndex; }

    int GetStitchCount() const { return static_cast<int>(stitches.size()); }
    // Null outside the list.
    StitchProperty* GetStitch(int index) const;
    // Takes the stitch line as the last one, with a new puckering entry when
    // the puckering list is shorter; a null line is ignored.
    void AppendStitch(std::unique_ptr<StitchProperty> stitch);
    int GetPuckeringCount() const { return static_cast<int>(puckerings.size()); }
    PuckeringProperty* GetPuckering(int index) const;
    // The puckering list as long as the stitch list: new entries of type
    // code 45 at the end, or the surplus dropped.
    void MatchPuckeringsToStitches();

    int GetActiveStitchCount() const { return iActiveCount; }
    // The number of lines shown; needs five stitch lines. Above 5 gives 5,
    // negative gives 1. Line 0 stays on; a line switched on copies line 0.
    void SetLineCount(int count);
    int GetLineCount() const { return iActiveCount; }
    int CountEnabledStitches() const;
    // The thread-thickness unit of the preferences ("Tex", "Ticket (Tkt)",
    // "Metric (Nm)", "Denier (Den)", "System Unit") as 0 to 4; 0 unset.
    static int GetDefaultThreadThicknessUnit();

    float GetAdditionalOffset() const { return fAdditionalOffset; } // mm
    void SetAdditionalOffset(float mm) { fAdditionalOffset = mm; }
    int GetStitchOffsetIndex() const { return iStitchOffsetIndex; }
    void SetStitchOffsetIndex(int index) { iStitchOffsetIndex = index; }

    // With five stitch lines, line i lies at base plus the distances of the
    // enabled lines 1 to i.
    void UpdateStitchOffsets(float base);
    // UpdateStitchOffsets from the additional offset.
    void LayOutStitchOffsets();

    // The Library's multi-stitch preset at index - 1 (0 for 0); an index
    // beyond them selects 0. Negative: nothing.
    void SelectPreset(int index) override;
    // The values of the Library's first preset file.
    void ResetToDefault();

    // Every file the enabled stitch lines use, and the default stitch image.
    void CollectFiles(std::set<QString>& files) const;
    // The type-code check of every puckering entry.
    void CheckPuckeringEntries() const;

    // The preset's own preview: its stitch lines over white, kind 1 or 2.
    void RenderPreview(int width, int height, int kind);
    void UpdatePreview() { RenderPreview(36, 36, 1); }
    const QImage& GetPreviewPixmap() const { return preview; }

private:
    using StitchList = std::vector<std::unique_ptr<StitchProperty>>;
    using PuckeringList = std::vector<std::unique_ptr<PuckeringProperty>>;
    static void MoveEnabledStitchesFirst(StitchList& lines);
    static void SortEnabledStitchesByOffset(StitchList& lines);
    static void UpdateStitchDistancesFromOffsets(StitchList& lines);
    static std::unique_ptr<PuckeringProperty> MakePuckeringEntry();
    // The stitch's setters take the display unit; the preset lays lines out
    // in millimetres.
    static void SetLineOffsetMM(StitchProperty& line, float mm);
    static void SetLineDistanceMM(StitchProperty& line, float mm);

    QString qsPresetName;
    int iPresetIndex = 0;
    StitchList stitches;
    PuckeringList puckerings;
    int iActiveCount = 1;
    float fAdditionalOffset = 0.0f;
    int iStitchOffsetIndex = 0;
    QImage preview;
};

} // namespace Quilvane
