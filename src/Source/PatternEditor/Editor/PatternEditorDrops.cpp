// What the windows' drops apply to the garment: fabrics (from the list or
// from a file) on a pattern and its linked twins, button style packages and
// styles on buttons. Each change is one undo step of the editor.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeFabric.h"
#include "Source/PatternEditor/UnRe/UnReChangeStyle.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// Puts fabrics and button styles on garment items, with the undo record built from what really
// changed. The fabric entries narrow down step by step: a point is turned into a pattern, a path
// into a fabric, and both meet in one helper that sets the fabric on the linked shapes and hands
// back the record. The two style assignments share one template in the same way. The change is
// made first, then recorded, and the views are redrawn last. The button file loaders instead
// gather the distinct styles of the selected items and pass the path to that temporary library.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

// The record of giving the pattern and its twins the fabric, with the
// fabrics already set; null when every one had it.
std::unique_ptr<UnReChangeFabric> ChangeFabricOfLinked(Editor2D* editor, Shape2D* pattern,
                                                       const std::shared_ptr<Fabric>& fabric)
{
    std::vector<Shape2D*> linked;
    GetLinkedTwins<Shape2D>(pattern, linked);
    Library* library = Library::GetInstance();
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    std::vector<FabricShape2D*> shapes;
    std::vector<std::shared_ptr<Fabric>> fabricsBefore;
    std::vector<std::shared_ptr<Fabric>> fabricsAfter;
    for (Shape2D* member : linked) {
        auto* shape = dynamic_cast<FabricShape2D*>(member);
        // A member that is no FabricShape2D is passed over, and a shape listed twice is taken
        // once, so each position in the parallel lists stands for a different shape.
        if (shape == nullptr || std::find(shapes.begin(), shapes.end(), shape) != shapes.end())
            continue;
        // A shape without a fabric counts as having null, so giving it its first fabric is
        // recorded like any other change.
        const std::shared_ptr<Fabric> before = shape->HasFabric() ? shape->GetFabric() : nullptr;
        if (before == fabric)
            continue;
        // The old fabric has to be read before this call. The index after the change is asked of
        // the shape itself, so it has to be read after it.
        shape->SetFabric(fabric);
        shapes.push_back(shape);
        indicesBefore.push_back(library->GetFabricIndex(before));
        indicesAfter.push_back(shape->GetFabricIndex());
        fabricsBefore.push_back(before);
        fabricsAfter.push_back(fabric);
    }
    // Null tells the callers that there is nothing to undo, which keeps an empty record out of the
    // history.
    if (shapes.empty())
        return nullptr;
    return std::make_unique<UnReChangeFabric>(editor, indicesBefore, indicesAfter, shapes, fabricsBefore, fabricsAfter);
}

// A fabric read from a fabric file or a material (xTex) file; null (the
// reader has said why) when the file cannot be read.
std::shared_ptr<Fabric> ReadDroppedFabric(const QString& path)
{
    auto fabric = std::make_shared<Fabric>(path);
    // The extension is compared in lower case, so "XTEX" and "xtex" take the same branch. Any
    // other extension is read as a fabric file.
    if (GetFileExtension(path).toLower() == QLatin1String("xtex")) {
        if (!fabric->ImportXTexFile(path))
            return nullptr;
        // The folder is stored only after a successful import, so a file that fails leaves the
        // setting as it was.
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentXTexFilePath"), GetFileDirectory(path));
        return fabric;
    }
    if (!fabric->ReadFabricFile(path, false))
        return nullptr;
    return fabric;
}

// Works for heads and holes alike: getStyle hides their differently named getters and yields the
// common base pointer that the undo record stores. The result is false, with no undo step, when
// the style is null or no item needed it.
template <class Item, class Style, class GetStyle>
bool AssignStyle(PatternEditor* editor, const std::vector<Item*>& items, Style* style, int code, const char* text,
                 GetStyle getStyle)
{
    if (style == nullptr)
        return false;
    std::vector<ButtonStyleBase*> stylesBefore;
    std::vector<Element*> changed;
    for (Item* item : items) {
        if (item == nullptr || getStyle(*item) == style)
            continue;
        // The old style is taken before SetStyle replaces it. Both lists grow together, so the
        // entry at one index belongs to the item at the same index.
        stylesBefore.push_back(getStyle(*item));
        item->SetStyle(style);
        changed.push_back(item);
    }
    if (changed.empty())
        return false;
    // Assigning a style leaves the selection alone, so one list serves as the selection both
    // before and after.
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    editor->AddUndo(
        std::make_unique<UnReChangeStyle>(editor, Tr(text), code, stylesBefore, changed, style, selection, selection));
    Library::GetInstance()->RedrawViews();
    return true;
}

} // namespace

// Returns true only if at least one shape took the fabric. A fabric that is already in place gives
// false and no undo step.
bool PatternEditor::AssignFabric(Shape2D* pattern, const std::shared_ptr<Fabric>& fabric)
{
    if (pattern == nullptr || !fabric)
        return false;
    std::unique_ptr<UnReChangeFabric> record = ChangeFabricOfLinked(this, pattern, fabric);
    if (!record)
        return false;
    AddUndo(std::move(record));
    Library::GetInstance()->RedrawViews();
    return true;
}

