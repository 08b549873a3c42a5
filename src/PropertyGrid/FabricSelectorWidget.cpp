/*
 * Offers the library's fabrics, button styles or buttonhole styles in a combo box and assigns the
 * picked one. The kind given to the constructor chooses among the three for the label, the entries
 * and the handler. SetSelection rebuilds the entries and marks the one the first element uses; a
 * pick by the user arrives in OnChangeFabric, which hands styles on to ChangeStyle. Entries carry
 * element IDs, not pointers, so each pick is looked up anew. The combo's signal is disconnected
 * whenever the code itself changes the box, as the handler would otherwise assign something.
 */
#include "PropertyGrid/FabricSelectorWidget.h"

#include <algorithm>
#include <memory>

#include <QGridLayout>
#include <QIcon>
#include <QPixmap>

#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeFabric.h"
#include "Source/PatternEditor/UnRe/UnReChangeStyle.h"

namespace Quilvane {

namespace {

// Values of the widget's kind. With any other value the label stays as the form made it, the list
// stays empty and a pick does nothing.
constexpr int kFabricKind = 34;
constexpr int kButtonStyleKind = 51;
constexpr int kButtonHoleStyleKind = 52;
// Element types that a pattern of the garment carries.
constexpr int kPatternType = 15;
constexpr int kOtherPatternType = 16;
// Qt::FramelessWindowHint.
constexpr int kFramelessFlags = 2048;

// The fabric a binding's pieces are cut from: the first piece's that has
// one; none without pieces.
std::shared_ptr<Fabric> FabricOfBinding(const Binding& binding)
{
    for (const std::unique_ptr<BindingSegment>& segment : binding.GetSegments()) {
        Pattern* piece = segment != nullptr ? segment->GetBindingPattern() : nullptr;
        if (piece != nullptr && piece->HasFabric())
            return piece->GetFabric();
    }
    return {};
}

// The shared pointer keeps the replaced fabric alive until the undo record has been built from it.
// It is null for a shape that had no fabric.
struct FabricChange {
    FabricShape2D* shape = nullptr;
    std::shared_ptr<Fabric> before;
};

// Gives the shape the fabric unless it has it already, noting the change
// once per shape.
void AssignTo(FabricShape2D* shape, const std::shared_ptr<Fabric>& fabric, std::vector<FabricChange>& changes)
{
    if (shape == nullptr)
        return;
    const std::shared_ptr<Fabric> before = shape->HasFabric() ? shape->GetFabric() : nullptr;
    // This test gives one entry per shape: a second call for the same shape finds the new fabric
    // in place and returns, so the first, true "before" is not overwritten.
    if (before == fabric)
        return;
    changes.push_back({shape, before});
    shape->SetFabric(fabric);
}

// A template because head and hole styles come in separate list types whose items share only the
// base class. Styles that are null, unlisted or without a preview get no entry, and an element
// using such a style then shows no current entry.
template <class Styles>
void AddStyleEntries(QComboBox& combo, const Styles& styles)
{
    for (ButtonStyleBase* style : styles) {
        if (style == nullptr || !style->IsListed())
            continue;
        const QImage* preview = style->GetPreviewPixmap();
        if (preview == nullptr || preview->isNull())
            continue;
        combo.addItem(QIcon(QPixmap::fromImage(*preview)), QStringLiteral(" ") + style->GetName(),
                      QVariant(style->GetID()));
    }
}

} // namespace

// The order matters: SetupForm creates the label and the combo box that the other two calls use,
// and connecting last keeps the setup from running OnChangeFabric.
FabricSelectorWidget::FabricSelectorWidget(const PropertyPageContext& pageContext, QWidget* parent, int kind)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , kind(kind)
{
    SetupForm();
    UpdateLabel();
    ConnectCombo(true);
}

FabricSelectorWidget::~FabricSelectorWidget() = default;

void FabricSelectorWidget::SetupForm()
{
    setupUi(this);
    comboBoxFabricList->setCurrentIndex(-1);
    if (layout() == nullptr)
        setLayout(new QGridLayout());
    setWindowFlags(Qt::WindowFlags(kFramelessFlags));
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    // %2 colours the left and top edges and %3 the right and bottom ones, which gives the box its
    // bevelled look.
    comboBoxFabricList->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid;border-left-color: %2; border-top-color: %2; "
                       "border-right-color: %3; border-bottom-color: %3;")
            .arg(theme.bgInputBoxNormalColor, theme.borderTop1DepthColor, theme.borderBottom1DepthColor));
}

