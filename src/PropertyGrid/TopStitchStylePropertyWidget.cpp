/*
 * Builds the property page for the selected topstitch styles and turns its edits into undoable
 * changes of those styles and their multi-stitches. SetSelection keeps a sorted list of the shown
 * elements, sets up the stitch tabs and hands the list to the stitch page of the current tab. A
 * style-level edit copies each shown style, changes it in place and passes the copies on as the
 * undo state; an edit reported by a stitch page does the same with whole multi-stitch values. Both
 * paths update the lines that use the changed objects, add one undo record and then rebuild the
 * selection from element IDs. Opening a preset file joins the style-level path, while saving
 * writes the single shown style.
 */
#include "PropertyGrid/TopStitchStylePropertyWidget.h"

#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/KqCustomWidget.h"
#include "KqWidget/KqPropertyItem.h"
#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/StitchPropertyWidget.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetMultiStitchProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetTopStitchProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// The element type code this page serves: it is given to the page and its stitch pages, and
// SetSelection compares it with the type of the first element.
constexpr int kTopStitchStyleCode = 42;
// Handed to the offset field and to both kinds of undo record, so that an edit and its undo work
// with the same level.
constexpr int kUpdateLevel = 4;
// The size kind under which the resizing interface keeps an icon size.
constexpr int kIconSizeKind = 6;
// The upper limit of the offset field, kept in millimetres and converted to the display unit when
// the range is set.
constexpr float kMaxOffsetMillimetres = 100.0f;
const QColor kActiveTabColor(255, 0, 0, 255);
const QString kOpenFolderKey = QStringLiteral("CurrentSSTFilePath");
const QString kOpenedFolderKey = QStringLiteral("CurrentSEWFilePath");
const QString kPresetSuffix = QStringLiteral("sst");

// Looks the text up in the page's own translation context, as the free functions and helper
// classes here have no tr() of that class. Without an installed translation Qt returns the text
// itself.
QString Text(const char* text)
{
    return QCoreApplication::translate("TopStitchStylePropertyWidget", text);
}

// The name row: a renaming is applied to the styles but not recorded.
class StyleNameEditor final : public KqEditorT<TopStitchStyleProperty> {
public:
    StyleNameEditor(const QString& label, QWidget* parent)
        : KqEditorT<TopStitchStyleProperty>(&Element::SetName, &Element::GetName, label, parent)
    {
    }

    // The signal is disconnected while the name is applied, because updating the views can move
    // the focus and would otherwise finish the same edit a second time. Each path through the
    // method has to reach the reconnection at the end, so an early return must not be added in
    // between.
    void OnEditingFinished() override
    {
        ConnectEditingFinished(false);
        MainFrameBase* mainFrame = GetPageContext().mainFrame;
        std::vector<TopStitchStyleProperty*> typed;
        // The typed list serves as a guard: it holds at least one style before the value is set,
        // so the selection is not empty when its front element is used below.
        CollectElementsOfType<TopStitchStyleProperty>(GetSelectedElements(), typed);
        if (mainFrame != nullptr && !typed.empty()) {
            SetValueWithUndo<TopStitchStyleProperty, QString>(*this, GetLabel(), &Element::GetName, &Element::SetName,
                                                              nullptr, nullptr, lineEdit->text(), false, 0);
            KqEditorTDetail::UpdateElementViews(mainFrame, GetSelectedElements().front());
        }
        ConnectEditingFinished(true);
    }
};

// The Offset row only shows the offset and tells the page of a changed value
// (kqEditingFinishedWithChanges); the page applies it and records it.
class OffsetSpinbox final : public KqDoubleSpinboxT<TopStitchStyleProperty, float> {
public:
    OffsetSpinbox(const QString& label, QWidget* parent)
        : KqDoubleSpinboxT<TopStitchStyleProperty, float>(&TopStitchStyleProperty::SetAdditionalOffsetInDisplayUnit,
                                                          &TopStitchStyleProperty::GetAdditionalOffsetInDisplayUnit,
                                                          true, label, false, kUpdateLevel, parent)
    {
    }

