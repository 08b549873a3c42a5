#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QSettings;

namespace Quilvane {

// The choices of the multiview snapshot dialog that outlive it: the image
// size, the options, the layout and every view's camera. The settings store
// and the ".mvs" settings file both hold this record; neither reads a
// widget, so both are tested and fuzzed without a display.
struct MultiviewSettings {
    struct View {
        // Camera position code of the view (0 to 7 presets, 8 a captured
        // camera whose matrix follows).
        int position = 0;
        // The 16 floats of the camera matrix in memory order.
        std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        bool operator==(const View&) const = default;
    };

    int preset = 12;
    int orientation = 0;
    double width = 1.0;
    double height = 1.0;
    int unit = 0;
    int resolution = 72;
    // The view-count box index: the view count minus 2.
    int viewCountIndex = 2;
    // The position in the layout box, not the layout code.
    int layoutIndex = 0;
    bool transparent = false;
    bool saveSeparate = false;
    QList<View> views;

    bool operator==(const MultiviewSettings&) const = default;
};

// The ".mvs" settings file: one value per line in the C locale's form.
// A file is read whole and checked before any value is handed out, so a
// damaged file changes nothing.
class MultiviewSettingsFile {
public:
    static constexpr int kPositionCount = 9;
    static constexpr int kCapturedPosition = 8;
    static constexpr int kMaxViews = 8;
    // Far above any file the writer makes (under a kilobyte).
    static constexpr qsizetype kMaxFileBytes = 64 * 1024;

    // The record, or nothing with the reason in error.
    static std::optional<MultiviewSettings> Read(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<MultiviewSettings> ReadFile(const QString& path, QString* error = nullptr);

    static QByteArray ToBytes(const MultiviewSettings& settings);
    // Through QSaveFile: the old file stays whole when writing fails.
    static bool Write(const QString& path, const MultiviewSettings& settings, QString* error = nullptr);

    // The matrix as the 16 texts of the store's "matrix" list and the file's
    // matrix line (column by column); back again, nothing unless exactly 16
    // finite numbers.
    static QStringList MatrixToTexts(const std::array<float, 16>& matrix);
    static std::optional<std::array<float, 16>> MatrixFromTexts(const QStringList& texts);
};

// The platform settings store of the dialog (application "Multiview
// Dialog"): groups "garment_window_size", "save_as", "layout", the views'
// groups under "items/VIEW3D" and "camera_status".
class MultiviewSettingsStore {
public:
    // The values the size and option keys hold beyond the settings file.
    struct Extra {
        double customWidth = -1.0;
        double customHeight = -1.0;
        int customUnit = 0;
        int customResolution = 72;
        bool allColorways = false;
        int layoutCode = 0;
        bool operator==(const Extra&) const = default;
    };

    static constexpr float kDefaultCameraDistance = 8000.0f;

    // Writes the size and option groups and, in multiview mode, the layout
    // and every view's group ("item_<index>").
    static void Store(QSettings& store, const MultiviewSettings& settings, const Extra& extra, bool multiview);
    // Takes into settings and extra only the keys present, so absent keys
    // keep the caller's defaults. The views present in the store replace
    // those of the record up to the stored view count.
    static void Load(QSettings& store, MultiviewSettings& settings, Extra& extra);

    static void StoreView(QSettings& store, int index, const MultiviewSettings::View& view);
    // A view absent from the store takes the default position of its index
    // and the given matrix.
    static MultiviewSettings::View LoadView(QSettings& store, int index, const std::array<float, 16>& fallback);
    static int DefaultPosition(int index);

    static float LoadCameraDistance(QSettings& store);
    static void SaveCameraDistance(QSettings& store, float distance);
    static void RemoveCameraDistance(QSettings& store);
    // What "Reset" clears; the camera distance goes with RemoveCameraDistance.
    static void Clear(QSettings& store);
};

} // namespace Quilvane
