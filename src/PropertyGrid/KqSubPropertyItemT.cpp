/*
 * Supplies the non-template behaviour under the property editors: where undo records go, how a
 * value's state is coloured, and how a mixed selection is narrowed to materials, fabrics, shapes
 * or patterns. The apply templates write a value first, then use CanRecord and PushRecord to store
 * the old one, and finish with RedrawViews, all working on the page context held by the item. The
 * virtual methods do nothing or answer false, so an editor overrides just those it needs. The
 * Collect functions append to the caller's list without clearing it or removing duplicates.
 */
#include "PropertyGrid/KqSubPropertyItemT.h"

#include <QPalette>
#include <QWidget>

#include "KqWidget/KqPropertyItem.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// The element type code of an internal shape.
constexpr int kPlainShapeType = 17;

} // namespace

namespace PropertyApplyDetail {

namespace {

// A stack named by the context wins. Otherwise the pattern editor serves as the stack holder
// itself, and the result is null when both are null.
UndoStackHolder* UndoStackOf(const PropertyPageContext& context)
{
    if (context.undoStack != nullptr)
        return context.undoStack;
    return context.patternEditor;
}

} // namespace

// The apply templates ask this before they build a record, so no record is made that PushRecord
// would only destroy.
bool CanRecord(const PropertyPageContext& context)
{
    return UndoStackOf(context) != nullptr;
}

void PushRecord(const PropertyPageContext& context, std::unique_ptr<UnReFunction> record)
{
    if (UndoStackHolder* stack = UndoStackOf(context))
        stack->AddUndo(std::move(record));
}

bool IsAvatar(const Element* element)
{
    return dynamic_cast<const AvatarRoot*>(element) != nullptr;
}

// The cast covers two cases at once: no twin, and a twin that is a shape but no pattern. Either
// gives null, so the list edits add nothing but patterns as partners.
Shape2D* DirectPartner(Shape2D* pattern)
{
    Shape2D* partner = GetSymmetryTwin<Shape2D>(pattern, false);
    return dynamic_cast<Pattern*>(partner) != nullptr ? partner : nullptr;
}

void RedrawViews(const PropertyPageContext& context, bool syncModularPage)
{
    if (context.library != nullptr)
        context.library->RedrawViews();
    if (!syncModularPage)
        return;
    // The context's own frame comes first; the library's frame is the fallback, and with neither
    // the page sync is skipped.
    MainFrameBase* frame = context.mainFrame;
    if (frame == nullptr && context.library != nullptr)
        frame = context.library->GetMainFrame();
    if (frame != nullptr)
        frame->SyncModularEditorPage();
}

} // namespace PropertyApplyDetail

// The mixed colour is parsed once here and kept for the palettes, whereas ColorStyle asks the
// style again on each call.
KqSubPropertyItemT::KqSubPropertyItemT()
    : mixedColor(ParseMixedColor(ColorAndStyleSheet::GetInstance()->fontInputBoxErrorColor))
{
}

KqSubPropertyItemT::~KqSubPropertyItemT() = default;

void KqSubPropertyItemT::MarkCustom() {}

void KqSubPropertyItemT::SetElements(const std::vector<Element*>& /*elements*/) {}

void KqSubPropertyItemT::SetElementsWithList(const std::vector<Element*>& /*elements*/, PatternList* /*list*/) {}

bool KqSubPropertyItemT::IsChecked() const
{
    return false;
}

bool KqSubPropertyItemT::ControlsSubItems() const
{
    return false;
}

QColor KqSubPropertyItemT::ParseMixedColor(const QString& styleColour)
{
    bool redOk = false;
    bool greenOk = false;
    bool blueOk = false;
    // For "#336699" the pairs "33", "66" and "99" give 51, 102 and 153. The first character is
    // skipped unchecked, and a text too short for a pair fails to parse and takes the fallback
    // colour.
    const int red = styleColour.mid(1, 2).toInt(&redOk, 16);
    const int green = styleColour.mid(3, 2).toInt(&greenOk, 16);
    const int blue = styleColour.mid(5, 2).toInt(&blueOk, 16);
    if (!redOk || !greenOk || !blueOk)
        return QColor(200, 100, 50, 255);
    return QColor(red, green, blue, 255);
}

