#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QSizeF>
#include <QStringList>

#include "KqWidget/KqDialog.h"
#include "Source/Common/MultiviewSettingsFile.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSettings;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace Quilvane {

class PreviewListWidget;
class TitleBar;

// The snapshot and multiview capture dialog of the 3D window: the size of
// one image (preset or custom, in a unit with a resolution), a transparent
// background, and for the multiview capture the views, their layout and
// cameras. "Save" checks the size, stores the settings and writes the
// image; every write is checked and a failure keeps the dialog open.
class DialogMultiview : public KqDialog {
    Q_OBJECT
public:
    enum Mode { SingleMode = 0, MultiviewMode = 1 };
    // Without a store the platform store of the application "Multiview
    // Dialog" serves.
    explicit DialogMultiview(QWidget* parent, std::unique_ptr<QSettings> store = nullptr);
    ~DialogMultiview() override;

    void SetMode(int mode);
    int GetMode() const { return mode; }
    // With the tabs the user picks the single image or the multiview on the
    // dialog's "Single" and "Multiview" pages; without them the command's
    // kind decides.
    void SetTabsShown(bool shown);
    QTabWidget* GetTabWidget() const { return tabWidget; }
    // The 3D window's size, the default of the custom size.
    void SetWindowSize(QSize size);
    void SetOutputPath(const QString& path) { outputPath = path; }
    const QString& GetOutputPath() const { return outputPath; }
    void SetRenderer(const std::function<QImage(const MultiviewSettings::View&, QSize, bool)>& render);
    void SetCameraGrabber(const std::function<std::array<float, 16>()>& grab);
    // Puts the 3D window back as it was before the dialog showed; run by
    // "Save" after the files are written and by "Cancel".
    void SetRestoreWindow(std::function<void()> restore) { restoreWindow = std::move(restore); }

    // The document's colourways for "Save All Colorways": their names, the
    // current one and the switch to one. Without them the option is hidden.
    struct Colorways {
        std::function<QStringList()> names;
        std::function<int()> current;
        std::function<void(int)> makeCurrent;
    };
    void SetColorways(Colorways hooks);

    // Reads the store into the boxes (absent keys keep them), then selects
    // the stored preset.
    void LoadSettings();
    void StoreSettings();
    void ApplyStoredPreset();

    QSizeF GetPixelSize() const { return pixelSize; }
    int GetResolution() const { return resolution; }
    bool IsTransparent() const { return transparent; }
    bool IsSaveSeparate() const { return saveSeparate; }
    PreviewListWidget* GetPreviewList() const { return previewList; }
    QSize GetGrid() const;

    // The dialog's choices as the settings file holds them, and back; a
    // record whose view count differs from the list leaves the views.
    MultiviewSettings CollectSettings() const;
    void ApplySettings(const MultiviewSettings& settings);
    // Reads a settings file whole; a file that cannot be read or is damaged
    // changes nothing and its reason is in error.
    bool LoadSettingsFile(const QString& path, QString* error = nullptr);
    bool SaveSettingsFile(const QString& path, QString* error = nullptr);

    // Checks the size, then renders and writes the output (the composite in
    // multiview mode, with the separate view files when asked).
    bool SaveSnapshot(const QString& path, QString* error = nullptr);
    // SaveSnapshot of the output path, or with "Save All Colorways" of one
    // file per colourway, each rendered with its colourway current; the
    // colourway current before is current again afterwards.
    bool SaveOutputs(QString* error = nullptr);
    // The size messages of the current boxes; empty when the size may be
    // saved.
    QString CheckImageSize() const;

    // The per-view file of an output path: "<base>_01.png" …
    static QString MakeNumberedPath(const QString& path, int index);
    // The output's base name as text and its per-view files that exist as
    // a file list, for pasting elsewhere; after a save when the preference
    // the main window answers with is on.
    void CopyOutputsToClipboard() const;
    void SetClipboardCopyPreference(std::function<bool()> isOn) { clipboardCopyOn = std::move(isOn); }

public Q_SLOTS:
    void OnAcceptedDialog();
    void OnCloseDialog();
    void OnResetDialog();
    void OnSetTransparent();
    void OnChangePresetSize(int index);
    void OnUpdateChangedWindowValue();
    void OnChangeUnit(int index);
    void OnChangedWindowSizeDirection(int index);
    void OnChangePPI();
    void OnChangePreviewCount(int index);
    void OnChangePreviewLayout(const QString& text);
    void OnClickedSyncButton();
    void OnSaveSettingsFile();
    void OnLoadSettingsFile();
    void OnChangeTabWidget(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void SetDefaults();
    void FillLayoutComboBox();
    void ApplyOrientation();
    void ConvertSizeToUnit(int newUnit);
    // Unit labels, decimals and the resolution row of a unit.
    void ShowUnit(int shownUnit);
    void UpdateResolution(bool fromPreset);
    void UpdatePixelSize();
    void RefreshPreviews(bool rebuild);
    float PixelsPerUnit() const;

    std::unique_ptr<QSettings> store;
    std::function<void()> restoreWindow;
    Colorways colorways;
    int mode = MultiviewMode;
    QString outputPath;
    QSize windowSize{640, 480};
    QSizeF pixelSize{-1.0, -1.0};
    QSizeF storedSize{-1.0, -1.0};
    QSizeF customSize{-1.0, -1.0};
    int customUnit = 0;
    int customResolution = 72;
    int currentPreset = 0;
    int storedPreset = 12;
    int unit = 0;
    int resolution = 72;
    int layoutCode = 0;
    bool transparent = false;
    bool saveSeparate = false;
    std::function<bool()> clipboardCopyOn;
    bool allColorways = false;
    bool changingControls = false;

    TitleBar* titleBar = nullptr;
    QTabWidget* tabWidget = nullptr;
    QGridLayout* topLayout = nullptr;
    QWidget* frame = nullptr;
    bool tabsShown = false;
    QComboBox* sizeBox = nullptr;
    QComboBox* directionBox = nullptr;
    QDoubleSpinBox* widthBox = nullptr;
    QDoubleSpinBox* heightBox = nullptr;
    QLabel* widthUnitLabel = nullptr;
    QLabel* heightUnitLabel = nullptr;
    QLabel* unitLabel = nullptr;
    QComboBox* unitBox = nullptr;
    QLabel* resolutionLabel = nullptr;
    QSpinBox* ppiBox = nullptr;
    QLabel* ppiLabel = nullptr;
    QCheckBox* transparentBox = nullptr;
    QCheckBox* separateBox = nullptr;
    QCheckBox* allColorwayBox = nullptr;
    QComboBox* viewCountBox = nullptr;
    QComboBox* layoutBox = nullptr;
    QToolButton* syncButton = nullptr;
    QToolButton* loadButton = nullptr;
    QToolButton* saveButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* previewSection = nullptr;
    QWidget* layoutSection = nullptr;
    PreviewListWidget* previewList = nullptr;
};

} // namespace Quilvane
