#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"
#include "Simulation/Base/MathTypes.h"

class QButtonGroup;
class QToolButton;
class Ui_DialogAddFile;

namespace Quilvane {

class TitleBar;

// Asks, before a project, a garment or an avatar is loaded into a document
// that holds something, whether it replaces the content or is added to it,
// where added content goes and, for a project, which of its parts load. It
// never reads the file: the caller reads the results after an accepted exec.
class DialogAddFile : public KqDialog {
    Q_OBJECT
public:
    enum FileKind { kProject = 0, kGarment = 1, kAvatar = 2 };

    // The two flags say what a project holds and matter only for the project
    // kind; add picks the load type shown first.
    DialogAddFile(QWidget* parent, int fileKind, const bool& loadGarment, const bool& loadAvatar, bool add);
    ~DialogAddFile() override;

    int GetFileKind() const { return m_FileKind; }
    bool IsLoadGarment() const { return m_LoadGarment; }
    bool IsLoadAvatar() const { return m_LoadAvatar; }
    bool IsAddMode() const;
    bool IsMorphTarget() const;
    int GetMorphFrameCount() const;
    // Millimetres; zero unless Add is chosen.
    vec3 GetTranslation() const;
    Ui_DialogAddFile* GetForm() const { return ui.get(); }

    // The settings group of a file kind ("Add Project", ...).
    static QString GetSettingsGroup(int fileKind);
    // Unit index of the unit box (0 mm, 1 cm, 2 in, 3 m, 4 ft) to length
    // unit code; any other index reads millimetres.
    static int UnitIndexToUnitCode(int unitIndex);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void OnClickedListButton();
    void OnClickedCheckBox();
    void OnChangedUnitComboBox(int index);
    void OnClickedResetButton();
    void OnClickedOKButton();
    void OnClickedLoadType();

private:
    void SetUp();
    void ReadSettings();
    void UpdateSectionIcon(QToolButton* button);
    void ToggleSection(QWidget* data);

    std::unique_ptr<Ui_DialogAddFile> ui;
    int m_FileKind = kProject;
    bool m_LoadGarment = true;
    bool m_LoadAvatar = true;
    bool m_AddDefault = true;
    float m_Translation[3] = {0.0f, 0.0f, 0.0f};
    unsigned int m_UnitIndex = 3;
    QButtonGroup* m_LoadTypeGroup = nullptr;
    TitleBar* m_TitleBar = nullptr;
};

} // namespace Quilvane
