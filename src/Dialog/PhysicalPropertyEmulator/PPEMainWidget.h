#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QUrl>
#include <QWidget>

#include "Dialog/DialogContext.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QEvent;
class QPaintEvent;

namespace Quilvane {

class Fabric;
class PhysicalProperty_RawData;
class PPEWizardPage;
class PPEWizardPage_BendingTest;
class PPEWizardPage_ComputeEnd;
class PPEWizardPage_FindDensity;
class PPEWizardPage_NewFabric;
class PPEWizardPage_Overview;
class PPEWizardPage_Progress;
class PPEWizardPage_StretchTest;
class PPEWizardPage_Swatch;
class PPEWizardPage_Texture;
class PPEWizardPage_VerifyData;

// The fabric emulator wizard of play mode 5: the fabric it edits, its ten
// pages (overview, new fabric, swatch, weight and thickness, bending test,
// stretch test, review, progress, computation finished, texture), the step
// bar, the fabric-name editor and the button row. It drives the pages only
// through the page interface, asks before data is thrown away, and answers
// the main window when the mode is entered or left. The pages reach the
// document through GetContext and the fabric through GetFabric.
class PPEMainWidget : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    static constexpr int kPageCount = 10;

    // Who answers the save-file question in place of the dialog: the chosen
    // path, "" for cancel.
    using SaveFileAsker =
        std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
    // Who opens the tutorial address in place of the desktop's browser;
    // false when it could not.
    using UrlOpener = std::function<bool(const QUrl& url)>;

    // No fabric until the first StartNewFabric.
    PPEMainWidget(const DialogContext& context, QWidget* parent);
    ~PPEMainWidget() override;
    PPEMainWidget(const PPEMainWidget&) = delete;
    PPEMainWidget& operator=(const PPEMainWidget&) = delete;

    const DialogContext& GetContext() const { return context; }

    // A fresh fabric, every page reset, page 0 shown.
    void StartNewFabric();
    // Asked before play mode 5 is left: false keeps the mode. True when the
    // user goes on; the fabric is then discarded.
    bool ConfirmModeChange();
    // No pattern keeps the emulator fabric, which is then dropped.
    void DiscardFabric();
    // A new reference; empty without a fabric.
    std::shared_ptr<Fabric> GetFabric() const;
    // Names the fabric, shows the name in the header and marks it not saved;
    // nothing without a fabric.
    void RenameFabric(const QString& name);
    void SetFabricSaved(bool fabricSaved);
    bool IsFabricSaved() const { return saved; }
    // To the progress page.
    void SetProgress(const QString& text, int percent);
    // As the swatch page shows it; left as it is otherwise.
    void GetSwatchLength(double& millimetres) const;
    // Density, thickness, stretch and bending from the measurements in the
    // fabric's raw data; false, with the fabric unchanged, when the
    // measurements are refused or a result is not finite.
    bool ComputePhysicalProperty();
    // The force-to-length maps of the stretch tests (weft, warp, bias): key
    // force x 1000, value the length at the same index, for every index
    // both lists hold; a repeated force keeps its first length.
    static std::vector<std::map<float, float>> BuildStretchMaps(const PhysicalProperty_RawData& rawData);
    // Writes the fabric to a file the user chooses; true when it was saved.
    bool SaveFabric();
    void SetSaveFileAsker(SaveFileAsker asker) { saveFileAsker = std::move(asker); }
    void SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

    void GoToPage(int index);
    void UpdateStepBar(int index);
    void UpdateButtons(int index);
    void CancelFabricNameEdit();
    // -1 before the pages exist.
    int GetCurrentPageIndex() const;
    // Null outside 0 to kPageCount - 1.
    PPEWizardPage* GetPage(int index) const;

public Q_SLOTS:
    void OnChangedFabName();
    void OnClickedBackButton();
    void OnClickedRestartButton();
    void OnClickedSaveFabricButton();
    void OnClickedNextButton();
    void OnClickedTutorialButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreatePages();
    void InitStyle();
    void ConnectSignals();
    // The computed stiffness values and curves to the log.
    void PrintStiffness() const;

    DialogContext context;
    std::shared_ptr<Fabric> fabric;
    bool saved = false;
    // Owned by the page stack.
    std::vector<PPEWizardPage*> pages;
    PPEWizardPage_Overview* overviewPage = nullptr;
    PPEWizardPage_NewFabric* newFabricPage = nullptr;
    PPEWizardPage_Swatch* swatchPage = nullptr;
    PPEWizardPage_FindDensity* findDensityPage = nullptr;
    PPEWizardPage_BendingTest* bendingTestPage = nullptr;
    PPEWizardPage_StretchTest* stretchTestPage = nullptr;
    PPEWizardPage_VerifyData* verifyDataPage = nullptr;
    PPEWizardPage_Progress* progressPage = nullptr;
    PPEWizardPage_ComputeEnd* computeEndPage = nullptr;
    PPEWizardPage_Texture* texturePage = nullptr;
    SaveFileAsker saveFileAsker;
    UrlOpener urlOpener;
};

} // namespace Quilvane
