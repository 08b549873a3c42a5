// The Library's fabric operations and their undo steps.

#include "Source/Ingredient/Library/Library.h"

#include <QCoreApplication>
#include <QImageReader>

#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/GrainLineStoreDeferral.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReAssignToNewFabric.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/LibraryFabrics";

// Both ways of adding a fabric run the same code; only this label tells a copy from a new fabric
// in the undo history.
QString FabricStepText(bool copy)
{
    return copy ? QCoreApplication::translate("Library", "Copy Fabric")
                : QCoreApplication::translate("Library", "Add Fabric");
}

// An image file is recognised by its content; "pdf" and "ai" files by name.
bool IsImageFile(const QString& path, const QString& suffix)
{
    // The comparison is case-sensitive, so the suffix must arrive in lower case, as
    // AddFabricsFromFiles passes it.
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("ai"))
        return true;
    // The format comes back empty for a file that cannot be opened or recognised, and the caller
    // then skips that file.
    return !QImageReader::imageFormat(path).isEmpty();
}

// Gives the image to the fabric's front face as its base texture, tiled at
// the image's size. False, with the fabric unchanged, when the image cannot
// be had.
bool GiveImageToFrontFace(Fabric& fabric, const QString& path)
{
    FaceMaterial* front = fabric.GetFaceMaterial(kFaceFront);
    kqAssert(front != nullptr, kSource, __LINE__);
    if (front == nullptr)
        return false;
    Texture* texture = Library::GetInstance()->AddTexture(path);
    if (texture == nullptr) {
        qCWarning(lcModel, "Image not applied to a fabric (it cannot be read): %s", qUtf8Printable(path));
        return false;
    }
    front->SetBaseTexture(texture);
    return true;
}

} // namespace

// Counts the full store, not the listed view. A fabric added twice counts twice.
int Library::GetFabricCount() const
{
    return static_cast<int>(stores->fabrics->size());
}

// Indexes the full store, so an index taken from the listed view need not fit here. An index
// outside the range gives null.
std::shared_ptr<Fabric> Library::GetFabric(int index) const
{
    if (index < 0 || index >= GetFabricCount())
        return nullptr;
    return (*stores->fabrics)[static_cast<size_t>(index)];
}

void Library::CopyFabricList(FabricLibrary& out) const
{
    out = *stores->listedFabrics;
}

// Replaces the listed view only; the full store and the current fabric stay as they are.
void Library::SetFabricList(const FabricLibrary& list)
{
    *stores->listedFabrics = list;
}

// Appends the fabric to both the store and the listed view and makes it current. With record false
// the selection stays untouched and no undo step is made, which is how the list readers add what
// they load.
void Library::AddFabric(const std::shared_ptr<Fabric>& fabric, bool record, bool copy)
{
    kqAssert(fabric != nullptr, kSource, __LINE__);
    if (!fabric)
        return;

    // The selection, the listed view and the current fabric are captured before anything changes,
    // because the undo step needs the state from before the addition. The listed view is copied,
    // since the push below changes the original.
    std::vector<SelectedElement> before;
    CollectSelectedElements(before);
    const FabricLibrary listedBefore = *stores->listedFabrics;
    const std::shared_ptr<Fabric> currentBefore = stores->currentFabric;

    stores->fabrics->push_back(fabric);
    stores->listedFabrics->push_back(fabric);
    // Passing true here would push a separate undo step for the change of current fabric. The add
    // step below already carries the previous one.
    SetCurrentFabric(fabric, false);
    fabric->RefreshColorwayEntries();
    if (!record)
        return;

    ClearSelection();
    fabric->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    CollectSelectedElements(after);
    if (undoStackHolder) {
        undoStackHolder->AddUndo(std::make_unique<UnReAddFabric>(nullptr, FabricStepText(copy), listedBefore,
                                                                 FabricLibrary{fabric}, currentBefore, before, after));
    }
}

