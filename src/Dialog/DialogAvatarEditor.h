/*
 * Turns input on the body controls into values on the current AvatarRoot and writes the resulting
 * body back into the widgets. A slider or spin slot passes its BodyShapeControl to
 * ApplySliderPosition or ApplySpinValue, which set the value and continue in AfterBodyChange,
 * while the four body type buttons go through ApplyBodyType. Both paths disconnect the widget
 * signals, refresh the controls, reconnect and redraw, so that a refresh is not taken for user
 * input. The class declares no avatar pointer of its own: GetAvatar and GetCurrentAvatarRoot look
 * it up through the library at each call, and callers must handle null.
 */
#pragma once

#include <QString>

#include "KqWidget/KqDialog.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "ui_DialogAvatarEditor.h"

namespace Quilvane {

class Avatar;
class AvatarRoot;
class Element;
struct BodyShapeControl;

// The avatar editor: a frameless tool window of the main window with the
// "Avatar Size" tab (body type presets, width and height, 25 measurements as
// slider and spin-box pairs), the "Measure" tab and the "Arrangement" tab.
class DialogAvatarEditor : public KqDialog, public Ui::DialogAvatarEditor, public PropertyEditorUtil {
    Q_OBJECT
public:
    // The numbers carry meaning: type / 2 selects tall and type % 2 selects heavy. HEAVY_SHORT is
    // 1, so 1 / 2 = 0 gives short and 1 % 2 = 1 gives heavy. Renumbering would break the preset
    // lookup.
    enum BODYTYPE { SLIM_SHORT = 0, HEAVY_SHORT = 1, SLIM_TALL = 2, HEAVY_TALL = 3 };
    Q_ENUM(BODYTYPE)

    // The document is the context's library.
    DialogAvatarEditor(const DialogContext& context, QWidget* parent, bool avatarSizeEnabled);
    ~DialogAvatarEditor() override;

    void SetSavedShowArrangementPoint(bool show) { savedShowArrangementPoint = show; }
    void SetSavedShowArrangementVolume(bool show) { savedShowArrangementVolume = show; }
    void SetSavedShowMeasure(bool show) { savedShowMeasure = show; }
    bool GetSavedShowMeasure() const { return savedShowMeasure; }
    bool IsAvatarSizeEnabled() const { return avatarSizeEnabled; }
    int GetDisplayUnit() const { return displayUnit; }

    void DeleteSelectedArrangementPoint();
    void DeleteSelectedBoundingVolume();
    void DeleteSelectedMeasure();
    void SyncListSelection(Element* element);
    void SetCurrentTabSilently(int index);
    // ApplySpinValue converts the bounds with this and the result back with FromDisplayUnit, so
    // the two must stay inverses of each other for the same displayUnit.
    float ToDisplayUnit(float millimetres) const;
    float FromDisplayUnit(float value) const;

