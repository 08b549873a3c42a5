// The dialog's settings: the platform store and the ".mvs" settings files.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QSpinBox>

#include "Dialog/DialogMultiview.h"
#include "Dialog/PreviewItemWidget.h"
#include "Dialog/PreviewListWidget.h"
#include "FileDialog/FileDialogUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

const QString kFileFilter = QStringLiteral("Multiview Setting File (*.mvs)");

// The folder is kept under the separate application name "Path", not in the dialog's own store. It
// is empty until a settings file has been loaded or saved.
QString MvsFolder()
{
    QSettings paths(QCoreApplication::organizationName(), QStringLiteral("Path"));
    return paths.value(QStringLiteral("MvsFilePath")).toString();
}

void StoreMvsFolder(const QString& path)
{
    QSettings paths(QCoreApplication::organizationName(), QStringLiteral("Path"));
    paths.setValue(QStringLiteral("MvsFilePath"), GetFileDirectory(path));
}

} // namespace

// Reads the controls, not the members that mirror them, so the result is current even before
// StoreSettings has run. The views follow the order of GetItems(), which ApplySettings relies on
// to match them by position.
MultiviewSettings DialogMultiview::CollectSettings() const
{
    MultiviewSettings settings;
    settings.preset = sizeBox->currentIndex();
    settings.orientation = directionBox->currentIndex();
    settings.width = widthBox->value();
    settings.height = heightBox->value();
    settings.unit = unitBox->currentIndex();
    settings.resolution = ppiBox->value();
    settings.viewCountIndex = viewCountBox->currentIndex();
    // A combo box without a selection reports -1, which is stored as 0.
    settings.layoutIndex = std::max(0, layoutBox->currentIndex());
    settings.transparent = transparentBox->isChecked();
    settings.saveSeparate = separateBox->isChecked();
    for (const PreviewItemWidget* item : previewList->GetItems())
        settings.views << item->GetView();
    return settings;
}

// Puts a complete set of settings into the controls and then into the members that mirror them.
// changingControls is up while the code moves the controls and goes down before the previews are
// refreshed.
void DialogMultiview::ApplySettings(const MultiviewSettings& settings)
{
    changingControls = true;
    sizeBox->setCurrentIndex(settings.preset);
    currentPreset = settings.preset;
    directionBox->setCurrentIndex(settings.orientation);
    unitBox->setCurrentIndex(settings.unit);
    ShowUnit(settings.unit);
    widthBox->setValue(settings.width);
    heightBox->setValue(settings.height);
    // Read back from the boxes because a spin box rounds and clamps what it is given.
    // OnAcceptedDialog compares against this value, and an unrounded one would look like a size
    // typed by the user.
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    ppiBox->setValue(settings.resolution);
    viewCountBox->setCurrentIndex(settings.viewCountIndex);
    transparentBox->setChecked(settings.transparent);
    separateBox->setChecked(settings.saveSeparate);
    transparent = settings.transparent;
    saveSeparate = settings.saveSeparate;
    FillLayoutComboBox();
    // The index is held inside the refilled list: 5 with three entries selects 2. With an empty
    // list it becomes -1, and layoutCode on the next line becomes 0.
    layoutBox->setCurrentIndex(std::min(settings.layoutIndex, layoutBox->count() - 1));
    layoutCode = layoutBox->currentData().toInt();
    unit = settings.unit;
    ConvertSizeToUnit(unit);
    resolution = ppiBox->value();
    UpdatePixelSize();
    changingControls = false;
    RefreshPreviews(false);
    // Views only when the file was written for as many views as the list
    // holds.
    const std::vector<PreviewItemWidget*>& items = previewList->GetItems();
    if (static_cast<qsizetype>(items.size()) == settings.views.size()) {
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->SetView(settings.views.at(static_cast<qsizetype>(i)));
            // The view is stored as the item now holds it, under its position in the list.
            MultiviewSettingsStore::StoreView(*store, static_cast<int>(i), items[i]->GetView());
        }
        previewList->RefreshThumbnails();
    }
}