    void OnEditingFinished() override
    {
        // The value is compared with the one noted when the field got the focus, so merely passing
        // through the field creates no undo step. Entering at 2.0 and leaving at 2.0 emits the
        // plain signal, which the page does not connect; leaving at 2.5 emits the one that starts
        // the change.
        if (static_cast<double>(GetValue()) == numberField.ValueAtFocusIn())
            Q_EMIT kqEditingFinished();
        else
            Q_EMIT kqEditingFinishedWithChanges();
    }
    // Deliberately does nothing, so that the base class does not write the offset past the page; a
    // change goes out through OnEditingFinished.
    void CommitIfDifferent() override {}
};

} // namespace

// Builds the rows from top to bottom. The two file choosers default to the real dialogs and are
// held as members so that a caller can replace them through the setters.
TopStitchStylePropertyWidget::TopStitchStylePropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , openFileChooser([](QWidget* owner, const QString& caption, const QString& folder, const QString& filter) {
        return GetOpenFileNameWrapper(owner, caption, folder, filter);
    })
    , saveFileChooser([](QWidget* owner, const QString& caption, const QString& path, const QString& filter) {
        return GetSaveFileNameWrapper(owner, caption, path, filter);
    })
{
    SetupPage(this, QStringLiteral("SewingStyleProperty"), true);
    setWindowFlags(Qt::FramelessWindowHint);

    // Has to come before the two connections, since building the row is what assigns openButton
    // and saveButton.
    AddRow(CreateTopStitchRow(), false);
    connect(openButton, &QPushButton::clicked, this, &TopStitchStylePropertyWidget::OnPressOpenTopStitchStyle);
    connect(saveButton, &QPushButton::clicked, this, &TopStitchStylePropertyWidget::OnPressSaveTopStitchStyle);

    nameEditor = new StyleNameEditor(Text("Name"), this);
    AddRow(nameEditor, true);

    const Library* library = pageContext.library;
    const QString unitName = library != nullptr ? library->GetUnitName() : QStringLiteral("mm");
    offsetEditor = new OffsetSpinbox(QStringLiteral("Offset (") + unitName + QStringLiteral(")"), this);
    // The signals are off while the decimals and the step are set, because a spin box may round
    // its value to new decimals and report that as a change. The decimals go in before the range,
    // as the limits of a QDoubleSpinBox are rounded to the decimals in force.
    offsetEditor->ConnectSignals(false);
    offsetEditor->doubleSpinBox->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    offsetEditor->ConnectSignals(true);
    // Without a library the field works in millimetres, from 0 to 100 with one decimal; with one,
    // both limits are converted to its display unit.
    const float maximum = library != nullptr ? library->ToDisplayUnit(kMaxOffsetMillimetres) : kMaxOffsetMillimetres;
    offsetEditor->SetRange(library != nullptr ? library->ToDisplayUnit(0.0f) : 0.0, maximum);
    offsetEditor->ConnectSignals(false);
    offsetEditor->doubleSpinBox->setSingleStep(1.0);
    offsetEditor->ConnectSignals(true);
    offsetRow = AddRow(offsetEditor, true);
    connect(offsetEditor, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &TopStitchStylePropertyWidget::OnOffsetChangedByUser);

    // One stitch page per position, each told its index i. The pages send that index back with
    // their signals, which is how the slots below know which entry of the multi-stitch is meant.
    for (int i = 0; i < kStitchPages; ++i) {
        auto* page = new StitchPropertyWidget(pageContext, this, i, StitchPropertyWidget::kTopStitchPageKind);
        stitchPages[static_cast<size_t>(i)] = page;
        page->SetElementType(kTopStitchStyleCode);
        connect(page, &StitchPropertyWidget::UpdateThumbnailSignal, this,
                &TopStitchStylePropertyWidget::OnUpdateThumbnail);
        connect(page, &StitchPropertyWidget::RecalculateAndUpdateThumbnailSignal, this,
                &TopStitchStylePropertyWidget::OnRecalculateAndUpdateThumbnail);
        connect(page, &StitchPropertyWidget::StitchDistanceChanged, this,
                &TopStitchStylePropertyWidget::OnStitchDistanceChanged);
        connect(page, &StitchPropertyWidget::StitchDistanceMMChanged, this,
                &TopStitchStylePropertyWidget::OnStitchDistanceMMChanged);
        connect(page, &StitchPropertyWidget::StitchNumberOfLinesChanged, this,
                &TopStitchStylePropertyWidget::OnStitchNumberOfLinesChanged);
    }

    // The tab widget takes its first page on construction, so stitchPages[0] must exist by now and
    // the loop starts at 1. Captions are one higher than the index: page 4 sits under "5".
    stitchTabs = new KqTabWidget(stitchPages[0], QStringLiteral("1"));
    stitchTabs->SetMovable(false);
    for (int i = 1; i < kStitchPages; ++i)
        stitchTabs->AddTab(stitchPages[static_cast<size_t>(i)], QString::number(i + 1));
    // Connected after the tabs are added, so tab changes during the build do not reach the slot.
    connect(stitchTabs, &KqTabWidget::currentChanged, this, &TopStitchStylePropertyWidget::OnCurrentChangedOnTab);
    AddRow(stitchTabs, false);

    AddSpacer();
    SetElementType(kTopStitchStyleCode);
    hide();
}

