#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

class QPushButton;

namespace Quilvane {

class Element;
class Fabric;
class KqPropertyItem;
class KqTabWidget;
class PageMaterial;
class PagePhysical;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E, class V>
class KqComboBoxT;
template <class E>
class KqEditorT;

// The property page of the selected fabrics ("FabricProperty"): a title bar
// that loads a fabric file into the selected fabrics or saves the first of
// them, the name, the roll width as a preset and in inches and millimetres
// (placement-on-fabric mode only), classification and content, one material
// tab per face with a reset of the face materials, the physical property
// and the thickness. Every value edit is one undo step named
// after its row.
class FabricPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    // The open-file dialog: parent, caption, start folder, filter; the
    // chosen path, empty when cancelled.
    using OpenFileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    FabricPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~FabricPropertyWidget() override;

    // Shown for a selection that holds a fabric or a pattern; the editors
    // read the fabrics of it, the material page of the shown tab gets it.
    void SetSelection(const std::vector<Element*>& elements) override;

    // Replaces the open-file dialog (a test chooses its file without one).
    void SetOpenFileChooser(OpenFileChooser chooser) { openFileChooser = std::move(chooser); }
    // Reads the file into the selected fabrics (in the placement-on-fabric
    // mode with none selected, the fabric of the placement view's tab) as one
    // step "Load Fabric". A file that cannot be read changes no fabric and
    // records nothing: false, as with no target fabric.
    bool LoadFileIntoFabrics(const QString& path);
    // The proposed file name of a fabric saved under its name: one file-name
    // component, path separators and control characters replaced by "_";
    // "Fabric" for a name that leaves nothing.
    static QString DefaultFileName(const QString& fabricName);

    KqPropertyItem* GetNameRow() const { return nameRow; }
    KqPropertyItem* GetRollWidthRow() const { return rollWidthRow; }
    KqPropertyItem* GetThicknessRow() const { return thicknessRow; }
    KqPropertyItem* GetPhysicalRow() const { return physicalRow; }
    PagePhysical* GetPhysicalPage() const { return physicalPage; }
    KqComboBoxT<Fabric, int>* GetRollWidthPresetEditor() const { return rollWidthPreset; }
    KqDoubleSpinboxT<Fabric, float>* GetRollWidthInchEditor() const { return rollWidthInch; }
    KqDoubleSpinboxT<Fabric, float>* GetRollWidthMillimetreEditor() const { return rollWidthMillimetre; }
    KqDoubleSpinboxT<Fabric, float>* GetThicknessEditor() const { return thickness; }
    KqEditorT<Fabric>* GetClassificationEditor() const { return classification; }
    KqEditorT<Fabric>* GetContentEditor() const { return content; }
    PageMaterial* GetMaterialPage(int face) const;
    int GetCurrentFaceTab() const { return currentFaceTab; }

public Q_SLOTS:
    // Gives every face of the selected fabrics that differs from the default
    // material the default one, as one step "Reset Material"; the back and
    // the side give up their own material.
    void OnResetMaterial();
    void OnFabricOpen();
    void OnFabricSave();
    void OnCurrentChangedOnTab(int tabNum);

private:
    QWidget* CreateFabricTitleBar();
    void UpdateRowVisibility();

    KqPropertyItem* fabricTitleRow = nullptr;
    KqPropertyItem* nameRow = nullptr;
    KqPropertyItem* rollWidthRow = nullptr;
    KqPropertyItem* classificationRow = nullptr;
    KqPropertyItem* materialRow = nullptr;
    KqPropertyItem* physicalRow = nullptr;
    KqPropertyItem* thicknessRow = nullptr;
    KqComboBoxT<Fabric, int>* rollWidthPreset = nullptr;
    KqDoubleSpinboxT<Fabric, float>* rollWidthInch = nullptr;
    KqDoubleSpinboxT<Fabric, float>* rollWidthMillimetre = nullptr;
    KqDoubleSpinboxT<Fabric, float>* thickness = nullptr;
    KqEditorT<Fabric>* classification = nullptr;
    KqEditorT<Fabric>* content = nullptr;
    PageMaterial* materialPages[3] = {nullptr, nullptr, nullptr};
    PagePhysical* physicalPage = nullptr;
    KqTabWidget* faceTabs = nullptr;
    int currentFaceTab = 0;
    OpenFileChooser openFileChooser;
};

} // namespace Quilvane
