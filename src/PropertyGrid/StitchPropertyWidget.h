#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class KqPropertyItem;
class PageMaterial;
class PageStitchNormalMap;
class StitchProperty;
class TopStitchStyleProperty;
template <class E, class V>
class KqComboBoxT;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E>
class KqCheckboxT;
template <class E, class V>
class KqEditObjT;

// The property page of one stitch position (0 to 4) of the selected
// topstitch styles or multi-stitch presets: preset, distance to the previous
// stitch, length, width, space and thread thickness, a custom OBJ model, the
// stitch material, the face, the number of parallel lines with their
// distance and, on the topstitch style page, the 3D look through a normal
// map. The editors only show values; the page's slots build a new copy of
// every edited stitch and commit them all as one undo step. Values that
// belong to the multi-stitch as a whole go to the host as signals.
class StitchPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    // The kind the topstitch style page gives its stitch pages: it builds the
    // stitch form of the material page and the "3D" row, and updates the
    // lines that use a changed style.
    static constexpr int kTopStitchPageKind = 44;
    // (parent, caption, start folder, filter, save) -> the chosen path, or
    // empty when cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&, bool save)>;

    StitchPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent, int stitchIndex, int pageKind);
    ~StitchPropertyWidget() override;

    // Shows the stitches the page edits; an empty selection hides the page.
    void SetSelection(const std::vector<Element*>& elements) override;

    // The position the host's current tab stands for; set before each
    // selection hand-over.
    int GetStitchIndex() const { return stitchIndex; }
    void SetStitchIndex(int index) { stitchIndex = index; }
    int GetPageKind() const { return pageKind; }

    // The stitch entries an edit applies to, in selection order; may hold
    // null entries (a style whose multi-stitch is shorter than the index).
    std::vector<StitchProperty*> CollectEditedStitches() const;
    std::vector<TopStitchStyleProperty*> CollectSelectedStyles() const;
    void EnableRows(bool enabled, bool distanceEnabled, bool linesEnabled, bool widthEnabled);
    void RefreshThreadThicknessRow();
    // Writes the first selected stitch (or the first stitch of the first
    // selected style) to a stitch preset file; an empty path does nothing.
    bool SaveStitchPresetFile(const QString& path);
    // 0 opens, 1 saves, through the file dialog.
    void OpenOrSaveStitchPreset(int mode);
    const QString& GetFilePath() const { return filePath; }
    // Replaces the file dialogs (tests choose without one).
    void SetFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

    // The commit of every edit: the edited stitches take the new values (one
    // per edited stitch, in CollectEditedStitches order) and one undo record
    // keeps the previous ones; the page owns both lists from the call on and
    // refreshes itself afterwards.
    void PushBackUndoStack(const QString& actionExplanation, std::vector<StitchProperty*> stp_list,
                           std::vector<StitchProperty*> last_stp_list, bool bUseLastStitch);
    void PushBackUndoStack(const QString& actionExplanation, StitchProperty* stp, StitchProperty* last_stp,
                           bool bUseLastStitch);
    void PushBackUndoStack(const QString& actionExplanation, StitchProperty* stp);

    // --- Rows and editors (null where the page does not build them). ---
    KqComboBoxT<StitchProperty, int>* GetShapeEditor() const { return shapeEditor; }
    KqComboBoxT<StitchProperty, int>* GetDistanceTabEditor() const { return distanceTabEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetDistanceTabSpinEditor() const { return distanceTabSpinEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetLengthEditor() const { return lengthEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetWidthEditor() const { return widthEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetSpaceEditor() const { return spaceEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetThreadThicknessEditor() const { return threadThicknessEditor; }
    KqEditObjT<StitchProperty, QString>* GetObjEditor() const { return objEditor; }
    KqComboBoxT<StitchProperty, int>* GetFaceEditor() const { return faceEditor; }
    KqComboBoxT<StitchProperty, int>* GetNumberOfLinesEditor() const { return numberOfLinesEditor; }
    KqComboBoxT<StitchProperty, int>* GetDistanceEditor() const { return distanceEditor; }
    KqDoubleSpinboxT<StitchProperty, float>* GetDistanceSpinEditor() const { return distanceSpinEditor; }
    KqCheckboxT<StitchProperty>* GetNormalMapEditor() const { return normalMapEditor; }
    PageMaterial* GetMaterialPage() const { return materialPage; }
    PageStitchNormalMap* GetNormalMapPage() const { return normalMapPage; }
    KqPropertyItem* GetDimensionsSection() const { return dimensionsSection; }
    KqPropertyItem* GetShapeRow() const { return shapeRow; }
    KqPropertyItem* GetWidthRow() const { return widthRow; }
    KqPropertyItem* GetThreadThicknessRow() const { return threadThicknessRow; }
    KqPropertyItem* GetFaceRow() const { return faceRow; }
    KqPropertyItem* GetLengthRow() const { return lengthRow; }
    KqPropertyItem* GetObjRow() const { return objRow; }
    KqPropertyItem* GetNumberOfLinesRow() const { return numberOfLinesRow; }
    KqPropertyItem* GetDistanceRow() const { return distanceRow; }
    KqPropertyItem* GetMaterialSection() const { return materialSection; }
    KqPropertyItem* GetNormalMapRow() const { return normalMapRow; }
    const std::vector<KqPropertyItem*>& GetRowList() const { return rowList; }

Q_SIGNALS:
    void UpdateThumbnailSignal();
    void RecalculateAndUpdateThumbnailSignal();
    void PuckeringTextureImageChanged(QString val, int PageIndex);
    void StitchDistanceChanged(QString actionExplanation, int comboIndex, int pageIndex);
    void StitchDistanceMMChanged(QString actionExplanation, float distance, float last_distance, int index);
    void StitchNumberOfLinesChanged(QString actionExplanation, int numberOfLines, int index);

public Q_SLOTS:
    void OnSTPChanged(int index);
    void OnSelectedPreset(int index);
    void OnSelectedStitchDistanceTab(int index);
    void OnSelectedStitchOffset(int index);
    void OnSelectedSPI(int index);
    void OnSelectedPickStitch(int index);
    void OnDistanceTabChangedByUser();
    void OnLengthChangedByUser();
    void OnThicknessChangedByUser();
    void OnStitchSpaceChangedByUser();
    void OnThreadThicknessChangedByUser();
    void OnOffsetChangedByUser();
    void OnObjFileChangedByUser(QString path);
    void OnSelectedStitchNumberOfLines(int index);
    void OnSelectedStitchDistance(int index);
    void OnDistanceChangedByUser();
    void OnPropertyChange();
    void OnColorChange();
    void OnPuckeringTextureImageChanged(QString path);
    void OnThreadThicknessUnitIndexChanged(int index);
    void OnPressOpen();
    void OnPressSave();

private Q_SLOTS:
    void OnFaceChangedByUser(int index);
    void OnNormalMapTriggered(bool checked);

private:
    void BuildDimensionsSection();
    void BuildMaterialSection();
    void BuildConfigurationSection();
    void BuildNormalMapRow();
    void ConnectRows();
    // The elements the editors are given: the edited stitches when there
    // are any, else the selection.
    std::vector<Element*> EditorElements() const;
    // A new and a previous copy of every edited stitch, the change applied
    // to the new one, both committed as one record under the text.
    template <class Change>
    void CommitEdit(const QString& actionText, Change change, bool markCustom);
    // The display unit's name, its decimals and a length in it.
    QString UnitName() const;
    int UnitDecimals() const;
    float ToDisplay(float millimetres) const;
    // Decimals, range (millimetres) and step of a length field, set with
    // its signals cut.
    void SetUpLengthField(KqDoubleSpinboxT<StitchProperty, float>* field, float minimum, float maximum, double step);

    int stitchIndex = 0;
    int pageKind = 0;
    QString text;
    QString filePath;
    FileChooser fileChooser;

    KqComboBoxT<StitchProperty, int>* shapeEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* distanceTabEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* distanceTabSpinEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* lengthEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* widthEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* spaceEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* threadThicknessEditor = nullptr;
    KqEditObjT<StitchProperty, QString>* objEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* faceEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* numberOfLinesEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* distanceEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* distanceSpinEditor = nullptr;
    KqCheckboxT<StitchProperty>* normalMapEditor = nullptr;
    // Never built by this page; the slots that read them skip them.
    KqComboBoxT<StitchProperty, int>* offsetEditor = nullptr;
    KqDoubleSpinboxT<StitchProperty, float>* offsetSpinEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* spiEditor = nullptr;
    KqComboBoxT<StitchProperty, int>* threadUnitEditor = nullptr;

    PageMaterial* materialPage = nullptr;
    PageStitchNormalMap* normalMapPage = nullptr;

    KqPropertyItem* dimensionsSection = nullptr;
    KqPropertyItem* shapeRow = nullptr;
    KqPropertyItem* distanceTabRow = nullptr;
    KqPropertyItem* distanceTabSpinRow = nullptr;
    KqPropertyItem* lengthRow = nullptr;
    KqPropertyItem* widthRow = nullptr;
    KqPropertyItem* spaceRow = nullptr;
    KqPropertyItem* threadThicknessRow = nullptr;
    KqPropertyItem* faceRow = nullptr;
    KqPropertyItem* objRow = nullptr;
    KqPropertyItem* materialSection = nullptr;
    KqPropertyItem* configurationSection = nullptr;
    KqPropertyItem* numberOfLinesRow = nullptr;
    KqPropertyItem* distanceRow = nullptr;
    KqPropertyItem* normalMapRow = nullptr;
    std::vector<KqPropertyItem*> rowList;
};

} // namespace Quilvane