TopStitchStylePropertyWidget::~TopStitchStylePropertyWidget() = default;

// Builds the title with the two buttons and stores them in openButton and saveButton. The
// expanding spacer between them takes up the spare width and keeps the buttons at the right edge.
QWidget* TopStitchStylePropertyWidget::CreateTopStitchRow()
{
    auto* row = new KqCustomWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(Text("Topstitch"), row);
    QSizePolicy titlePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titlePolicy.setHeightForWidth(title->sizePolicy().hasHeightForWidth());
    title->setSizePolicy(titlePolicy);
    title->setMinimumHeight(25);
    title->setMaximumHeight(25);
    title->setAutoFillBackground(true);
    rowLayout->addWidget(title);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Minimum and maximum size are equal, which pins each button to 73 by 25. The icon size is set
    // through the row rather than on the button, so that the row can scale it along with the
    // interface.
    const auto makeButton = [row, rowLayout](const QString& text, const QString& name, const QString& icon) {
        auto* button = new QPushButton(text, row);
        button->setObjectName(name);
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        policy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
        button->setSizePolicy(policy);
        button->setMinimumSize(73, 25);
        button->setMaximumSize(73, 25);
        button->setAutoFillBackground(true);
        QIcon buttonIcon;
        buttonIcon.addFile(icon, QSize(), QIcon::Normal, QIcon::Off);
        button->setIcon(buttonIcon);
        row->SetScaledIconSize(button, kIconSizeKind, QSize(19, 19));
        rowLayout->addWidget(button);
        return button;
    };
    openButton = makeButton(Text("Open"), QStringLiteral("btnTopStitchStyleOpen"),
                            QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_open_none.svg"));
    saveButton = makeButton(Text("Save"), QStringLiteral("btnTopStitchStyleSave"),
                            QStringLiteral(":/Quilvanix/Resources/Property/icon_save_none.svg"));
    return row;
}

// Gives null for an index outside 0 to 4, so callers can pass an index without checking it first.
StitchPropertyWidget* TopStitchStylePropertyWidget::GetStitchPage(int index) const
{
    if (index < 0 || index >= kStitchPages)
        return nullptr;
    return stitchPages[static_cast<size_t>(index)];
}

// Works with two lists: elementList is the stored copy, which gets sorted and freed of duplicates,
// while elements keeps the caller's order. The choice of the deciding style depends on that order,
// so the loop below must go over elements and not over the sorted copy.
void TopStitchStylePropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    elementList = elements;
    if (elementList.empty()) {
        hide();
        return;
    }
    show();
    SortUniqueSelection(elementList);
    PropertyEditorUtil::SetSelection(elementList);
    if (elements.front() == nullptr) {
        hide();
        return;
    }

    // The type of the first element decides whether the tabs are set up at all, but the list may
    // be mixed, so each element is still cast on its own and others are passed over.
    if (elements.front()->GetType() == kTopStitchStyleCode) {
        // The later styles win: the last one with a multi-stitch decides.
        for (Element* element : elements) {
            auto* style = dynamic_cast<TopStitchStyleProperty*>(element);
            if (style != nullptr && style->GetMultiStitch() != nullptr)
                UpdateStitchTabs(*style);
        }
    }

    // The page is told its position before it gets the elements, in the same order as on a tab
    // change, so that the selection reaches a page that already knows which stitch entry to show.
    if (StitchPropertyWidget* page = GetStitchPage(currentStitchIndex)) {
        page->SetStitchIndex(currentStitchIndex);
        page->SetSelection(elementList);
    }
}