// Adds a batch as one undo step. Given A, null and B, it keeps A and B, appends both in that order
// and leaves B current.
void Library::AddFabrics(const FabricLibrary& added, bool copy)
{
    FabricLibrary kept;
    for (const std::shared_ptr<Fabric>& fabric : added) {
        if (fabric)
            kept.push_back(fabric);
    }
    // A step that adds nothing would only confuse the history.
    if (kept.empty())
        return;

    std::vector<SelectedElement> before;
    CollectSelectedElements(before);
    const std::shared_ptr<Fabric> currentBefore = stores->currentFabric;
    // The selection is cleared once, after its snapshot and ahead of the loop, so that the loop
    // does not undo its own selecting.
    ClearSelection();
    const FabricLibrary listedBefore = *stores->listedFabrics;

    for (const std::shared_ptr<Fabric>& fabric : kept) {
        fabric->SelectUnlessLinkedSelected();
        fabric->RefreshColorwayEntries();
        stores->fabrics->push_back(fabric);
        stores->listedFabrics->push_back(fabric);
        // Each pass replaces the current fabric, so the last one kept remains. No step is recorded
        // here because the shared step holds currentBefore.
        SetCurrentFabric(fabric, false);
    }

    std::vector<SelectedElement> after;
    CollectSelectedElements(after);
    if (undoStackHolder) {
        undoStackHolder->AddUndo(std::make_unique<UnReAddFabric>(nullptr, FabricStepText(copy), listedBefore, kept,
                                                                 currentBefore, before, after));
    }
}

// Builds one fabric per usable file and hands them over together, so a whole drop is undone in one
// step. A file that fails or is of no known kind is skipped without stopping the rest.
void Library::AddFabricsFromFiles(const QStringList& paths)
{
    FabricLibrary kept;
    for (const QString& path : paths) {
        const QString suffix = GetFileExtension(path).toLower();
        if (suffix == QLatin1String("fab") || suffix == QLatin1String("zfab")) {
            auto fabric = std::make_shared<Fabric>(path);
            // A file that cannot be read has reported why; it adds no fabric.
            if (!fabric->ReadFabricFile(path, false))
                continue;
            kept.push_back(fabric);
        } else if (suffix == QLatin1String("xtex")) {
            auto fabric = std::make_shared<Fabric>(path);
            if (!fabric->ImportXTexFile(path))
                continue;
            // The folder is remembered only after a successful import, so a failed file does not
            // change the stored path.
            SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentXTexFilePath"), GetFileDirectory(path));
            kept.push_back(fabric);
        } else if (IsImageFile(path, suffix)) {
            auto fabric = std::make_shared<Fabric>();
            // Every name is made before any new fabric is listed, so all of
            // one drop share the next number.
            fabric->SetFabricName(MakeNewItemName(ELEMENT_FABRIC));
            // On failure the fabric has not been listed anywhere yet, so leaving this pass simply
            // frees it.
            if (!GiveImageToFrontFace(*fabric, path))
                continue;
            kept.push_back(fabric);
        }
    }
    if (!kept.empty())
        AddFabrics(kept, false);
}

// Moves a fabric so that it ends at index "to", counted after its removal. With A, B, C, D, moving
// 0 to 2 first leaves B, C, D and then gives B, C, A, D.
void Library::MoveFabric(int from, int to)
{
    const int count = GetFabricCount();
    if (from < 0 || from >= count || to < 0 || to >= count) {
        qCWarning(lcModel, "Fabric not moved: position %d or %d outside the %d fabrics", from, to, count);
        return;
    }
    // This copy of the shared pointer keeps the fabric alive between its removal and its
    // insertion.
    std::shared_ptr<Fabric> moved = (*stores->fabrics)[static_cast<size_t>(from)];
    stores->fabrics->RemoveAt(from);
    stores->fabrics->InsertAt(to, moved);

    // The listed view is rebuilt from the reordered store, so both keep the same order. Fabrics
    // that are not marked as listed drop out of it.
    stores->listedFabrics->Clear();
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabrics) {
        if (fabric && fabric->IsListed())
            stores->listedFabrics->push_back(fabric);
    }
}

