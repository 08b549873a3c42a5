#pragma once

#include <vector>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_VerifyData.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QPushButton;

namespace Quilvane {

class PhysicalProperty_RawData;

// Page 6: every stored measurement in one table, corrected in place and checked
// as a whole before the computation.
//
// A value cell shows its value in a label; a press on the label or on its
// adjust button opens the hidden line edit in its place until the edit ends.
// Stretch rows keep their positions as the stretch panels store them: row n
// is entry n - 1 of both lists of its direction, an empty cell is 0.
class PPEWizardPage_VerifyData : public PPEWizardPage, private Ui::PPEWizardPage_VerifyData {
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;
    static constexpr int kStretchCellCount = 30;

    explicit PPEWizardPage_VerifyData(PPEMainWidget* owner);
    ~PPEWizardPage_VerifyData() override;

    void ResetPage() override;
    bool IsPageComplete() override;
    void EnterPage() override;
    void CommitPage() override;

public Q_SLOTS:
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CollectCells();
    // Rounds the edit's text to its cell's decimals, shows it in the cell's
    // label and closes the cell.
    void OnEditingFinished(QLineEdit* edit);
    void OpenValueEditor(QLineEdit* edit);
    void CloseValueEditor(QLineEdit* edit);
    // Refuses a value repeated among the five values of the same kind and
    // direction; an accepted value is copied into its label.
    bool CheckStretchValueUnique(QLineEdit* edit);
    // The stretch edit of a direction (0 weft, 1 warp, 2 bias), a kind (0
    // length, 1 force) and a row (0 to 4).
    QLineEdit* StretchEdit(int direction, int kind, int row) const;
    QLabel* StretchLabel(int direction, int kind, int row) const;
    // The record's six lists in the stretch cells' order: weft lengths, weft
    // forces, warp lengths, warp forces, bias lengths, bias forces.
    std::vector<std::vector<float>*> StretchLists() const;

    // Inside the fabric the wizard owns; rebound at every reset.
    PhysicalProperty_RawData* rawData = nullptr;
    // A cell opened by a press is being edited: no second one opens.
    bool editInProgress = false;
    // Thickness, mass.
    std::vector<QLabel*> densityLabels;
    std::vector<QLineEdit*> densityEdits;
    // Contact distance weft, length weft, contact distance warp, length warp.
    std::vector<QLabel*> bendingLabels;
    std::vector<QLineEdit*> bendingEdits;
    // Weft lengths 1-5, weft forces 1-5, then warp, then bias.
    std::vector<QLabel*> stretchLabels;
    std::vector<QLineEdit*> stretchEdits;
    std::vector<QPushButton*> adjustButtons;
};

} // namespace Quilvane