// Expects a style that has a multi-stitch; the caller checks this, and the pointer is used here
// without a further test.
void TopStitchStylePropertyWidget::UpdateStitchTabs(const TopStitchStyleProperty& style)
{
    const MultiStitchProperty* multiStitch = style.GetMultiStitch();
    // All tabs start out disabled, so a position without an entry stays disabled once the loop
    // below has skipped it. The silent setters are used because this is a refresh and not a choice
    // by the user.
    for (int k = 0; k < kStitchPages; ++k)
        stitchTabs->SetTabEnabledSilently(k, false);
    int active = 0;
    for (int k = 0; k < kStitchPages; ++k) {
        const StitchProperty* entry = multiStitch->GetStitch(k);
        if (entry == nullptr)
            continue;
        stitchTabs->SetTabEnabledSilently(k, true);
        stitchTabs->SetTabTextColor(k, kActiveTabColor);
        stitchTabs->SetTabText(k, QString::number(k + 1));
        // An entry that exists but is switched off loses its caption and is disabled again. With
        // entries 0 and 1 enabled and entry 2 switched off, the tabs read "1", "2" and an empty
        // caption, and active ends at 2.
        if (entry->IsEnabled()) {
            ++active;
        } else {
            stitchTabs->SetTabEnabledSilently(k, false);
            stitchTabs->SetTabText(k, QString());
        }
    }
    stitchTabs->SetCurrentIndexSilently(currentStitchIndex < active ? currentStitchIndex : 0);
}

// Reacts to a tab picked by the user. QTabWidget reports -1 when no tab is current, which takes
// the first branch: the index goes back to 0 and pages 1 to 4 are hidden. For tab 2, page 2 is
// shown, the other four are hidden, and page 2 gets the stored elements.
void TopStitchStylePropertyWidget::OnCurrentChangedOnTab(int tabNum)
{
    if (tabNum < 0 || tabNum >= kStitchPages) {
        stitchTabs->SetCurrentIndexSilently(0);
        currentStitchIndex = 0;
        for (int i = 1; i < kStitchPages; ++i)
            stitchPages[static_cast<size_t>(i)]->hide();
        return;
    }
    currentStitchIndex = tabNum;
    for (int i = 0; i < kStitchPages; ++i)
        stitchPages[static_cast<size_t>(i)]->setVisible(i == tabNum);
    StitchPropertyWidget* page = stitchPages[static_cast<size_t>(tabNum)];
    page->SetStitchIndex(tabNum);
    page->SetSelection(elementList);
}

// The styles come in the order of elementList, and null or foreign elements drop out through the
// cast. The callers build their list of old values in this same order.
std::vector<TopStitchStyleProperty*> TopStitchStylePropertyWidget::ShownStyles() const
{
    std::vector<TopStitchStyleProperty*> styles;
    for (Element* element : elementList)
        if (auto* style = dynamic_cast<TopStitchStyleProperty*>(element))
            styles.push_back(style);
    return styles;
}

