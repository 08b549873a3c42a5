#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "KqWidget/KqDialog.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

class QAbstractButton;
class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QSettings;
class Ui_ImportOBJ;

namespace Quilvane {

class Element;
class SkinMesh;
class TitleBar;
class Transformer3D;

// The options dialog of every 3D mesh import and export. The kind code
// given at construction decides the title, the sections shown, the stored
// settings and how the results are read; the results are collected in
// m_Option.
class DialogImportOBJ : public KqDialog {
    Q_OBJECT
public:
    // ===== Kinds, set-up and results (DialogImportOBJ.cpp) =====
    DialogImportOBJ(const DialogContext& context, QWidget* parent, int kind, Transformer3D* sceneRoot,
                    const QString& filePath, bool includeAllMeshes, bool isAdd);
    ~DialogImportOBJ() override;

    int GetKind() const { return m_Kind; }
    const QString& GetKindName() const { return m_KindName; }
    bool IsImport() const { return m_IsImport; }
    Ui_ImportOBJ* GetForm() const { return ui; }

    MeshExchangeOption m_Option;
    SkinMesh* m_SelectedAvatarMesh = nullptr;
    int m_AxisIndex[3] = {0, 1, 2};
    // ===== end Kinds, set-up and results =====

    // ===== Results, OK and Cancel (DialogImportOBJResults.cpp) =====
    // Copies the controls into m_Option.
    void FillOption();
    bool IsAddMode() const;
    // Millimetres; zero unless an open/add kind is adding.
    vec3 GetTranslation() const;
    // ===== end Results, OK and Cancel =====

    // ===== Object lists and visibility (DialogImportOBJLists.cpp) =====
    std::vector<Element*> FillLists(Transformer3D* sceneRoot, int flags);
    void ClearLists();
    void RefillLists(Transformer3D* sceneRoot, int flags);
    void SetSelectedObjects(const std::vector<Element*>& objects);
    void SyncGroupChecks();
    // ===== end Object lists and visibility =====

    // ===== Scale, units, axes, animation and texture options (DialogImportOBJOptions.cpp) =====
    // The record's scale from the checked unit and the scale percentage;
    // current when no unit is checked. Never 0: the percentage counts at
    // least its smallest shown step.
    float ComputeRecordScale(float current) const;
    // Frame rate of the record, at least 1.
    int GetFps() const;
    // Alembic sampling step of the record, at least 0.1.
    float GetSampleStep() const;
    // Lower bounds of the frame rate, step and scale spin boxes, so that
    // neither can be set to 0.
    void ApplyValueMinimums();
    // Cache and body animation checks from the timeline's animations.
    void UpdateFbxAnimationChecks();
    // ===== end Scale, units, axes, animation and texture options =====

    // ===== Stored settings and defaults (DialogImportOBJSettings.cpp) =====
    // The length unit code of a translation unit index (0 mm, 1 cm, 2 in,
    // 3 m, 4 ft); another index is a programming error and counts as metres.
    static int GetTranslationUnitCode(int index);
    // The stored entries of a kind code, in restore order; empty for a code
    // that stores nothing.
    static QStringList GetRegistryEntries(int kind);
    // ===== end Stored settings and defaults =====