bool PatternEditor::LoadFabricOntoPattern(Shape2D* pattern, const QString& path)
{
    if (pattern == nullptr)
        return false;
    // The file is read before the library or a shape is touched, so an unreadable file needs no
    // rollback.
    const std::shared_ptr<Fabric> fabric = ReadDroppedFabric(path);
    if (!fabric)
        return false;
    Library* library = Library::GetInstance();
    // The list and the current fabric are copied before AddFabric changes the library, since the
    // undo record needs the earlier state.
    FabricLibrary listedBefore;
    library->CopyFabricList(listedBefore);
    const std::shared_ptr<Fabric> currentBefore = library->GetCurrentFabric();
    // The fabric joins the library before it is set on the shapes, so the indices stored in the
    // change record are read with the fabric already listed.
    library->AddFabric(fabric, false, false);
    std::unique_ptr<UnReChangeFabric> change = ChangeFabricOfLinked(this, pattern, fabric);
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    auto group = std::make_unique<UnReMultipleOperations>(this, Tr("Assign Fabric"));
    // The addition goes into the group ahead of the assignment, in the order in which they were
    // carried out. The assignment can be missing when no linked member could take the fabric; the
    // group then holds the addition alone.
    group->Add(std::make_unique<UnReAddFabric>(nullptr, Tr("Add Fabric"), listedBefore, FabricLibrary{fabric},
                                               currentBefore, selection, selection));
    if (change)
        group->Add(std::move(change));
    AddUndo(std::move(group));
    library->RedrawViews();
    return true;
}

bool PatternEditor::AssignFabricAt(const std::shared_ptr<Fabric>& fabric, const vec2& point)
{
    Shape2D* pattern = PickTopmostPatternAt({point});
    if (pattern == nullptr) {
        ShowMessageBox(Tr("Please apply to a Pattern."));
        return false;
    }
    return AssignFabric(pattern, fabric);
}

// No difference is made here between the two kinds of file: ReadDroppedFabric tells them apart by
// extension.
bool PatternEditor::ApplyMaterialFileAt(const QString& path, const vec2& point)
{
    return ApplyFabricFileAt(path, point);
}

bool PatternEditor::ApplyFabricFileAt(const QString& path, const vec2& point)
{
    // The pattern is looked for first, so a drop beside the patterns shows the message without
    // opening the file.
    Shape2D* pattern = PickTopmostPatternAt({point});
    if (pattern == nullptr) {
        ShowMessageBox(Tr("Please apply to a Pattern."));
        return false;
    }
    return LoadFabricOntoPattern(pattern, path);
}

void PatternEditor::LoadButtonFile(const QString& path)
{
    std::vector<Pattern*> selected;
    Library::GetInstance()->GetSelectedButtonHeads(selected);
    ButtonHeadStyleLibrary styles(false);
    for (Pattern* pattern : selected) {
        auto* head = dynamic_cast<ButtonHead*>(pattern);
        ButtonHeadStyle* style = head != nullptr ? head->GetHeadStyle() : nullptr;
        // A style shared by several selected heads enters the library once.
        if (style != nullptr && styles.IndexOf(style) < 0)
            styles.push_back(style);
    }
    // With no style to receive the contents, the file is not opened.
    if (!styles.empty())
        styles.LoadFromFile(path, true);
}

void PatternEditor::LoadButtonholeFile(const QString& path)
{
    std::vector<ButtonHole*> selected;
    Library::GetInstance()->GetSelectedButtonHoles(selected);
    ButtonHoleStyleLibrary styles(false);
    for (ButtonHole* hole : selected) {
        // The selection already comes as ButtonHole pointers, so unlike the heads these need a
        // null check but no cast.
        ButtonHoleStyle* style = hole != nullptr ? hole->GetHoleStyle() : nullptr;
        if (style != nullptr && styles.IndexOf(style) < 0)
            styles.push_back(style);
    }
    if (!styles.empty())
        styles.LoadFromFile(path, true);
}

// The label is passed on untranslated, because AssignStyle translates it while building the
// record. The lambda returns the head's style as its base type.
bool PatternEditor::AssignButtonStyle(const std::vector<ButtonHead*>& buttons, ButtonHeadStyle* style)
{
    return AssignStyle(this, buttons, style, 51, "Assign Button",
                       [](const ButtonHead& head) -> ButtonStyleBase* { return head.GetHeadStyle(); });
}

bool PatternEditor::AssignButtonholeStyle(const std::vector<ButtonHole*>& holes, ButtonHoleStyle* style)
{
    return AssignStyle(this, holes, style, 52, "Assign Buttonhole",
                       [](const ButtonHole& hole) -> ButtonStyleBase* { return hole.GetHoleStyle(); });
}

} // namespace Quilvane