// The field is read once, before anything changes, because the refresh after the record fills it
// again. With several styles shown, all of them get this one value.
void TopStitchStylePropertyWidget::OnOffsetChangedByUser()
{
    const float shown = offsetEditor->GetValue();
    ChangeShownStyles(offsetEditor->GetLabel(), [shown](TopStitchStyleProperty& style) {
        // A typed offset is the custom choice of the offset list.
        style.SetOffsetPreset(0);
        style.SetAdditionalOffsetInDisplayUnit(shown);
        style.RefreshMultiStitch();
    });
}

// The common path of the style-level edits. The change is called once per style, after the copy of
// that style has been taken, so that oldValues[i] is the earlier state of styles[i]. It must do no
// recording or refreshing itself, as both follow once for the whole set.
template <class Change>
void TopStitchStylePropertyWidget::ChangeShownStyles(const QString& actionText, Change change)
{
    const std::vector<TopStitchStyleProperty*> styles = ShownStyles();
    if (styles.empty()) {
        // With no style shown nothing is recorded, and the page is filled again so that its fields
        // drop the rejected input. A copy is passed because SetSelection overwrites elementList
        // while it still reads its parameter.
        SetSelection(std::vector<Element*>(elementList));
        return;
    }
    std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues;
    for (TopStitchStyleProperty* style : styles) {
        oldValues.push_back(std::make_unique<TopStitchStyleProperty>(*style));
        change(*style);
    }
    RecordTopStitchStyleChange(actionText, styles, std::move(oldValues));
}

// The preset is stored first and the multi-stitch refreshed afterwards, so that the refresh works
// from the new choice.
void TopStitchStylePropertyWidget::OnSelectedStitchOffset(int index)
{
    ChangeShownStyles(Text("Offset"), [index](TopStitchStyleProperty& style) {
        style.SetOffsetPreset(index);
        style.RefreshMultiStitch();
    });
}

void TopStitchStylePropertyWidget::OnModelTypeChanged(int index)
{
    // Index 0 passes true and any other index false. Unlike the offset and the stitch count, this
    // choice does not refresh the multi-stitch.
    ChangeShownStyles(Text("Model"), [index](TopStitchStyleProperty& style) { style.SetStitchObject(index == 0); });
}

void TopStitchStylePropertyWidget::OnStitchCountChanged(int index)
{
    // The list index is passed on as it is: index 0 stands for one stitch line and index 2 for
    // three.
    ChangeShownStyles(Text("Number of Stitches"), [index](TopStitchStyleProperty& style) {
        style.SetLineCountIndex(index);
        style.RefreshMultiStitch();
    });
}

// Compares the whole preset name with regard to case, so "Basic" matches while "basic" or "Basic
// 2" does not.
bool TopStitchStylePropertyWidget::IsSingleStitch(StitchProperty* stp)
{
    if (stp == nullptr)
        return false;
    const QString name = stp->GetSTPName();
    return name == QLatin1String("None") || name == QLatin1String("Basic") || name == QLatin1String("Default") ||
           name == QLatin1String("Single");
}

// Expects the styles to hold their new values already and oldValues to match them one to one;
// ownership of the copies passes to the undo record.
void TopStitchStylePropertyWidget::RecordTopStitchStyleChange(
    const QString& actionText, const std::vector<TopStitchStyleProperty*>& styles,
    std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues)
{
    UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, styles);
    // The refresh after the record finds the shown elements again by ID: a
    // style no line holds may be purged while the lines are laid again.
    std::vector<uint32_t> shownIds;
    for (Element* element : elementList)
        shownIds.push_back(element->GetID());
    // The context's own undo stack comes first and the pattern editor, itself an undo stack
    // holder, stands in for it. With neither, the change stays in effect but no record is made.
    UndoStackHolder* stack = GetContext().undoStack;
    if (stack == nullptr)
        stack = GetContext().patternEditor;
    if (stack != nullptr)
        stack->AddUndo(std::make_unique<UnReSetTopStitchProperty>(GetContext().patternEditor, actionText, styles,
                                                                  std::move(oldValues), kUpdateLevel));
    RefreshShownByIds(shownIds);
}

