#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

class QPushButton;

namespace Quilvane {

class Element;
class KqPropertyItem;
class MultiStitchProperty;
class StitchProperty;
class KqTabWidget;
class StitchPropertyWidget;
class TopStitchStyleProperty;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E>
class KqEditorT;

// The property page of the selected topstitch styles
// ("TopStitchStylePropertyE"): the "Topstitch" row with Open and Save, the
// style's name, the additional offset of its multi-stitch and the tabs "1"
// to "5", each hosting the stitch page of one stitch position of the
// multi-stitch. The tabs follow the stitch entries of the shown styles; the
// current tab's stitch page shows them.
class TopStitchStylePropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    static constexpr int kStitchPages = 5;
    // The file dialogs (parent, caption, folder or suggested path, filter);
    // an empty answer is a cancelled dialog.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    TopStitchStylePropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~TopStitchStylePropertyWidget() override;

    // Shown for a non-empty selection whose first element is not null. For
    // a topstitch style first, the tabs of the stitch entries in use are
    // enabled and named (the last style with a multi-stitch in the list
    // handed in decides); then the current tab's stitch page gets the list.
    void SetSelection(const std::vector<Element*>& elements) override;

    int GetCurrentStitchIndex() const { return currentStitchIndex; }
    StitchPropertyWidget* GetStitchPage(int index) const;
    KqTabWidget* GetStitchTabs() const { return stitchTabs; }
    KqDoubleSpinboxT<TopStitchStyleProperty, float>* GetOffsetEditor() const { return offsetEditor; }
    KqEditorT<TopStitchStyleProperty>* GetNameEditor() const { return nameEditor; }
    QPushButton* GetOpenButton() const { return openButton; }
    QPushButton* GetSaveButton() const { return saveButton; }
    // The elements last handed in, sorted by ID and each once.
    const std::vector<Element*>& GetElementList() const { return elementList; }
    const QString& GetLastFilePath() const { return lastFilePath; }
    void SetOpenFileChooser(FileChooser chooser) { openFileChooser = std::move(chooser); }
    void SetSaveFileChooser(FileChooser chooser) { saveFileChooser = std::move(chooser); }

    // A ".sst" or ".sew" file into every shown style as one undo step; false
    // when the file does not load (nothing changes then) or no style is
    // shown.
    bool LoadTopStitchStyleFile(const QString& path);

public Q_SLOTS:
    // The file dialogs run with the views' interaction suspended.
    void OnPressOpenTopStitchStyle();
    void OnPressSaveTopStitchStyle();
    void OnTopStitchStyleSaveTimer();
    void OnTopStitchStyleLoadTimer();
    // The stitch page of the tab shows the selection; no tab: the first
    // tab becomes current and no stitch page is refreshed.
    void OnCurrentChangedOnTab(int tabNum);
    // The offset the field shows goes to every shown style as one undo step.
    void OnOffsetChangedByUser();
    // The shown styles' list icons from their multi-stitch previews as they
    // are, or rendered anew first.
    void OnUpdateThumbnail();
    void OnRecalculateAndUpdateThumbnail();
    // What a stitch page leaves to the multi-stitch as a whole, each one
    // undo step over the multi-stitches of the shown styles: the entry's
    // number of lines (0: unset), its distance choice (0 keeps the
    // distance) and a typed distance (display unit, with the one before).
    void OnStitchNumberOfLinesChanged(QString actionExplanation, int comboIndex, int pageIndex);
    void OnStitchDistanceChanged(QString actionExplanation, int comboIndex, int pageIndex);
    void OnStitchDistanceMMChanged(QString actionExplanation, float distance, float last_distance, int index);
    // Choices of the whole style, each one undo step over the shown styles:
    // the offset list (0 keeps the offset), the model kind (0: stitches as
    // objects, else as texture) and the number of stitch lines (index + 1).
    void OnSelectedStitchOffset(int index);
    void OnModelTypeChanged(int index);
    void OnStitchCountChanged(int index);
    // A stitch of one of the plain presets ("None", "Basic", "Default",
    // "Single"); false for none.
    bool IsSingleStitch(StitchProperty* stp);

private:
    QWidget* CreateTopStitchRow();
    // Enables and names the tabs by the style's stitch entries.
    void UpdateStitchTabs(const TopStitchStyleProperty& style);
    // Records the styles already changed against their copies from before.
    void RecordTopStitchStyleChange(const QString& actionText, const std::vector<TopStitchStyleProperty*>& styles,
                                    std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues);
    // The one shown style into a ".sst" file; refused for more than one.
    void SaveTopStitchStyleFile();
    std::vector<TopStitchStyleProperty*> ShownStyles() const;
    // Copies every shown style, changes it and records the change.
    template <class Change>
    void ChangeShownStyles(const QString& actionText, Change change);
    // The multi-stitches of the shown styles, and shown multi-stitches.
    std::vector<MultiStitchProperty*> ShownMultiStitches() const;
    // Target j takes new value j; one record keeps the previous values
    // (the given ones, or copies of the targets before).
    void SetMultiStitchValuesWithUndo(const QString& actionText,
                                      std::vector<std::unique_ptr<MultiStitchProperty>> newValues,
                                      std::vector<std::unique_ptr<MultiStitchProperty>> oldValues, bool oldValuesGiven);
    // Refreshes with the shown elements found again by ID.
    void RefreshShownByIds(const std::vector<uint32_t>& ids);

    std::vector<Element*> elementList;
    int currentStitchIndex = 0;
    std::array<StitchPropertyWidget*, kStitchPages> stitchPages{};
    KqTabWidget* stitchTabs = nullptr;
    KqEditorT<TopStitchStyleProperty>* nameEditor = nullptr;
    KqDoubleSpinboxT<TopStitchStyleProperty, float>* offsetEditor = nullptr;
    KqPropertyItem* offsetRow = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* saveButton = nullptr;
    QString lastFilePath;
    FileChooser openFileChooser;
    FileChooser saveFileChooser;
};

} // namespace Quilvane
