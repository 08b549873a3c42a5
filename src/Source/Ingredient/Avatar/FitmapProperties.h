#pragma once

#include <array>
#include <vector>

#include <QString>

namespace Quilvane {

// How the three fit-map kinds (0 stress, 1 strain, 2 fit) are shown: per kind
// the value ranges of the legend with their names, colours and opacities, the
// display unit, the colour and display types and the direction switches.
// The Library owns one, read from the settings when it is made; the fit-map
// dialog makes its own the same way. GUI thread only.
class FitmapProperties {
public:
    static constexpr int kKindCount = 3;
    // A stored range count outside this bound is not trusted: the row takes
    // its defaults.
    static constexpr int kMaxRangeCount = 64;

    struct Range {
        QString name;
        // kPa for a pressure kind, percent otherwise.
        float value = 0.0f;
        std::array<float, 3> color{0.0f, 0.0f, 0.0f};
        float opacity = 0.0f;
    };

    struct Row {
        int rangeCount = 4;
        int displayUnit = 0; // 0 kPa, 1 gf/cm2, 2 mmHg
        int colorType = 0; // 0 gradation, 1 section
        int displayType = 0; // 0 mesh, 1 face, 2 point
        std::vector<Range> ranges; // descending values, the highest first
        bool ShowWeft = true;
        bool ShowWarp = true;
        bool ShowShear = true;
    };

    struct Rgba {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        float alpha = 0.0f;
    };

    // Loads rows 1, 0 and 2 from the settings (default counts 8, 8, 2).
    FitmapProperties();
    virtual ~FitmapProperties();

    // Null for a kind outside 0..2.
    Row* GetRow(int kind);
    const Row* GetRow(int kind) const;

    // The defaults of the kind with count ranges. Kinds 0 and 1 accept only
    // 4 and 8, kind 2 at least 2; any other count leaves the row as it is.
    void SetDefaultRanges(int kind, int count);
    // Reads r/Latest_Range_Count; loads the saved ranges for it, or resets the
    // row to defaultCount when none are saved.
    void Load(int kind, int defaultCount);
    // The row's settings, the ranges from the subgroup of the count. A count
    // outside 1..kMaxRangeCount (2.. for kind 2) resets the row instead.
    void LoadSavedRanges(int kind, int count);
    bool HasSavedRanges(int kind, int count) const;
    // Writes every key of the row for its current count.
    void SaveSettings(int kind) const;

    // The stress value (kind 0, and kind 2 while the fit map is not strain
    // based) into and out of the row's display unit.
    float ToDisplayUnit(int kind, float value) const;
    float FromDisplayUnit(int kind, float value) const;
    QString GetUnitText(int kind) const;
    // "<value in the display unit, 2 decimals> <unit text>".
    QString GetValueText(int kind, float value) const;
    // The colour and opacity the kind's legend gives the value.
    Rgba GetColor(int kind, float value) const;

    // One text of the fit-map legend, at a 2D position relative to the top
    // right corner of the legend's colour bar (y up).
    struct LegendLabel {
        QString text;
        float x = 0.0f;
        float y = 0.0f;
    };
    // The legend's texts at the user-interface scale: for kinds 0 and 1 each
    // range's value and the unit; for kind 2 each range's name, the share of
    // the garment's area above it (ratios, 0..1) and its spot count. A level
    // without a ratio or count reads 0.
    std::vector<LegendLabel> GetLegendLabels(int kind, float scale, const std::vector<float>& ratios,
                                             const std::vector<int>& spotCounts) const;

    // The process-wide choice of the fit map's variant (true at start): the
    // share of the fabric's largest stretch instead of the tension.
    static bool IsStrainBasedFitMap();
    static void SetStrainBasedFitMap(bool on);

    static QString GetDisplayUnitText(int unit);

private:
    bool UsesPressureUnit(int kind) const;

    std::array<Row, kKindCount> rows;
};

} // namespace Quilvane