// IDs that no longer resolve are left out, so three shown elements of which one is gone leave two.
// When none is left, the empty list makes SetSelection hide the page.
void TopStitchStylePropertyWidget::RefreshShownByIds(const std::vector<uint32_t>& ids)
{
    std::vector<Element*> shown;
    for (uint32_t id : ids)
        if (Element* element = UIDElement::GetInstance()->Find(id))
            shown.push_back(element);
    SetSelection(shown);
}

// Accepts both kinds of shown element: a style contributes its multi-stitch, if it has one, and a
// multi-stitch contributes itself. The result can therefore be shorter than elementList, and value
// lists must be sized by this result.
std::vector<MultiStitchProperty*> TopStitchStylePropertyWidget::ShownMultiStitches() const
{
    std::vector<MultiStitchProperty*> targets;
    for (Element* element : elementList) {
        if (auto* style = dynamic_cast<TopStitchStyleProperty*>(element)) {
            if (style->GetMultiStitch() != nullptr)
                targets.push_back(style->GetMultiStitch());
        } else if (auto* multi = dynamic_cast<MultiStitchProperty*>(element)) {
            targets.push_back(multi);
        }
    }
    return targets;
}

// Applies prepared values to the shown multi-stitches. newValues must come from the same
// ShownMultiStitches order, as the pairing is purely by position. Pass oldValues when the targets
// have already been altered; otherwise leave them out and they are copied here.
void TopStitchStylePropertyWidget::SetMultiStitchValuesWithUndo(
    const QString& actionText, std::vector<std::unique_ptr<MultiStitchProperty>> newValues,
    std::vector<std::unique_ptr<MultiStitchProperty>> oldValues, bool oldValuesGiven)
{
    // The IDs are collected before the lines are updated, because an element may be gone
    // afterwards and its pointer could no longer be asked for its ID.
    std::vector<uint32_t> shownIds;
    for (Element* element : elementList)
        shownIds.push_back(element->GetID());
    const std::vector<MultiStitchProperty*> targets = ShownMultiStitches();
    // Two targets with one new value, for example, cannot be paired, so nothing is assigned or
    // recorded and the page is just refreshed.
    if (targets.empty() || newValues.size() != targets.size() ||
        (oldValuesGiven && oldValues.size() != targets.size())) {
        RefreshShownByIds(shownIds);
        return;
    }
    // These copies have to be made before the assignment below, or the undo record would hold the
    // new values.
    if (!oldValuesGiven) {
        oldValues.clear();
        for (MultiStitchProperty* target : targets)
            oldValues.push_back(std::make_unique<MultiStitchProperty>(*target));
    }
    // The values are assigned into the existing objects, so pointers held by the styles stay
    // valid.
    for (size_t j = 0; j < targets.size(); ++j)
        targets[j]->Assign(*newValues[j]);
    UpdateLinesUsingMultiStitches(kUpdateCodeTopStitchStyles, targets);
    UndoStackHolder* stack = GetContext().undoStack;
    if (stack == nullptr)
        stack = GetContext().patternEditor;
    if (stack != nullptr)
        stack->AddUndo(std::make_unique<UnReSetMultiStitchProperty>(GetContext().patternEditor, actionText, targets,
                                                                    std::move(oldValues), kUpdateLevel));
    RefreshShownByIds(shownIds);
}

