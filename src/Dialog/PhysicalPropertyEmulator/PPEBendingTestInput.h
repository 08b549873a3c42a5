#pragma once

#include <vector>

#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_PPEBendingTestInput.h"

class QEvent;
class QLineEdit;

namespace Quilvane {

class PhysicalProperty_RawData;
class PPEWizardPage_BendingTest;

// The bending test's two distances of one direction, the contact distance
// (A) and the length (B) in millimetres. Which raw-data fields they fill is
// decided by the edits' object names, which the direction classes set.
class PPEBendingTestInput : public QWidget, public KqResizingWidgetInterface, private Ui::PPEBendingTestInput {
    Q_OBJECT
public:
    // Made without a Qt parent: the page's sub-page stack takes it.
    explicit PPEBendingTestInput(PPEWizardPage_BendingTest* page);
    ~PPEBendingTestInput() override;
    PPEBendingTestInput(const PPEBendingTestInput&) = delete;
    PPEBendingTestInput& operator=(const PPEBendingTestInput&) = delete;

    // Binds the panel to the wizard's current fabric and empties the edits.
    void ResetInput();
    // A before B: the first missing value is reported, selected and
    // focused.
    bool IsInputComplete();
    // Writes the two edits into the fields of the panel's direction.
    void CommitInput();
    // Shows the stored non-zero values and focuses the contact distance.
    void LoadInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetPictures(const QString& contactDistancePath, const QString& lengthPath);
    void SetEditNames(const QString& contactDistanceName, const QString& lengthName);

private:
    // The page reads the shown texts straight from the edits.
    friend class PPEWizardPage_BendingTest;

    PPEWizardPage_BendingTest* page = nullptr;
    // Contact distance, then length; form children.
    std::vector<QLineEdit*> lineEdits;
    // Inside the fabric the wizard owns; rebound at every reset.
    PhysicalProperty_RawData* rawData = nullptr;
};

} // namespace Quilvane