    // Used as a bracket with DisconnectBodyShapeSignals around code that writes to the body
    // widgets. Both do nothing when avatarSizeEnabled is false. The calls are not counted: one
    // connect restores the signals however many disconnects came before it.
    void ConnectBodyShapeSignals();
    void DisconnectBodyShapeSignals();
    void SetBodyTypeButtonImages();
    AvatarRoot* GetCurrentAvatarRoot() const;
    // The document's avatar manager; null without one.
    Avatar* GetAvatar() const;
    // The avatar list and the body controls again from the scene.
    void UpdateAvatarSizeTab();
    void SetSelection(const std::vector<Element*>& elements) override;

public Q_SLOTS:
    void OnCurrentIndexChanged(int index);
    void OnSaveAVT();
    void OnClose();
    void OnLoadAVT();
    void OnAvatarSizeSave();
    void OnAvatarSizeLoad();
    void OnSetBody(BODYTYPE type);
    void OnChangeUnit(int index);
    void OnUpdateLengthAndFatnessUI();
    void OnSetHeightFromSlider(int position);
    void OnSetFatnessFromSlider(int position);
    void OnSetHeightFromSpin();
    void OnSetFatnessFromSpin();
    // The slider and spin slots are connected by name through strings in the control table.
    // Renaming one here without its string still compiles, but the connection then fails at run
    // time.
    void OnUpdateToNeckFromSlider(int position);
    void OnUpdateToWaistFromSlider(int position);
    void OnUpdateToHipFromSlider(int position);
    void OnUpdateToKneeFromSlider(int position);
    void OnUpdateNeckLengthFromSlider(int position);
    void OnUpdateArmLengthFromSlider(int position);
    void OnUpdateUpperArmLengthFromSlider(int position);
    // Forms one pair with OnUpdateShoulderLengthFromSpin; both edit the shoulder length in spite
    // of the differing names.
    void OnUpdateShoulderWidthFromSlider(int position);
    void OnUpdateHeadFromSlider(int position);
    void OnUpdateNeckFromSlider(int position);
    void OnUpdateUpperChestFromSlider(int position);
    void OnUpdateChestFromSlider(int position);
    void OnUpdateUpperBackFromSlider(int position);
    void OnUpdateWaistFromSlider(int position);
    void OnUpdateHipFromSlider(int position);
    void OnUpdateBicepFromSlider(int position);
    void OnUpdateElbowFromSlider(int position);
    void OnUpdateForearmFromSlider(int position);
    void OnUpdateWristFromSlider(int position);
    void OnUpdateHandFromSlider(int position);
    void OnUpdateThighFromSlider(int position);
    void OnUpdateKneeFromSlider(int position);
    void OnUpdateCalfFromSlider(int position);
    void OnUpdateAnkleFromSlider(int position);
    void OnUpdateFootFromSlider(int position);
    void OnUpdateFromSlider(int position);
    void OnUpdateToNeckFromSpin();
    void OnUpdateToWaistFromSpin();
    void OnUpdateToHipFromSpin();
    void OnUpdateToKneeFromSpin();
    void OnUpdateNeckLengthFromSpin();
    void OnUpdateArmLengthFromSpin();
    void OnUpdateUpperArmLengthFromSpin();
    void OnUpdateShoulderLengthFromSpin();
    void OnUpdateHeadFromSpin();
    void OnUpdateNeckFromSpin();
    void OnUpdateUpperChestFromSpin();
    void OnUpdateChestFromSpin();
    void OnUpdateUpperBackFromSpin();
    void OnUpdateWaistFromSpin();
    void OnUpdateHipFromSpin();
    void OnUpdateBicepFromSpin();
    void OnUpdateElbowFromSpin();
    void OnUpdateForearmFromSpin();
    void OnUpdateWristFromSpin();
    void OnUpdateHandFromSpin();
    void OnUpdateThighFromSpin();
    void OnUpdateKneeFromSpin();
    void OnUpdateCalfFromSpin();
    void OnUpdateAnkleFromSpin();
    void OnUpdateFootFromSpin();
    void OnClickCloseButton();
    void OnClickResetButton();
    void RefreshRender3D();
    void OnClickSlimShortPushButton();
    void OnClickHeavyShortPushButton();
    void OnClickSlimTallPushButton();
    void OnClickHeavyTallPushButton();
    void OnChangeAvatarRoot(int index);
    void OnShowAvatarSizingLoader();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DeleteSelection();
    void ApplyStyleSheets();
    void ApplyLineStyles();
    void BuildArrangementRows();
    void BuildMeasureRows();
    // The one path of every slider and spin slot of the body controls.
    void ApplySliderPosition(const BodyShapeControl& control, int position);
    void ApplySpinValue(const BodyShapeControl& control);
    void AfterBodyChange();
    void ApplyBodyType(int type, QPushButton* button);

    QWidget* mainWindow = nullptr;
    bool avatarSizeEnabled = false;
    // Holds one of 1 to 4, assigned by OnChangeUnit as the combo index plus one; the initial 3
    // therefore corresponds to index 2.
    int32_t displayUnit = 3;
    QString previousTab;
    bool savedShowArrangementPoint = false;
    bool savedShowArrangementVolume = false;
    bool savedShowMeasure = false;
};

} // namespace Quilvane
