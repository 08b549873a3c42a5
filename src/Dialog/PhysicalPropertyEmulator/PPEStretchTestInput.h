#pragma once

#include <map>
#include <vector>

#include "KqWidget/KqCustomWidget.h"
#include "ui_PPEStretchTestInput.h"

class QEvent;
class QLineEdit;

namespace Quilvane {

class PhysicalProperty_RawData;
class PPEWizardPage_StretchTest;

// The stretch test's length (mm) and force (kgf) pairs of one direction,
// five rows on a rising diagonal of the force-length graph. Rows 1 to 3 are
// required; rows 4 and 5 open from their plus tiles. Which raw-data lists the
// rows fill is decided by the panel's object name, which the direction
// classes set ("page_Weft", "page_Warp", "page_Bias").
//
// A row keeps its position in the lists: row n is entry n - 1 of both, an
// empty cell is stored as 0, so a length and a force of one row always
// stay a pair, whatever was left empty on the way.
class PPEStretchTestInput : public KqCustomWidget, private Ui::PPEStretchTestInput {
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;

    // Made without a Qt parent: the page's sub-page stack takes it.
    explicit PPEStretchTestInput(PPEWizardPage_StretchTest* page);
    ~PPEStretchTestInput() override;
    PPEStretchTestInput(const PPEStretchTestInput&) = delete;
    PPEStretchTestInput& operator=(const PPEStretchTestInput&) = delete;

    // Binds the panel to the wizard's current fabric, opens all five rows
    // and empties them.
    void ResetInput();
    // Rows in order, the length before the force; the first bad edit is
    // reported, selected and focused.
    bool IsInputComplete();
    // A value is entered (not 0) and differs from the other values of its
    // kind (lengths or forces) in the panel.
    bool CheckInputValue(QLineEdit* edit);
    // Writes the rows into the lists of the panel's direction, by position.
    void CommitInput();
    // Shows entry j of the lists in row j + 1 and focuses the first length.
    void LoadInput();
    // Adds every row whose length and force are both entered, force x 1000
    // to length; a repeated force keeps its first row.
    void GetMeasurements(std::map<float, float>& forceToLength) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel's object name, the direction word of the edit names
    // ("Weft" gives "lineEditInputLength1Weft_Stretch" ...) and its guide
    // picture.
    void SetDirection(const QString& panelName, const QString& directionWord, const QString& guidePicture);

private:
    void InitStyle();
    // The lists of the panel's direction; null for any other panel name.
    std::vector<float>* LengthList() const;
    std::vector<float>* ForceList() const;

    PPEWizardPage_StretchTest* page = nullptr;
    // Rows 1 to 5; form children.
    std::vector<QLineEdit*> lengthEdits;
    std::vector<QLineEdit*> forceEdits;
    // Inside the fabric the wizard owns; rebound at every reset.
    PhysicalProperty_RawData* rawData = nullptr;
};

} // namespace Quilvane
