// The pattern drawing's import, merge, refresh and export through the window.
#include "QuilvanixDXFExchange.h"

#include <memory>
#include <vector>

#include <QSettings>
#include <QTextStream>

#include "FileType.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/AtomicSaveFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/DXF/DXFExportOption.h"
#include "Source/DXF/DXFImportOptionSettings.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

namespace {

// Both the import and the refresh put this value in loadKind, so the two paths hand the loader the
// same kind of source.
constexpr int kDxfSourceKind = 1;
// The garment import's version for a file that is not a garment stream.
constexpr int kDrawingImportVersion = 1000;

// Gives null when the window has no 2D view, so callers test the result before use. The pointer
// belongs to the current document's view and is fetched again after a reset.
PatternEditor* EditorOf(Quilvanix& window)
{
    View2DBase* view2D = window.Get2DView();
    return view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
}

// Whether the import of the file would bring patterns: read, converted and
// of a plausible size. An "Open" replaces the document only then.
bool WouldImport(const DXFImportOption& options)
{
    // This is a trial run on a loader of its own: nothing reaches the editor, and the real import
    // later reads the file again. A total outline area of exactly 4.0e8 still passes; anything
    // above it is refused.
    DXFLoader loader(options);
    if (!loader.Load(options.filePath))
        return false;
    loader.Convert();
    return !loader.GetPieces().empty() && !loader.HasNoBoundary() && loader.GetTotalOutlineArea() <= 4.0e8f;
}

} // namespace

// The folder is remembered whether or not the import succeeded; result alone carries the outcome.
void Quilvanix::LoadDxfKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result)
{
    result = ImportDxfFile(path, add);
    RememberFolder(settings, "CurrentDxfFilePath", folder);
}

bool Quilvanix::ImportDxfFile(const QString& path, bool add)
{
    PatternEditor* editor = EditorOf(*this);
    if (editor == nullptr)
        return false;
    DXFImportOption options;
    ReadDXFImportOptionSettings(options);
    options.add = add;
    options.loadKind = kDxfSourceKind;
    options.filePath = path;
    if (askDxfImportOptions && !askDxfImportOptions(options))
        return false;
    // The option callback may have changed the structure, so the three fields the caller decides
    // are written back before the import uses them.
    options.add = add;
    options.loadKind = kDxfSourceKind;
    options.filePath = path;
    const size_t before = add ? editor->GetPatterns().size() : 0;
    ImportPatternFile(options);
    // The import may have reset the document, so the editor fetched at the top is not used again
    // here. For an added file the count has to grow: with 12 patterns before, 13 or more
    // afterwards mean success.
    PatternEditor* after = EditorOf(*this);
    return after != nullptr && after->GetPatterns().size() > before;
}

void Quilvanix::RegisterExchangeKindWriters()
{
    // The preferences are read again on each save, so a changed export setting counts from the
    // next save on. The writer reports its own failure to the user before it returns false.
    saveDispatcher->SetWriter(FileType::Dxf, [this](int, const QString& path, const SaveRequest&) {
        DXFExportOption options;
        options.ReadPreferenceSettings();
        if (ExportDxf(path, options))
            return true;
        ShowMessageBox(tr("Failed to save the DXF file."));
        return false;
    });
}

bool Quilvanix::ExportDxf(const QString& path, const DXFExportOption& options)
{
    PatternEditor* editor = EditorOf(*this);
    if (editor == nullptr)
        return false;
    Library* library = Library::GetInstance();
    library->SetProgress(tr("Exporting DXF"), 0);
    // The whole drawing is made first: a refused export leaves the file
    // that was there.
    QString text;
    QTextStream stream(&text);
    const bool written = editor->ExportDXF(stream, path, options);
    // QTextStream buffers its output, so without the flush the end of the drawing could be missing
    // from text when it is converted below.
    stream.flush();
    OnElementChanged(nullptr);
    library->SetProgressValue(80);
    if (!written)
        return false;
    // The three steps stop at the first failure, so commit is reached only after the whole UTF-8
    // text was accepted.
    AtomicSaveFile file(path);
    if (!file.open() || !file.write(text.toUtf8()) || !file.commit())
        return false;
    return true;
}

