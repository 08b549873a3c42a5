#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/KqSpinbox.h"
#include "PropertyGrid/PropertyEditorUtil.h"

class QEvent;
class QObject;
class QWheelEvent;

namespace Quilvane {

class ArrangementPropertyWidget;
class Element;
class FabricSelectorWidget;
class PageMeasure2D;
class PagePhysical;
class KqPropertyItem;
class Pattern;
class Shape2D;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E>
class KqCheckboxT;
template <class E, class V>
class KqSpinSliderT;

// The property page of patterns, internal shapes and their segments in the
// 2D window ("BasicProperty"): the name, the colour, the fold of internal
// shapes, the selected segments, the simulation properties, the fabric and
// grain, bonding and skiving, solidifying and the mesh of the selected
// patterns. Every row is a bound editor or a nested page; the page builds
// them once (rows behind a feature switch only when it is on then) and
// afterwards only hands them the selection and decides which rows and
// sections show. Selected fabrics stand for the patterns that use them.
class PatternPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    PatternPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~PatternPropertyWidget() override;

    void SetSelection(const std::vector<Element*>& elements) override;
    // Watches the particle distance input: Escape reads the patterns again,
    // a distance left in the field is checked before it is applied, and the
    // wheel changes it only from a click into the field until the mouse
    // leaves.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The row of the "Particle Distance (mm)" editor, which the window shows
    // or hides with the play mode.
    KqPropertyItem* GetParticleDistanceRow() const;

public Q_SLOTS:
    // Reads every row and text again after an elastic value changed the
    // others.
    void OnEditingFinished();
    void OnSeamTapingCheckBoxClicked();
    // Tells that a layer other than 0 shows as a blue line and should go
    // back to 0 once the garments are draped; the value is already applied.
    void OnEditingLayerDialog();

private:
    // ---- Selected Line section: the rows of the selected outline segments.
    void AddSelectedLineSection();
    // Fills the length texts and shows the segment rows that fit the
    // selection, which the registered editors have already read.
    void RefreshSelectedLineSection(const std::vector<Element*>& shown);
    // ---- end of the Selected Line section.

    // Puts the distance into the field, which applies it: 0 is refused and
    // the old value comes back; below 5 mm the user is warned first.
    void CheckParticleDistance(double value, double oldValue);
    void StepParticleDistance(QObject* watched, QWheelEvent* event);

    // The feature switches the page reads while it is built.
    enum FeatureSwitch {
        kPressureSwitch = 14,
        kGrainDirectionSwitch = 34,
        kSeamTapingSwitch = 51,
        kBondSkiveSwitch = 56,
        kShowStyleLineSwitch = 78,
        kMeasure2DSwitch = 82,
    };
    bool IsSwitchOn(int feature) const;
    void AddFoldSection(const QString& titleColor);
    void AddSimulationSection(const QString& titleColor);
    void AddFabricSection(const QString& titleColor);
    void AddBondSkiveSection(const QString& titleColor);
    void RefreshBondSkive(const std::vector<Element*>& shown);
    void RefreshMeasure2D(const std::vector<Element*>& shown);

    KqPropertyItem* foldSection = nullptr;
    KqPropertyItem* simulationSection = nullptr;
    KqPropertyItem* measureSection = nullptr;
    PageMeasure2D* measurePage = nullptr;
    KqPropertyItem* fabricSection = nullptr;
    KqPropertyItem* arrangementSection = nullptr;
    ArrangementPropertyWidget* arrangementPage = nullptr;
    KqPropertyItem* bondSkiveSection = nullptr;
    KqPropertyItem* miscellaneousSection = nullptr;
    KqPropertyItem* weightRow = nullptr;
    FabricSelectorWidget* fabricSelector = nullptr;
    KqCheckboxT<Shape2D>* bondEditor = nullptr;
    KqPropertyItem* bondRow = nullptr;
    // The partial fabric of the bonded or skived shapes.
    PagePhysical* partialFabricPage = nullptr;
    KqCheckboxT<Shape2D>* skiveEditor = nullptr;
    KqPropertyItem* skiveRow = nullptr;
    KqSpinSliderT<Shape2D, int>* percentEditor = nullptr;
    KqPropertyItem* percentRow = nullptr;
    KqPropertyItem* showStyleLineRow = nullptr;
    KqSpinboxT<Pattern, int>* layerEditor = nullptr;
    // The layer field's value when it last took the focus: committing it
    // again tells nothing.
    int layerAtFocusIn = 0;
    KqCheckboxT<Pattern>* solidifyEditor = nullptr;
    KqPropertyItem* solidifyRow = nullptr;
    KqDoubleSpinboxT<Pattern, float>* particleDistanceEditor = nullptr;
    KqPropertyItem* particleDistanceRow = nullptr;
    // From the input's focus-in to the mouse leaving it.
    bool wheelEnabled = false;
    NumberField::WheelSteps wheelSteps;
};

} // namespace Quilvane
