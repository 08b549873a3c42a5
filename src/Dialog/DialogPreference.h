#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "KqWidget/KqDialog.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "ui_DialogPreference.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QSettings;
class QTreeWidgetItem;

namespace Quilvane {

class Quilvanix;
class TitleBar;

// The user settings dialog: seven pages of preferences kept in the settings
// store. There is no apply step: every control stores its value the moment
// it changes and applies it where the running program has a counterpart, so
// closing the dialog in any way loses nothing. Values are loaded before the
// controls are connected, so loading runs none of their handlers.
class DialogPreference : public KqDialog, private Ui::DialogPreference {
    Q_OBJECT
public:
    // Builds the form, loads every page from the store and connects the
    // controls; the caller runs it with exec().
    DialogPreference(const DialogContext& context, Quilvanix* mainWindow);
    ~DialogPreference() override;

    // Captures keys on the shortcut tree; other objects go to KqDialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void OnOpenProjectFile();
    void OnSetProjectFile();
    void OnValueChanged(QTreeWidgetItem* row, int column);
    void OnValueChanged();
    void OnValueChanged(double value);
    void OnValueChanged(int index);
    void OnArrangementPointRadiusValueChanged(double value);
    void OnParticleDistanceValueChanged(double value);
    void OnChangeDefaultViewControl(int index);
    void OnToggledSmartPanningON(bool on);
    void OnRegistryAntiAliasing(int id);
    void OnRegistryViewShadow(int state);
    void OnRegistryUseShader(int state);
    void OnRegistryUseVBOs(int state);
    void OnRegistryUseNormalBump(int state);
    void OnChangeArrangementType(int index);
    void OnUnitValueChangeToInch();
    void OnUnitValueChangeToCentimeter();
    void OnUnitValueChangeToMilimeter();
    void OnUnitValueChange(int index);
    void OnDefaultThreadThicknessValueChange(int index);
    void OnChangeTraskelSignInType();
    void OnSetEmailAddress();
    void OnSetEmailPassword();
    void OnToggledMultiViewCaptureClipboardCopy_ON(bool on);
    void OnToggleSpreadCutPatterns(bool on);
    void OnToggleUseLigneSize(bool on);
    void OnToggledMetaDataCheckBox(bool on);
    void OnChangeMeshTypePreferenceToTriangle();
    void OnChangeMeshTypePreferenceToQuadrangle();
    void OnChangeAutoSaveFileType(int index);
    void SetGizmoKey();
    void OnResizingUICheckBox(bool on);
    void OnChangeScreenRatioComboBox(int index);
    void OnChangeGizmoTypePreferenceToUnified();
    void OnChangeGizmoTypePreferenceToDivided();
    void OnCameraAxisYPosValueChanged(double value);
    void OnCameraAxisXAngleValueChanged(double value);
    void OnUseShader();
    void OnOpenDefaultFiles(int row);
    void OnResetDefaultFiles(int row);
    void OnSetDefaultFiles();
    void OnResetCurrentTab();
    void OnResetShortcutItem();
    void OnDeleteShortcutItem();
    void OnButtonStateChanged(QTreeWidgetItem* row, int column);
    void OnFontFamilyChanged(int index);
    void OnFontSizeChanged(int index);
    void OnAutoSaveTimeIntervalEditingFinished();
    void OnChangedOrientationFor3DToolbar(int index);
    void OnChangedOrientationFor2DToolbar(int index);
    void OnToggledModularCompatibleOption(bool on);
    void OnToggledModularFabricOption(bool on);
    void OnToggledUsedTooltipOption(bool on);

private:
    // The frame: loading order, style and the other pages' connections.
    void LoadSettings();
    void ApplyStyleSheets();
    void SetShortcutColumnWidths();
    void ConnectGraphicAndOtherSignals();
    // "On" while checked, "Off" otherwise.
    static void SetOnOffText(QAbstractButton* checkBox);

    // Loaders and resets of the general, account, font and file options.
    void LoadAccountOptions();
    void LoadGeneralOptions();
    void ResetDefaultFilesPage();
    void ResetFontPage();
    void ResetOthersPage();