    // ===== Event filter, keys, closing and frame states (DialogImportOBJEvents.cpp) =====
    // With the flag on, OK is pressed one second after the window is activated.
    void SetAutoAccept(bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // ===== end Event filter, keys, closing and frame states =====

public Q_SLOTS:
    // Slots in the order of the class's meta-object.
    void OnClickedThinRadioButton();
    void OnClickedThickRadioButton();
    void OnReject();
    void OnSetValue();
    void OnSelectMeasureUnit();
    void OnCheckAutoScale();
    void OnChangeXYZ(int index);
    void OnSelectAllPatterns(int state);
    void OnSelectAllAvatars(int state);
    void OnSelectTrims(int state);
    void OnSelectAllTrims(int state);
    void OnChangeStateListWidgetItem(QListWidgetItem* item);
    void OnClickedListWidgetItem(QListWidgetItem* item);
    void OnChangeVisibleStatus(bool expanded);
    void OnChangeVisibleStatusForTrimObject(bool expanded);
    void OnChangeShapeListWidgetItem(QListWidgetItem* item);
    void OnSelectFps();
    void OnChangeLoadObjectTypeButtonGroup(QAbstractButton* button);
    void OnFbxExportMeshMessage();
    void UpdateFrameObjectInnerState();
    void OnLoadDefaultSetting();
    void OnSaveCurrentRegistry();
    void OnLoadCurrentRegistry();
    void OnChangedTranslationComboBox(int index);
    void OnSetFrameRelativeSampleMaxValue();
    void OnSetFrameRelativeSampleEnabled();
    void OnTransitionChangedCheckState(int state);
    void OnMatchgUVLayoutCheckState();
    void OnTextureBakeCheckState();
    void OnSetFillTextureSeamValue();
    void OnTextureBakeSavePath();
    void OnSelectionChangedListWidgetPatternItem();
    void OnLoadtypeChanged();

protected:
    // ===== protected: Event filter, keys, closing and frame states (DialogImportOBJEvents.cpp) =====
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A seam-fill choice restored from the settings shows its preview only
    // once the dialog is on screen: silent callers never see it.
    void showEvent(QShowEvent* event) override;
    // ===== end protected: Event filter, keys, closing and frame states =====

private:
    // ===== private: Kinds, set-up and results (DialogImportOBJ.cpp) =====
    void InitDialog();
    void HideAllSections();
    void SetUpKind();
    void ShowSections(const QStringList& names, const QString& title, bool isImport, bool option4);
    void SetKindName();
    void ConnectAll();
    void DisconnectAll();
    void ConnectKindSignals();
    // Resizes the dialog to the sections now shown.
    void FitToSections();
    // ===== end private: Kinds, set-up and results =====

    // ===== private: Results, OK and Cancel (DialogImportOBJResults.cpp) =====
    // Takes back the texture-seam fill the dialog shows on the patterns;
    // nothing when none is applied. Every way out of the dialog runs it.
    void TakeBackSeamFillPreview();
    // The checked list items' objects into m_SelectedObjects, after the
    // kinds that always export whole groups checked them.
    void CollectCheckedObjects();
    // ===== end private: Results, OK and Cancel =====

    // ===== private: Object lists and visibility (DialogImportOBJLists.cpp) =====
    // The seven lists inside "Select All Graphics and Trims" and their boxes,
    // in the same order.
    std::vector<QListWidget*> TrimLists() const;
    std::vector<class KqGroupBox*> TrimGroupBoxes() const;
    // Appends an item paired with its element in m_ListItems; without
    // checkable the item has no check box.
    QListWidgetItem* AddListItem(QListWidget* list, const QString& text, Element* element, Qt::CheckState state,
                                 bool checkable);
    // Unique export names after the meshes' patterns, in m_ExportNames.
    void MakeExportNames(const std::vector<class MatShape*>& meshes);
    void ListGarmentPatterns(std::vector<Element*>& out, int flags);
    void ListGarmentTrims(std::vector<Element*>& out, int flags);
    void ListSceneMeshes(Transformer3D* sceneRoot, std::vector<Element*>& out, int flags);
    void ListAvatarMeshes(Transformer3D* sceneRoot);
    void SortAllListWidgets();
    Qt::CheckState GetZipperCheckState(Element* teethPattern, bool slider) const;
    static bool IsListAllChecked(const QListWidget* list);
    bool AreAllTrimListsChecked() const;
    // Sets a box's title check without the box reporting it.
    static void SetGroupCheck(KqGroupBox* box, bool checked);
    void CloseOtherGroupBoxes(bool keepAllTrims);
    // ===== end private: Object lists and visibility =====

    // ===== private: Scale, units, axes, animation and texture options (DialogImportOBJOptions.cpp) =====
    // The id of the checked unit radio, -1 when none is.
    int CheckedMeasureUnitId() const;
    // Switches the cloth render mode through the main window and refills the
    // lists; nothing outside the main window or without its 3D view.
    void SwitchClothRenderMode(int mode);
    bool HasGarmentCacheAnimation() const;
    void RepaintPatternView();
    // ===== end private: Scale, units, axes, animation and texture options =====

    // ===== private: Stored settings and defaults (DialogImportOBJSettings.cpp) =====
    void LoadRegistryEntries(QSettings& settings, const QStringList& entries);
    void SaveRegistryEntries(QSettings& settings, const QStringList& entries);
    void UpdateTranslationUnitLabels();
    // The button group an entry names; null for any other entry.
    QButtonGroup* FindEntryGroup(const QString& entry) const;
    // The unified texture values are kept only where the feature is on and
    // the kind offers them.
    bool StoresTextureBake() const;
    void RestoreAxes(QSettings& settings);
    void RestoreTranslationUnit(QSettings& settings);
    // ===== end private: Stored settings and defaults =====

    // ===== private: Event filter, keys, closing and frame states (DialogImportOBJEvents.cpp) =====
    void InitThickType();
    // ===== end private: Event filter, keys, closing and frame states =====

    // ===== Members (shared by every file of the dialog) =====
    // Owned; deleted by the destructor.
    Ui_ImportOBJ* ui = nullptr;
    int m_Kind = 0;
    QString m_KindName;
    bool m_IsImport = false;
    bool m_IsAdd = false;
    bool m_IncludeAllMeshes = false;
    QString m_FilePath;
    Transformer3D* m_SceneRoot = nullptr;
    QWidget* m_MainWindow = nullptr;
    TitleBar* m_TitleBar = nullptr;
    QButtonGroup* m_LoadObjectTypeGroup = nullptr;
    QButtonGroup* m_MeasureUnitGroup = nullptr;
    QButtonGroup* m_FpsButtonGroup = nullptr;
    QButtonGroup* m_AnimationRegionButtonGroup = nullptr;
    QButtonGroup* m_TextureSavingMethod = nullptr;
    int m_TranslationUnitIndex = 0;
    bool m_AutoAccept = false;
    float m_Translation[3] = {0.0f, 0.0f, 0.0f};
    std::vector<Element*> m_SelectedObjects;
    std::vector<std::pair<QListWidgetItem*, Element*>> m_ListItems;
    std::map<Element*, QString> m_ExportNames;
    std::vector<SkinMesh*> m_AvatarMeshes;
    // ===== end Members =====
};

} // namespace Quilvane