// Fills the controls from the platform store. The size list is not touched here: the preset is
// only remembered in storedPreset, and ApplyStoredPreset selects it.
void DialogMultiview::LoadSettings()
{
    MultiviewSettings settings = CollectSettings();
    // The values are matched by position, so their order must follow the members of Extra, here
    // and in StoreSettings.
    MultiviewSettingsStore::Extra extra{customSize.width(), customSize.height(), customUnit,
                                        customResolution,   allColorways,        layoutCode};
    MultiviewSettingsStore::Load(*store, settings, extra);
    // Without a stored preset the choice falls back to entry 12, the custom size.
    storedPreset = store->contains(QStringLiteral("garment_window_size/size_preset")) ? settings.preset : 12;
    customSize = QSizeF(extra.customWidth, extra.customHeight);
    customUnit = extra.customUnit;
    customResolution = extra.customResolution;
    allColorways = extra.allColorways;
    allColorwayBox->setChecked(allColorways);
    // The earlier state is put back at the end, so a caller that already raised the flag keeps it
    // raised.
    const bool wasChanging = changingControls;
    changingControls = true;
    directionBox->setCurrentIndex(settings.orientation);
    unitBox->setCurrentIndex(settings.unit);
    unit = settings.unit;
    ShowUnit(unit);
    widthBox->setValue(settings.width);
    heightBox->setValue(settings.height);
    ppiBox->setValue(settings.resolution);
    resolution = settings.resolution;
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    transparentBox->setChecked(settings.transparent);
    transparent = settings.transparent;
    separateBox->setChecked(settings.saveSeparate);
    saveSeparate = settings.saveSeparate;
    viewCountBox->setCurrentIndex(settings.viewCountIndex);
    // The store holds the layout as a code, while a settings file holds its index in the list.
    layoutCode = extra.layoutCode;
    FillLayoutComboBox();
    changingControls = wasChanging;
    previewList->SetGrid(settings.viewCountIndex + 2, layoutCode);
    previewList->SetCameraDistance(MultiviewSettingsStore::LoadCameraDistance(*store));
}

// The handler is called directly because setCurrentIndex emits nothing when that entry is already
// selected.
void DialogMultiview::ApplyStoredPreset()
{
    changingControls = true;
    sizeBox->setCurrentIndex(storedPreset);
    changingControls = false;
    OnChangePresetSize(storedPreset);
}

// Brings the members up to date from the controls before writing them, since the extra values are
// taken from members.
void DialogMultiview::StoreSettings()
{
    resolution = ppiBox->value();
    unit = unitBox->currentIndex();
    transparent = transparentBox->isChecked();
    allColorways = allColorwayBox->isChecked();
    // Outside multiview mode the member keeps its value, and the same condition is passed on to
    // Store.
    if (mode == MultiviewMode)
        saveSeparate = separateBox->isChecked();
    // With a preset selected the last custom size is left alone, so it can still be returned to.
    if (sizeBox->currentIndex() == 12)
        customSize = QSizeF(widthBox->value(), heightBox->value());
    MultiviewSettingsStore::Store(
        *store, CollectSettings(),
        {customSize.width(), customSize.height(), customUnit, customResolution, allColorways, layoutCode},
        mode == MultiviewMode);
    store->sync();
}

// The file is read completely before anything is applied, so a failed read changes neither the
// dialog nor the remembered folder.
bool DialogMultiview::LoadSettingsFile(const QString& path, QString* error)
{
    const std::optional<MultiviewSettings> settings = MultiviewSettingsFile::ReadFile(path, error);
    if (!settings)
        return false;
    ApplySettings(*settings);
    StoreMvsFolder(path);
    return true;
}

// Writes the controls as they stand, without the dialog being accepted. The folder is remembered
// only after a successful write.
bool DialogMultiview::SaveSettingsFile(const QString& path, QString* error)
{
    if (!MultiviewSettingsFile::Write(path, CollectSettings(), error))
        return false;
    StoreMvsFolder(path);
    return true;
}

void DialogMultiview::OnSaveSettingsFile()
{
    QString path = GetSaveFileNameWrapper(this, tr("Save File"), MvsFolder(), kFileFilter);
    // An empty path means the user cancelled, which is not reported as an error.
    if (path.isEmpty())
        return;
    // The ending is added to the name, not swapped in: "a.MVS" stays, while "a.txt" becomes
    // "a.txt.mvs".
    if (GetFileExtensionIfAny(GetFileName(path)).compare(QLatin1String("mvs"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".mvs");
    QString error;
    if (!SaveSettingsFile(path, &error))
        ShowMessageBox(error);
}

void DialogMultiview::OnLoadSettingsFile()
{
    const QString path = GetOpenFileNameWrapper(this, tr("Open File"), MvsFolder(), kFileFilter);
    if (path.isEmpty())
        return;
    QString error;
    if (!LoadSettingsFile(path, &error))
        ShowMessageBox(error);
}

// Takes effect on the store at once, so cancelling the dialog afterwards does not bring the old
// settings back. The camera distance has a removal call of its own beside Clear.
void DialogMultiview::OnResetDialog()
{
    SetDefaults();
    previewList->ClearItems();
    MultiviewSettingsStore::RemoveCameraDistance(*store);
    previewList->SetCameraDistance(MultiviewSettingsStore::kDefaultCameraDistance);
    MultiviewSettingsStore::Clear(*store);
    store->sync();
    FillLayoutComboBox();
    previewList->SetGrid(4, 0);
    OnChangePreviewLayout(QStringLiteral("Horizontal"));
    // Set first because ApplyStoredPreset selects whatever this member holds, which would
    // otherwise still be the preset loaded earlier.
    storedPreset = 12;
    ApplyStoredPreset();
}

} // namespace Quilvane