    // The shortcut tree of the main window's menus, its key capture, resets.
    void ConnectShortcutSignals();
    void DisconnectShortcutSignals();
    // The enabled menus of the main window's menu bar, in child order; none
    // without a main window.
    QList<QMenu*> MenuBarMenus() const;
    void AddMenuRow(QMenu* menu);
    void AddMenuChildRows(QMenu* menu, QTreeWidgetItem* row);
    // Fills actionRows with the rows that have no children.
    void CollectActionRows();
    // Top-most first.
    QList<QTreeWidgetItem*> CollectAncestorRows(QTreeWidgetItem* row) const;
    void LoadMenuShortcuts(QMenu* menu, QSettings& settings, const QList<QTreeWidgetItem*>& rows);
    void WriteRowSetting(QTreeWidgetItem* row, const QString& name, QSettings& settings, const QString& text);
    bool CheckShortcutConflict(const QString& text);
    void ResetAllShortcuts();
    void SetSimulationStopShortcut(int preset);
    void RefreshRowsFromActions(const QList<QTreeWidgetItem*>& rows);
    void WarnCreatePinKeyInUse();
    void AddFunctionShortcutRows();

    // The 3D view-control bindings, their conflict rules and the presets.
    void ConnectViewControlSignals();
    void DisconnectViewControlSignals();
    void CollectViewControlInputs(QWidget* page);
    void LoadViewControlPage();
    void LoadViewControlInput(QSettings& settings, QWidget* input, const QStringList& storedKeys);
    void SaveViewControlPage();
    void SaveViewControlInput(QWidget* input, QSettings& settings);
    // The accepted preset from the store, and the preset list at the stored
    // choice, before the lists are connected.
    void LoadAcceptedPreset();
    void SelectStoredPreset();
    void AddSpaceChoices();
    void RemoveSpaceChoices();
    void SetBindingListsEnabled(bool on);
    void UpdateGroupKeyLists(QComboBox* list);
    void UpdateBindingColors();
    bool ApplyKeyRule(QComboBox* list);
    bool ApplyLeftButtonRule(QComboBox* list);
    bool IsBindingInUse(QComboBox* list) const;
    void RestoreBindingFromPreset(QComboBox* list);
    void WriteUserPreset(QSettings& settings);
    void ResetViewControlsPage();

    // The rendering switches, antialiasing and the interface size.
    void BuildAntialiasingGroup();
    void LoadGraphicOptionPage();
    // Options the graphic card cannot do are switched off in the record
    // and their check boxes disabled.
    void ApplyGraphicCapabilities();
    void RefreshPropertyEditor();
    void ResetGraphicOptionsPage();
    static int SamplesToAntialiasingLevel(int samples);
    void FillScreenRatioList();
    // Both with the settings open at group "Etc".
    void LoadUiSize(QSettings& settings);
    void LoadScreenRatio(QSettings& settings);
    void UpdateResizingUiState();

    // The auto-save interval and file type.
    void LoadDefaultFilesPage();
    void StoreAutoSaveTimeInterval(double minutes);

    Quilvanix* mainWindow = nullptr;
    TitleBar* titleBar = nullptr;
    QButtonGroup* antialiasingGroup = nullptr;
    QButtonGroup* openDefaultFilesGroup = nullptr;
    QButtonGroup* resetDefaultFilesGroup = nullptr;
    // The Reset and Delete buttons of the shortcut tree and the row that
    // shows them (none when the dialog opens).
    QPushButton* rowResetButton = nullptr;
    QPushButton* rowDeleteButton = nullptr;
    QTreeWidgetItem* buttonRow = nullptr;
    QList<QTreeWidgetItem*> actionRows;
    // The page's lists, spin boxes and check boxes in page order.
    QList<QWidget*> viewControlInputs;
    // The bindings as accepted on the page since it opened: refused changes
    // go back to it and "User Preset" writes it.
    AVPreset acceptedPreset;
};

} // namespace Quilvane
