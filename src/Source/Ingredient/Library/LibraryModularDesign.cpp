/*
 * Finds the fabrics and styles that a modular design uses, and deletes such items from the library
 * with undo. The collecting methods append the library's items that the design reports as used.
 * Deleting fabrics is handed to the fabric list's own function, while button, buttonhole and
 * topstitch styles are unlisted here. Those deletions save the selection before they change
 * anything, move it off a style that goes, rebuild the listed styles and then make the undo
 * record. Without a pattern editor they still unlist the styles but record nothing.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricListEdits.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonStyleList.h"
#include "Source/PatternEditor/UnRe/UnReDeleteElementList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// A record of the modular design's deletions joins the caller's group when
// there is one, else it is one undo step of its own.
void AddDeletionRecord(PatternEditor* editor, UnReMultipleOperations* parent, std::unique_ptr<UnReFunction> record)
{
    // The record is moved, so the group or the editor holds it from here on. The editor is used
    // only when there is no group.
    if (parent)
        parent->Add(std::move(record));
    else
        editor->AddUndo(std::move(record));
}

// Unlists the button (head) or buttonhole styles as one undo step "Delete
// Button" ("Delete Buttonhole"). Where the current style goes, the first
// style still listed becomes selected and current.
void DeleteButtonStylesOfKind(Library& library, bool head, const std::vector<ButtonStyleBase*>& styles,
                              UnReMultipleOperations* parent)
{
    // A copy, because the library's listed styles are replaced further down, while the kept list
    // and the undo record both need the old order.
    std::vector<ButtonStyleBase*> listedBefore;
    if (head)
        listedBefore.assign(library.GetListedButtonHeadStyles().begin(), library.GetListedButtonHeadStyles().end());
    else
        listedBefore.assign(library.GetListedButtonHoleStyles().begin(), library.GetListedButtonHoleStyles().end());
    std::vector<ButtonStyleBase*> deleted;
    // Drops nulls, styles of the other kind and repeats, so that each style is unlisted once: A,
    // A, null, B becomes A, B.
    for (ButtonStyleBase* style : styles) {
        if (style && style->IsHeadStyle() == head && std::find(deleted.begin(), deleted.end(), style) == deleted.end())
            deleted.push_back(style);
    }
    if (deleted.empty())
        return;
    auto isDeleted = [&deleted](const ButtonStyleBase* style) {
        return std::find(deleted.begin(), deleted.end(), style) != deleted.end();
    };
    // The current style and the selection must be read before the loop below, which changes both.
    ButtonStyleBase* currentBefore = head ? static_cast<ButtonStyleBase*>(library.GetCurrentButtonHeadStyle())
                                          : static_cast<ButtonStyleBase*>(library.GetCurrentButtonHoleStyle());
    std::vector<SelectedElement> before;
    library.CollectSelectedElements(before);

    // With A, B and C listed and A and C deleted, this is B. It stays null when no listed style is
    // left.
    ButtonStyleBase* firstKept = nullptr;
    for (ButtonStyleBase* style : listedBefore) {
        if (style && !isDeleted(style)) {
            firstKept = style;
            break;
        }
    }
    MainFrameBase* frame = library.GetMainFrame();
    for (ButtonStyleBase* style : deleted) {
        if (style->IsSelected() && frame) {
            if (head)
                frame->ClearButtonHeadStyleCurrent();
            else
                frame->ClearButtonHoleStyleCurrent();
        }
        // Compared with the style that was current at the start, because selecting firstKept
        // changes the current one during the loop.
        if (style == currentBefore) {
            library.ClearSelection();
            // Selecting a style makes it the current one of its kind.
            if (firstKept)
                firstKept->SelectUnlessLinkedSelected();
        }
        style->Unlist();
    }
    // The listed lists hold the listed styles only.
    if (head) {
        ButtonHeadStyleLibrary kept(false);
        for (ButtonStyleBase* style : listedBefore) {
            if (style && !isDeleted(style))
                kept.push_back(static_cast<ButtonHeadStyle*>(style));
        }
        library.SetButtonHeadStyles(kept);
        // Catches a current style that the loop did not replace, as when firstKept is null; the
        // library then has no current head style.
        if (isDeleted(library.GetCurrentButtonHeadStyle()))
            library.SetCurrentButtonHeadStyle(static_cast<ButtonHeadStyle*>(firstKept));
    } else {
        ButtonHoleStyleLibrary kept(false);
        for (ButtonStyleBase* style : listedBefore) {
            if (style && !isDeleted(style))
                kept.push_back(static_cast<ButtonHoleStyle*>(style));
        }
        library.SetButtonHoleStyles(kept);
        if (isDeleted(library.GetCurrentButtonHoleStyle()))
            library.SetCurrentButtonHoleStyle(static_cast<ButtonHoleStyle*>(firstKept));
    }
    library.RebuildColorways();

    PatternEditor* editor = library.GetPatternEditor();
    // Without an editor there is no undo record to make, so the main window's list is rebuilt
    // directly.
    if (!editor) {
        if (frame) {
            if (head)
                frame->RebuildButtonHeadStyleList();
            else
                frame->RebuildButtonHoleStyleList();
        }
        return;
    }
    // The record takes the state after the change from the Library.
    AddDeletionRecord(
        editor, parent,
        std::make_unique<UnReChangeButtonStyleList>(editor,
                                                    head ? QCoreApplication::translate("Library", "Delete Button")
                                                         : QCoreApplication::translate("Library", "Delete Buttonhole"),
                                                    head, listedBefore, currentBefore, std::move(before)));
}

} // namespace

// Adds the block to the pool unless it is already there, so registering it twice leaves one entry.
// A null block is ignored.
void Library::RegisterBlock(Element* block)
{
    if (!block)
        return;
    const ElementVector<Element*>& pool = GetPatternBlocks();
    if (std::find(pool.begin(), pool.end(), block) == pool.end())
        AddPatternBlock(block);
}

// The design is reached through the pattern editor, so the result is null when there is no editor.
PatternBlockManager* Library::GetModularDesign() const
{
    PatternEditor* editor = GetPatternEditor();
    return editor ? &editor->GetPatternBlocks() : nullptr;
}

// Appends in the order of the library's fabrics and does not empty out first; null entries are
// skipped.
void Library::CollectDesignFabrics(const PatternBlockManager& design, FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : GetFabrics()) {
        if (fabric && design.HoldsPatternWithFabric(fabric))
            out.push_back(fabric);
    }
}

// Goes over GetButtonHeadStyles, not over the listed styles that DeleteButtonStylesOfKind works
// on.
void Library::CollectDesignButtonStyles(const PatternBlockManager& design, ButtonHeadStyleLibrary& out)
{
    for (ButtonHeadStyle* style : GetButtonHeadStyles()) {
        if (style && design.HoldsButtonOfStyle(style))
            out.push_back(style);
    }
}

void Library::CollectDesignButtonHoleStyles(const PatternBlockManager& design, ButtonHoleStyleLibrary& out)
{
    for (ButtonHoleStyle* style : GetButtonHoleStyles()) {
        if (style && design.HoldsButtonHoleOfStyle(style))
            out.push_back(style);
    }
}

// Leaves out as it was when there is no topstitch store.
void Library::CollectDesignTopStitchStyles(const PatternBlockManager& design, TopStitchStylePropertyLibrary& out) const
{
    TopStitchStylePropertyLibrary* store = GetTopStitchStore();
    if (!store)
        return;
    for (TopStitchStyleProperty* style : *store) {
        if (style && design.UsesStitchStyle(style))
            out.push_back(style);
    }
}

void Library::DeleteFabrics(const std::vector<Fabric*>& fabrics, UnReMultipleOperations* parent)
{
    // The fabric list's own deletion does the work; it needs the document's
    // shared references.
    FabricLibrary deleted;
    // Fabrics for which no shared reference is found are left out; if none remains, the deletion
    // is not started.
    for (const Fabric* fabric : fabrics) {
        if (std::shared_ptr<Fabric> held = FindFabricReference(fabric))
            deleted.push_back(std::move(held));
    }
    // The qualified name is needed: inside this method a plain DeleteFabrics would find the member
    // and hide the namespace's function.
    if (!deleted.empty())
        ::Quilvane::DeleteFabrics(deleted, parent);
}

// Copies the pointers into a vector of the base type, so that heads and holes can share one
// routine; true picks the heads.
void Library::DeleteButtonStyles(const std::vector<ButtonHeadStyle*>& styles, UnReMultipleOperations* parent)
{
    DeleteButtonStylesOfKind(*this, true, std::vector<ButtonStyleBase*>(styles.begin(), styles.end()), parent);
}

void Library::DeleteButtonHoleStyles(const std::vector<ButtonHoleStyle*>& styles, UnReMultipleOperations* parent)
{
    DeleteButtonStylesOfKind(*this, false, std::vector<ButtonStyleBase*>(styles.begin(), styles.end()), parent);
}

// Unlists the given topstitch styles and records the selection before and after. Unlike the button
// record, which takes the later state from the Library, this one is handed both.
void Library::DeleteTopStitchStyles(const std::vector<TopStitchStyleProperty*>& styles, UnReMultipleOperations* parent)
{
    TopStitchStylePropertyLibrary* store = GetTopStitchStore();
    if (!store || styles.empty())
        return;
    std::vector<SelectedElement> before;
    // Must come before the loop, which may clear the selection.
    store->CollectSelectionStates(before);

    // The store's first entry is the default style, which lines fall back
    // on: it is never deleted, now or on a redo.
    TopStitchStyleProperty* defaultStyle = store->empty() ? nullptr : store->front();
    std::vector<TopStitchStyleProperty*> deleted;
    std::vector<bool> listedFlags;
    for (TopStitchStyleProperty* style : styles) {
        if (!style || style == defaultStyle || std::find(deleted.begin(), deleted.end(), style) != deleted.end())
            continue;
        // Entry i of listedFlags belongs to entry i of deleted, so both must grow together. The
        // flag is read before Unlist changes it.
        listedFlags.push_back(style->IsListed());
        // The default mark can sit on a style other than the first entry. When that style goes,
        // the first entry takes over both selection and mark.
        if (style->IsDefault()) {
            ClearSelection();
            if (defaultStyle) {
                defaultStyle->SelectUnlessLinkedSelected();
                defaultStyle->MarkDefault();
            }
        }
        style->Unlist();
        deleted.push_back(style);
    }
    if (deleted.empty())
        return;
    // Runs after the last Unlist, so the rebuilt list reflects the whole deletion before the later
    // selection is read.
    RebuildListedTopStitchStyles();
    std::vector<SelectedElement> after;
    store->CollectSelectionStates(after);

    PatternEditor* editor = GetPatternEditor();
    if (!editor) {
        if (MainFrameBase* frame = GetMainFrame())
            frame->UpdateLibraryListByCode('*');
        return;
    }
    AddDeletionRecord(
        editor, parent,
        std::make_unique<UnReDeleteElementList<TopStitchStyleProperty>>(
            editor, QCoreApplication::translate("Library", "Delete Topstitch"), deleted, listedFlags, before, after));
}

} // namespace Quilvane