void Quilvanix::ImportPatternFile(const DXFImportOption& options)
{
    PatternEditor* editor = EditorOf(*this);
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    library->SetProgress(options.amx ? tr("Importing AMX") : tr("Importing DXF"), 0);
    // The caller's options are const, and the add flag may have to change below, so the import
    // works on a copy.
    DXFImportOption taken = options;
    // A file that brings nothing leaves the document as it was; the import
    // then only says why.
    if (!taken.add && WouldImport(taken)) {
        // The selection is cleared while the old document's elements still exist. The reset may
        // replace the editor, hence the second fetch before the import.
        library->ClearSelection();
        ResetToNewDocument();
        editor = EditorOf(*this);
        if (editor == nullptr)
            return;
    } else {
        // Forcing add keeps the current patterns in place when an open was asked for but the trial
        // run found nothing usable. A plain add also comes through here, with its flag unchanged.
        taken.add = true;
    }
    library->SetProgressValue(20);
    editor->ImportGarment(nullptr, kDrawingImportVersion, taken, true);
    if (View2DBase* view2D = Get2DView())
        view2D->Refresh();
    if (View3DBase* view3D = Get3DView())
        view3D->RequestRedraw(false);
    RefreshAfterLoad();
}

bool RefreshPatternsFromDxfFile(Quilvanix& window, const QString& path)
{
    PatternEditor* editor = EditorOf(window);
    if (editor == nullptr)
        return false;
    DXFImportOption options;
    ReadDXFImportOptionSettings(options);
    options.add = true;
    options.loadKind = kDxfSourceKind;
    options.filePath = path;
    DXFLoader loader(options);
    if (!loader.Load(path)) {
        ShowMessageBox(Quilvanix::tr("Failed to load the DXF file."));
        return false;
    }
    loader.Convert();
    GradingRuleTable* table = nullptr;
    // The call can hand back a table through the pointer. The unique_ptr then owns it until the
    // function ends, on the early return too; a null pointer is fine there.
    editor->GetPatterns().LoadDXFGradingRuleTable(loader, table);
    std::unique_ptr<GradingRuleTable> madeTable(table);

    Library* library = Library::GetInstance();
    UnReChangePatternAndRelatedToPattern::Parts parts;
    parts.text = Quilvanix::tr("Refresh DXF");
    // Selection, hierarchy, items and fabrics have to be recorded before RefreshFromDXF changes
    // the patterns, because they form the undo step's earlier state.
    library->CollectSelectedElements(parts.selectionBefore);
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(editor);
    parts.exchangedItems.AssignFrom(*editor, true);
    library->CopyFabricList(parts.exchangedFabrics);

    std::vector<Pattern*> added;
    std::vector<UndoPatternAndShape*> snapshots;
    editor->GetPatterns().RefreshFromDXF(editor, loader, path, added, snapshots, true);
    // No rebuilt and no added pattern means there is nothing to undo, so no step is made. That
    // still counts as success, since the file was read.
    if (added.empty() && snapshots.empty())
        return true;
    for (UndoPatternAndShape* snapshot : snapshots)
        parts.patternSnapshots.emplace_back(snapshot);
    ClothItems newItems;
    ClothItems before;
    // New items are found by difference: whatever the editor holds now that was not in the list
    // taken before the refresh. This must happen before parts is moved into the undo step.
    before.AssignFrom(parts.exchangedItems, false);
    newItems.CollectNewItems(before, *editor);
    parts.addedItems.AppendAll(newItems);
    library->CollectSelectedElements(parts.selectionAfter);
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(editor);
    editor->AddUndo(std::make_unique<UnReChangePatternAndRelatedToPattern>(editor, std::move(parts)));
    editor->GetPatterns().RenumberSelfIndex();
    if (View2DBase* view2D = window.Get2DView())
        view2D->Refresh();
    return true;
}

} // namespace Quilvane