void FabricSelectorWidget::UpdateLabel()
{
    if (kind == kFabricKind)
        label->setText(tr("Fabric"));
    else if (kind == kButtonStyleKind || kind == kButtonHoleStyleKind)
        label->setText(tr("Style"));
}

Library* FabricSelectorWidget::GetLibrary() const
{
    return GetContext().library;
}

// Prefers the context's editor and falls back to the library's. The result can be null, so callers
// test it before use.
PatternEditor* FabricSelectorWidget::GetPatternEditor() const
{
    if (GetContext().patternEditor != nullptr)
        return GetContext().patternEditor;
    return GetLibrary() != nullptr ? GetLibrary()->GetPatternEditor() : nullptr;
}

void FabricSelectorWidget::FillEntries()
{
    // Both clearing the box and adding its first item change the current index. With the signal
    // connected, merely filling the list would assign the first fabric to the selection.
    ConnectCombo(false);
    comboBoxFabricList->clear();
    if (kind == kFabricKind && GetLibrary() != nullptr) {
        for (const std::shared_ptr<Fabric>& fabric : GetLibrary()->GetListedFabrics()) {
            if (!fabric || !fabric->IsListed())
                continue;
            const QImage preview = fabric->GetPreviewPixmap();
            if (preview.isNull())
                continue;
            comboBoxFabricList->addItem(QIcon(QPixmap::fromImage(preview)),
                                        QStringLiteral(" ") + fabric->GetFabricName(), QVariant(fabric->GetID()));
        }
    } else if (kind == kButtonStyleKind && GetLibrary() != nullptr) {
        AddStyleEntries(*comboBoxFabricList, GetLibrary()->GetListedButtonHeadStyles());
    } else if (kind == kButtonHoleStyleKind && GetLibrary() != nullptr) {
        AddStyleEntries(*comboBoxFabricList, GetLibrary()->GetListedButtonHoleStyles());
    }
    ConnectCombo(true);
}

void FabricSelectorWidget::SetSelection(const std::vector<Element*>& elements)
{
    elementList = elements;
    if (elements.empty()) {
        hide();
        return;
    }
    show();
    const bool firstSet = elements.front() != nullptr;
    SortUniqueSelection(elementList);
    if (!firstSet || elementList.empty())
        return;
    FillEntries();
    // The first element after sorting speaks for the whole selection; differing fabrics or styles
    // are not marked as mixed. An entry of -1 leaves the box without a current item.
    const int entry = FindShownEntry(elementList.front());
    ConnectCombo(false);
    comboBoxFabricList->setCurrentIndex(entry);
    ConnectCombo(true);
}

int FabricSelectorWidget::FindEntryOf(const Element* item) const
{
    if (item == nullptr)
        return -1;
    return comboBoxFabricList->findData(QVariant(item->GetID()));
}

// Returns 0 for an index outside the list, such as the -1 Qt reports when no item is current. Both
// callers take 0 as "nothing chosen".
uint32_t FabricSelectorWidget::GetEntryItemId(int entry) const
{
    if (entry < 0 || entry >= comboBoxFabricList->count())
        return 0;
    return comboBoxFabricList->itemData(entry).toUInt();
}

