#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/KqDoubleSpinSlider.h"
#include "PropertyGrid/PropertyEditorUtil.h"

class QPaintEvent;
class QToolButton;

namespace Quilvane {

class Element;
class Fabric;
class FabricLibrary;
class KqPropertyItem;
class PhysicalPresetComboBox;

// The physical property page: a preset choice with buttons that open and
// save preset and fabric files, and under "Detail" the twelve cloth values
// of a fabric (stretch, shear, bending, buckling, damping, density,
// friction) as sliders over their scales with the real value beside them.
// The embedding page chooses the kind: the fabric page shows a fabric of
// the fabric list (kind 0); the pattern page the partial fabric of bonded
// shapes (kind 1, a shape and its symmetric twin each with its own) and the
// fabric of taped segments (kind 2). The rows edit fabrics in every kind: a
// kind-1 page is handed shapes and shows their partial fabrics, of shapes
// whose outline is closed and that are no hole. Every edit is one undo step
// and reaches a running simulation at once through the fabric's setters.
class PagePhysical : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    enum Kind { FabricKind = 0, PartialFabricKind = 1, TapingFabricKind = 2 };
    using ValueEditor = KqDoubleSpinSliderT<Fabric, float>;
    static constexpr int kValueRowCount = 12;
    // The file dialog: the chosen path, empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter, bool save)>;

    // Any kind other than 0 and 1 builds the seam-taping page.
    PagePhysical(const PropertyPageContext& pageContext, int kind, QWidget* parent);
    ~PagePhysical() override;

    // An empty list hides the page; any other shows it, and when its first
    // element is a pattern, a shape or a fabric every row shows the fabrics
    // it stands for. Other first elements leave the rows as they were.
    void SetSelection(const std::vector<Element*>& elements) override;

    int GetKind() const { return kind; }
    QWidget* GetPresetRow() const { return presetRow; }
    PhysicalPresetComboBox* GetPresetEditor() const { return presetEditor; }
    ValueEditor* GetValueEditor(int row) const;
    QToolButton* GetOpenButton() const { return openButton; }
    QToolButton* GetSaveButton() const { return saveButton; }

    // Replaces the file dialogs (a test chooses its file without one).
    void SetFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

    // Reads the file into the fabrics the page edits, as one undo step: a
    // preset (".psp" in any letter case) as their physical property, any
    // other file as a fabric file of which only the physical property is
    // taken. Kind 0 reads into the first selected fabric of the fabric list
    // (the first fabric shown when the list has none selected), the other
    // kinds into every fabric shown. A file that cannot be read changes
    // nothing and is reported: false, as without a fabric to read into.
    bool LoadPhysicalFile(const QString& path);
    // Writes the first selected fabric of the fabric list, else the first
    // fabric shown, as a fabric file; false, reported, when writing failed,
    // and false without a fabric.
    bool SavePhysicalFile(const QString& path);
    // The save path with ".ZFAB" appended unless it ends in ".zfab" in any
    // letter case.
    static QString WithFabricSuffix(const QString& path);

public Q_SLOTS:
    void OnPressOpen();
    void OnPressSave();

protected:
    // Paints the style sheet's background.
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* CreatePresetRow();
    void AddValueRows();
    // The fabrics the elements stand for: fabrics as they are, and for a
    // kind-1 page the partial fabrics of the shapes and their symmetric
    // twins.
    std::vector<Element*> FabricsOf(const std::vector<Element*>& elements) const;
    // The fabrics a load reads into, as shared references.
    FabricLibrary LoadTargets() const;
    Fabric* SaveSource() const;
    void OpenOrSaveFile(bool save);

    PhysicalPresetComboBox* presetEditor = nullptr;
    QWidget* presetRow = nullptr;
    int kind = FabricKind;
    KqPropertyItem* detailRow = nullptr;
    std::array<ValueEditor*, kValueRowCount> valueEditors{};
    QToolButton* openButton = nullptr;
    QToolButton* saveButton = nullptr;
    // The elements last handed over, before they were resolved to fabrics.
    std::vector<Element*> handedElements;
    FileChooser fileChooser;
};

} // namespace Quilvane