QString KqSubPropertyItemT::ColorStyle(bool isMixed) const
{
    const ColorAndStyleSheet* style = ColorAndStyleSheet::GetInstance();
    QString colour;
    // Disabled outranks mixed: isMixed has no effect on the colour once the item is disabled.
    if (enabled)
        colour = isMixed ? style->fontInputBoxErrorColor : style->fontListNormalColor;
    else
        colour = readOnlyNormalColor ? style->fontListNormalColor : style->fontListDisabledColor;
    return QStringLiteral("color: %1;").arg(colour, 0, QLatin1Char(' '));
}

void KqSubPropertyItemT::SetModifiedPalette(QWidget* widget, bool isMixed) const
{
    if (widget == nullptr)
        return;
    // A fresh palette sets no colours of its own, so assigning it even when not mixed is what
    // removes an earlier mixed colour.
    QPalette palette;
    if (isMixed) {
        palette.setBrush(QPalette::All, QPalette::Text, QBrush(mixedColor, Qt::SolidPattern));
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(mixedColor, Qt::SolidPattern));
    }
    widget->setPalette(palette);
}

void KqSubPropertyItemT::SetModifiedPalette(QWidget* first, QWidget* second, bool isMixed) const
{
    SetModifiedPalette(first, isMixed);
    SetModifiedPalette(second, isMixed);
}

void KqSubPropertyItemT::SetEnabledUnlessLocked(bool visible)
{
    // The hidden flag tested is the row's own, not this item's. Despite the method's name, it is
    // visibility that changes.
    if (rowLocked || row == nullptr || row->IsItemHidden())
        return;
    row->setVisible(visible);
}

void KqSubPropertyItemT::CollectRelatedElements(std::vector<Element*>& out, const std::vector<Element*>& elements,
                                                int face)
{
    for (Element* element : elements) {
        if (element == nullptr)
            continue;
        if (Element* material = element->GetMaterial(static_cast<unsigned>(face)))
            out.push_back(material);
    }
}

void KqSubPropertyItemT::CollectFabrics(std::vector<Fabric*>& out, const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        if (auto* fabric = dynamic_cast<Fabric*>(element))
            out.push_back(fabric);
    }
}

void KqSubPropertyItemT::CollectPlainShapes(std::vector<Shape2D*>& out, const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        auto* shape = dynamic_cast<Shape2D*>(element);
        if (shape != nullptr && shape->GetType() == kPlainShapeType)
            out.push_back(shape);
    }
}

void KqSubPropertyItemT::CollectPatterns(std::vector<Pattern*>& out, const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        Pattern* pattern = dynamic_cast<Pattern*>(element);
        if (pattern == nullptr) {
            // A mesh may have no pattern, hence the second null test. A pattern selected together
            // with its mesh is appended twice.
            if (const auto* mesh = dynamic_cast<PatternMatMesh*>(element))
                pattern = mesh->GetPattern();
        }
        if (pattern != nullptr)
            out.push_back(pattern);
    }
}

QString KqSubPropertyItemT::FirstElementName(const std::vector<Element*>& elements)
{
    if (elements.empty() || elements.front() == nullptr)
        return QString();
    return elements.front()->GetName();
}

QString KqSubPropertyItemT::SelectedSegmentLengthText(const std::vector<Element*>& elements)
{
    const auto* first = elements.empty() ? nullptr : dynamic_cast<const Shape2D*>(elements.front());
    if (first == nullptr || !first->HasSelectedLine())
        return QString();
    // Rounding happens once, on the total: 10.04 and 10.04 sum to 20.08 and show as "20.1mm".
    double sum = 0.0;
    for (const Element* element : elements) {
        if (const auto* shape = dynamic_cast<const Shape2D*>(element))
            sum += shape->SumSelectedLineLengths(false);
    }
    return QString::number(sum, 'f', 1) + QStringLiteral("mm");
}

} // namespace Quilvane