// Finds the entry for what the element uses now, or -1 if it uses nothing, is of an unsuitable
// class or uses an item that has no entry.
int FabricSelectorWidget::FindShownEntry(Element* element) const
{
    if (element == nullptr)
        return -1;
    if (kind == kButtonStyleKind) {
        auto* head = dynamic_cast<ButtonHead*>(element);
        return FindEntryOf(head != nullptr ? head->GetHeadStyle() : nullptr);
    }
    if (kind == kButtonHoleStyleKind) {
        auto* hole = dynamic_cast<ButtonHole*>(element);
        return FindEntryOf(hole != nullptr ? hole->GetHoleStyle() : nullptr);
    }
    if (PatternEditor* editor = GetPatternEditor()) {
        // Asked before the plain pattern test, so an element of a binding shows the fabric of the
        // binding's first piece that has one, even where its own differs.
        if (Binding* binding = editor->FindBindingOf(element)) {
            const std::shared_ptr<Fabric> fabric = FabricOfBinding(*binding);
            return FindEntryOf(fabric.get());
        }
    }
    const int type = element->GetType();
    auto* pattern = dynamic_cast<Pattern*>(element);
    if ((type == kPatternType || type == kOtherPatternType) && pattern != nullptr && pattern->HasFabric())
        return FindEntryOf(pattern->GetFabric().get());
    return -1;
}

void FabricSelectorWidget::OnChangeFabric(int entry)
{
    if (kind == kButtonStyleKind || kind == kButtonHoleStyleKind) {
        ChangeStyle(entry);
        return;
    }
    if (kind != kFabricKind)
        return;
    // The entry names its fabric by ID: a fabric that is gone since the
    // entries were filled, or no fabric at all, changes nothing.
    const uint32_t id = GetEntryItemId(entry);
    // The cast also rejects an ID that now belongs to something other than a fabric. The library
    // then supplies the shared pointer that the shapes need.
    auto* chosen = dynamic_cast<Fabric*>(id != 0 ? UIDElement::GetInstance()->Find(id) : nullptr);
    Library* library = GetLibrary();
    if (library == nullptr)
        return;
    const std::shared_ptr<Fabric> fabric = chosen != nullptr ? library->FindFabricReference(chosen) : nullptr;
    if (!fabric)
        return;

    // The shapes come from the library's current selection, not from elementList, which only
    // served to choose the shown entry.
    std::vector<FabricShape2D*> targets;
    library->GetSelectedShapesOfKind(kPatternType, targets, false);
    PatternEditor* editor = GetPatternEditor();
    std::vector<FabricChange> changes;
    for (FabricShape2D* target : targets) {
        if (target->HasFabric() && target->GetFabric() == fabric)
            continue;
        AssignTo(target, fabric, changes);
        // Every piece of a binding is cut from the binding's one fabric.
        auto* pattern = dynamic_cast<Pattern*>(target);
        Binding* binding = pattern != nullptr && pattern->IsBindingPattern() && editor != nullptr
                               ? editor->FindBindingOf(pattern)
                               : nullptr;
        if (binding == nullptr)
            continue;
        // Pieces that already have the fabric are passed over by AssignTo. With two of a binding's
        // four pieces selected and all four on another fabric, the first target changes all four
        // and the second is skipped above, so changes ends with four entries.
        for (const std::unique_ptr<BindingSegment>& segment : binding->GetSegments())
            AssignTo(segment != nullptr ? segment->GetBindingPattern() : nullptr, fabric, changes);
    }
    if (changes.empty())
        return;

    // Five parallel lists for the undo record, where equal indices describe one shape.
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    std::vector<FabricShape2D*> shapes;
    std::vector<std::shared_ptr<Fabric>> fabricsBefore;
    std::vector<std::shared_ptr<Fabric>> fabricsAfter;
    for (const FabricChange& change : changes) {
        shapes.push_back(change.shape);
        // Looked up through the remembered fabric, because the shape itself already holds the new
        // one and would give the new index.
        indicesBefore.push_back(library->GetFabricIndex(change.before));
        indicesAfter.push_back(change.shape->GetFabricIndex());
        fabricsBefore.push_back(change.before);
        fabricsAfter.push_back(fabric);
    }
    // Filling in the editor on a copy leaves the widget's own context as it was.
    PropertyPageContext context = GetContext();
    if (context.patternEditor == nullptr)
        context.patternEditor = editor;
    // The fabrics are already assigned here; this decides only whether the change can be undone.
    // The views are redrawn either way.
    if (PropertyApplyDetail::CanRecord(context)) {
        PropertyApplyDetail::PushRecord(context,
                                        std::make_unique<UnReChangeFabric>(editor, indicesBefore, indicesAfter, shapes,
                                                                           fabricsBefore, fabricsAfter));
    }
    library->RedrawViews();
}