// Changes the shown multi-stitches in place, which is why the old copies are taken first and
// handed over as given. The puckering entry gets the line count the stitch reports after the
// change, not the raw list index.
void TopStitchStylePropertyWidget::OnStitchNumberOfLinesChanged(QString actionExplanation, int comboIndex,
                                                                int pageIndex)
{
    std::vector<std::unique_ptr<MultiStitchProperty>> oldValues;
    std::vector<std::unique_ptr<MultiStitchProperty>> newValues;
    for (MultiStitchProperty* target : ShownMultiStitches()) {
        oldValues.push_back(std::make_unique<MultiStitchProperty>(*target));
        if (StitchProperty* stitch = target->GetStitch(pageIndex)) {
            stitch->SetNumberOfLines(comboIndex);
            if (PuckeringProperty* puckering = target->GetPuckering(pageIndex))
                puckering->SetNumberOfLines(stitch->GetNumberOfLines());
        }
        // Added even when the position has no stitch entry; the unchanged copy keeps the list as
        // long as the list of targets.
        newValues.push_back(std::make_unique<MultiStitchProperty>(*target));
    }
    SetMultiStitchValuesWithUndo(actionExplanation, std::move(newValues), std::move(oldValues), true);
}

// Works on copies and leaves the targets untouched, so the old values can be copied from them
// later and none are passed.
void TopStitchStylePropertyWidget::OnStitchDistanceChanged(QString actionExplanation, int comboIndex, int pageIndex)
{
    std::vector<std::unique_ptr<MultiStitchProperty>> newValues;
    for (MultiStitchProperty* target : ShownMultiStitches()) {
        auto value = std::make_unique<MultiStitchProperty>(*target);
        if (StitchProperty* stitch = value->GetStitch(pageIndex)) {
            stitch->SetDistanceIndex(comboIndex);
            // The puckering entry keeps its distance in millimetres.
            if (PuckeringProperty* puckering = value->GetPuckering(pageIndex))
                puckering->SetStitchDistance(stitch->GetStitchDistance());
        }
        newValues.push_back(std::move(value));
    }
    SetMultiStitchValuesWithUndo(actionExplanation, std::move(newValues), {}, false);
}

void TopStitchStylePropertyWidget::OnStitchDistanceMMChanged(QString actionExplanation, float distance,
                                                             float last_distance, int index)
{
    std::vector<std::unique_ptr<MultiStitchProperty>> oldValues;
    std::vector<std::unique_ptr<MultiStitchProperty>> newValues;
    for (MultiStitchProperty* target : ShownMultiStitches()) {
        auto old = std::make_unique<MultiStitchProperty>(*target);
        auto value = std::make_unique<MultiStitchProperty>(*target);
        if (StitchProperty* stitch = old->GetStitch(index))
            stitch->SetStitchDistance(last_distance);
        if (StitchProperty* stitch = value->GetStitch(index)) {
            // The order matters: the distance choice is set to 0, the one that keeps the distance,
            // before the typed distance goes in, and the puckering entry reads the stitch last so
            // that it follows the final value.
            stitch->SetStitchDistance(last_distance);
            stitch->SetDistanceIndex(0);
            stitch->SetStitchDistance(distance);
            if (PuckeringProperty* puckering = value->GetPuckering(index))
                puckering->SetStitchDistance(stitch->GetStitchDistance());
        }
        oldValues.push_back(std::move(old));
        newValues.push_back(std::move(value));
    }
    SetMultiStitchValuesWithUndo(actionExplanation, std::move(newValues), std::move(oldValues), true);
}

// The panel's thumbnails are refreshed once, after the pixmaps of all shown styles have been
// updated.
void TopStitchStylePropertyWidget::OnUpdateThumbnail()
{
    for (TopStitchStyleProperty* style : ShownStyles())
        style->UpdatePreviewPixmap(false);
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->RefreshTopstitchStyleThumbnails();
}

void TopStitchStylePropertyWidget::OnRecalculateAndUpdateThumbnail()
{
    for (TopStitchStyleProperty* style : ShownStyles())
        style->UpdatePreviewPixmap(true);
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->RefreshTopstitchStyleThumbnails();
}

