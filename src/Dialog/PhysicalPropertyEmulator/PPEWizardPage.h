#pragma once

#include <map>
#include <vector>

#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class PPEMainWidget;

// One page of the fabric emulator wizard. The main widget drives its pages
// only through these operations: on a new fabric it resets every page, on
// Next it asks the current page whether it is complete and lets it commit,
// on Back it lets it commit without asking, and it enters the page (or the
// sub-page) that has just become current. Every default does nothing, is
// complete, and has no sub-pages (-1).
//
// The owner is not the Qt parent: the page is made without a parent and
// becomes a child of the owner's page stack when it is added to it.
class PPEWizardPage : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit PPEWizardPage(PPEMainWidget* owner);
    ~PPEWizardPage() override;
    PPEWizardPage(const PPEWizardPage&) = delete;
    PPEWizardPage& operator=(const PPEWizardPage&) = delete;

    // Empties the inputs (back to the first sub-page) and binds the page to
    // the owner's new fabric.
    virtual void ResetPage();
    // False keeps the wizard on the page; the page has told the user why.
    virtual bool IsPageComplete();
    // The page, or its sub-page, has become current: it shows what is
    // stored.
    virtual void EnterPage();
    // Stores the inputs (of the current sub-page) into the fabric; Back
    // calls it too, so incomplete inputs are stored as they are.
    virtual void CommitPage();
    virtual void SetFabricName(QString name);
    // The getters hand out what the inputs show at this moment; outputs are
    // left as they are by the defaults.
    virtual void GetFabricTypeAngles(double& first, double& second) const;
    virtual void GetSwatchLength(double& millimetres) const;
    virtual void GetWeightAndThickness(double& thickness, double& weight) const;
    virtual void GetBendingMeasurements(double& weftLength, double& weftContact, double& warpLength,
                                        double& warpContact) const;
    // Appends one map per direction, force (kgf) x 1000 to length (mm).
    virtual void GetStretchMeasurements(std::vector<std::map<float, float>>& forceToLength) const;
    // An empty text with a negative percentage clears the display; other
    // percentages are clamped to 0 to 100.
    virtual void SetProgress(const QString& text, int percent);
    virtual void SetSubPageIndex(int index);
    virtual int GetSubPageIndex() const;
    virtual int GetSubPageCount() const;

    PPEMainWidget* GetOwner() const { return owner; }

private:
    PPEMainWidget* owner = nullptr;
};

} // namespace Quilvane