// Null is accepted and leaves no current fabric. When recording, the step receives only the
// previous fabric, so that must be read before the assignment.
void Library::SetCurrentFabric(const std::shared_ptr<Fabric>& fabric, bool record)
{
    const std::shared_ptr<Fabric> previous = stores->currentFabric;
    stores->currentFabric = fabric;
    if (!record)
        return;
    kqAssert(undoStackHolder != nullptr, kSource, __LINE__);
    if (undoStackHolder)
        undoStackHolder->AddUndo(std::make_unique<UnReSetCurrentFabric>(nullptr, previous));
}

// Makes one new fabric, gives it to every selected pattern and records the whole change as a
// single undo step. Without a selected pattern it returns before making anything.
void Library::AssignToNewFabric()
{
    kqAssert(GetPatternEditor() != nullptr, kSource, __LINE__);
    if (GetPatternEditor() == nullptr)
        return;
    // The patterns are gathered now because ClearSelection further down would leave none to find.
    std::vector<FabricShape2D*> selected;
    GetSelectedShapesOfKind(Pattern::kElementType, selected, false);
    if (selected.empty())
        return;

    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(MakeNewItemName(ELEMENT_FABRIC));

    std::vector<SelectedElement> before;
    CollectSelectedElements(before);
    const std::shared_ptr<Fabric> currentBefore = stores->currentFabric;
    const FabricLibrary listedBefore = *stores->listedFabrics;

    stores->fabrics->push_back(fabric);
    stores->listedFabrics->push_back(fabric);
    fabric->RefreshColorwayEntries();
    ClearSelection();
    // Selecting a fabric makes it the current one.
    fabric->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    CollectSelectedElements(after);

    // These three lists run in parallel: entry i of both index lists belongs to changed[i]. A
    // skipped pattern must therefore stay out of all three.
    std::vector<FabricShape2D*> changed;
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    for (FabricShape2D* pattern : selected) {
        if (pattern->HasFabric() && pattern->GetFabricConst() == fabric)
            continue;
        changed.push_back(pattern);
        // The old index has to be read before SetFabric replaces the pattern's fabric, and the new
        // one after it.
        indicesBefore.push_back(pattern->GetFabricIndex());
        pattern->SetFabric(fabric);
        indicesAfter.push_back(pattern->GetFabricIndex());
    }

    if (undoStackHolder) {
        undoStackHolder->AddUndo(std::make_unique<UnReAssignToNewFabric>(
            nullptr, listedBefore, fabric, currentBefore, indicesBefore, indicesAfter, changed, before, after));
    }
    // The panels are rebuilt last, when the library and the patterns already agree.
    if (interfaceState->mainFrame) {
        interfaceState->mainFrame->RebuildFabricList(true);
        interfaceState->mainFrame->RebuildColorwayList(true);
    }
}

// Rebuilds the grain lines of each colourway from the pieces, in the order of the pattern list.
// With two colourways and pieces holding 2, 1 and 2 entries, colourway 0 gets three grain lines
// and colourway 1 gets two.
void Library::StoreColorwayGrainLines()
{
    // When the call is postponed, the stored grain lines stay as they were.
    if (GrainLineStoreDeferral::Postpone())
        return;
    for (size_t colorway = 0; colorway < stores->colorways->size(); ++colorway) {
        std::vector<GrainLineInfo>& stored = (*stores->colorways)[colorway].grainLines;
        stored.clear();
        for (Element* element : stores->patterns) {
            // The cast gives null for an element that is not a fabric shape, and such an element
            // is passed over.
            const auto* piece = dynamic_cast<const FabricShape2D*>(element);
            // A piece made before the colourway was added has no entry for it.
            if (piece && static_cast<int>(colorway) < piece->GetGrainLineCount())
                stored.push_back(piece->GetAt(static_cast<int>(colorway)));
        }
    }
}

} // namespace Quilvane