// Suspends the views and runs the load step directly; that step ends by resuming them, so the two
// calls stay paired.
void TopStitchStylePropertyWidget::OnPressOpenTopStitchStyle()
{
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->SuspendViewInteraction();
    OnTopStitchStyleLoadTimer();
}

void TopStitchStylePropertyWidget::OnTopStitchStyleLoadTimer()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    const QString folder = settings.value(kOpenFolderKey).toString();
    const QString path = openFileChooser(this, Text("Open File"), folder,
                                         QStringLiteral("Topstitch Style Preset Files (*.sst *.sew *.SST *.SEW)"));
    // A cancelled dialog skips this block but still reaches the resume call below. The method has
    // no early return for that reason, and one added here would leave the views suspended.
    if (!path.isEmpty()) {
        settings.setValue(kOpenedFolderKey, GetFileDirectory(path));
        lastFilePath = path;
        LoadTopStitchStyleFile(path);
        SetSelection(std::vector<Element*>(elementList));
    }
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->ResumeViewInteraction();
}

bool TopStitchStylePropertyWidget::LoadTopStitchStyleFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The file is read into a local style first, so a failed load ends before any shown style is
    // touched, and one reading serves them all.
    TopStitchStyleProperty loaded;
    if (!loaded.LoadPreset(path))
        return false;
    const std::vector<TopStitchStyleProperty*> styles = ShownStyles();
    if (styles.empty())
        return false;
    std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues;
    for (TopStitchStyleProperty* style : styles) {
        // The copy for undo comes before the overwrite. The preview is then rendered anew, as the
        // old pixmap belongs to the replaced stitches.
        oldValues.push_back(std::make_unique<TopStitchStyleProperty>(*style));
        *style = loaded;
        style->UpdatePreviewPixmap(true);
    }
    RecordTopStitchStyleChange(Text("Open Topstitch"), styles, std::move(oldValues));
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->RefreshTopStitchStylePanel();
    return true;
}

void TopStitchStylePropertyWidget::OnPressSaveTopStitchStyle()
{
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->SuspendViewInteraction();
    OnTopStitchStyleSaveTimer();
}

// The saving sits in a method of its own, so that its many early returns still lead back here and
// the views are resumed.
void TopStitchStylePropertyWidget::OnTopStitchStyleSaveTimer()
{
    SaveTopStitchStyleFile();
    if (MainFrameBase* frame = GetContext().mainFrame)
        frame->ResumeViewInteraction();
}

void TopStitchStylePropertyWidget::SaveTopStitchStyleFile()
{
    // More than one shown element is refused with a message; an empty list or an element that is
    // no style ends below without one.
    if (elementList.size() >= 2) {
        ShowMessageBox(Text("Failed to save due to multiple selections. Please select one item only."));
        return;
    }
    auto* style = elementList.empty() ? nullptr : dynamic_cast<TopStitchStyleProperty*>(elementList.front());
    if (style == nullptr)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    // The separator is added only to a non-empty folder, so "C:/Presets" and a style "Double"
    // suggest "C:/Presets/Double.sst", while no stored folder suggests just "Double.sst".
    QString folder = settings.value(kOpenFolderKey).toString();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString path = saveFileChooser(this, Text("Save File"), folder + style->GetName() + QStringLiteral(".sst"),
                                   QStringLiteral("Topstitch Style Preset Files (*.sst *.SST)"));
    if (path.isEmpty())
        return;
    // Only the last suffix counts, and its case does not: "a.SST" stays, "a" becomes "a.sst" and
    // "a.sew" becomes "a.sew.sst".
    if (QFileInfo(path).suffix().compare(kPresetSuffix, Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".") + kPresetSuffix;
    // The folder and path are remembered before writing, so they stay in place even when the save
    // fails.
    settings.setValue(kOpenFolderKey, GetFileDirectory(path));
    lastFilePath = path;
    if (!style->SaveToFile(path))
        ShowMessageBox(Text("Failed to save the file."));
}

} // namespace Quilvane