void FabricSelectorWidget::ChangeStyle(int entry)
{
    Library* library = GetLibrary();
    const uint32_t id = GetEntryItemId(entry);
    if (library == nullptr || id == 0)
        return;
    Element* found = UIDElement::GetInstance()->Find(id);
    const bool heads = kind == kButtonStyleKind;
    // The cast follows the kind, so an ID that belongs to the other sort of style gives null and
    // nothing changes. It also makes the static_casts in the loops below valid, since they depend
    // on the same flag.
    ButtonStyleBase* style = heads ? static_cast<ButtonStyleBase*>(dynamic_cast<ButtonHeadStyle*>(found))
                                   : static_cast<ButtonStyleBase*>(dynamic_cast<ButtonHoleStyle*>(found));
    if (style == nullptr)
        return;

    // The undo record takes the selection from before and after the assignment, so this must be
    // read before the first style is set.
    std::vector<SelectedElement> selectionBefore;
    library->CollectSelectedElements(selectionBefore);
    std::vector<Element*> buttons;
    std::vector<ButtonStyleBase*> stylesBefore;
    if (heads) {
        std::vector<Pattern*> selected;
        library->GetSelectedButtonHeads(selected);
        for (Pattern* pattern : selected) {
            auto* head = dynamic_cast<ButtonHead*>(pattern);
            if (head == nullptr || head->GetHeadStyle() == style)
                continue;
            // The old style has to be read before the new one replaces it. stylesBefore and
            // buttons grow together and only for real changes: of three selected heads, one
            // already in this style, each list gets two entries.
            stylesBefore.push_back(head->GetHeadStyle());
            head->SetHeadStyle(static_cast<ButtonHeadStyle*>(style));
            buttons.push_back(head);
        }
    } else {
        std::vector<ButtonHole*> selected;
        library->GetSelectedButtonHoles(selected);
        for (ButtonHole* hole : selected) {
            if (hole->GetHoleStyle() == style)
                continue;
            stylesBefore.push_back(hole->GetHoleStyle());
            hole->SetHoleStyle(static_cast<ButtonHoleStyle*>(style));
            buttons.push_back(hole);
        }
    }
    if (buttons.empty())
        return;
    std::vector<SelectedElement> selectionAfter;
    library->CollectSelectedElements(selectionAfter);

    PropertyPageContext context = GetContext();
    PatternEditor* editor = GetPatternEditor();
    if (context.patternEditor == nullptr)
        context.patternEditor = editor;
    if (PropertyApplyDetail::CanRecord(context)) {
        // The text names the undo step.
        const QString text = heads ? tr("Assign Button") : tr("Assign Buttonhole");
        PropertyApplyDetail::PushRecord(context,
                                        std::make_unique<UnReChangeStyle>(editor, text, kind, stylesBefore, buttons,
                                                                          style, selectionBefore, selectionAfter));
    }
    library->RedrawViews();
}

// Disconnecting first, even when switching on, keeps it to one connection however often this is
// called with true; a second would run OnChangeFabric twice per pick. Calls are not counted, so a
// single true reconnects after any number of false.
void FabricSelectorWidget::ConnectCombo(bool on)
{
    disconnect(comboBoxFabricList, &QComboBox::currentIndexChanged, this, &FabricSelectorWidget::OnChangeFabric);
    if (on)
        connect(comboBoxFabricList, &QComboBox::currentIndexChanged, this, &FabricSelectorWidget::OnChangeFabric);
}

} // namespace Quilvane
