/*
 * Adds, deletes and re-photographs the colourways of a document and proposes names for copies. A
 * colourway exists both as one row in each holder and as one entry in the library's list, so
 * InsertColorwayAt and TakeColorwayAt change the two under the same index and then rebuild the
 * list's rows. The add and delete commands build on these two steps: they change the document,
 * make the new or a neighbouring colourway current, push the undo step and refresh the panels
 * last. The index checks come before the first change to the rows.
 */
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QStringList>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReAddCoordination.h"
#include "Source/PatternEditor/UnRe/UnReDeleteCoordination.h"

namespace Quilvane {

namespace {

// A holder made after some colourways were added without rows has fewer
// rows than the list; it gets copies of its first row up to count, so that
// inserting at count is valid for every holder.
void PadHolderRows(Library& library, int count)
{
    std::vector<Fabric*> fabrics;
    library.CollectColorwayFabrics(fabrics);
    for (Fabric* fabric : fabrics) {
        if (fabric->GetRowCount() < count)
            fabric->ResizeRows(count);
    }
    // Stitch, slider and puller lists share this step; a list that already has count rows or more
    // is left alone.
    auto pad = [count](Material2DList& list) {
        if (list.GetRowCount() < count)
            list.ResizeRows(count);
    };
    std::vector<StitchProperty*> stitches;
    library.CollectColorwayStitches(stitches);
    for (StitchProperty* stitch : stitches)
        pad(stitch->GetMaterials());
    std::vector<Zipper*> zippers;
    library.CollectColorwayZippers(zippers);
    for (Zipper* zipper : zippers) {
        pad(zipper->GetSliderMaterials());
        pad(zipper->GetPullerMaterials());
    }
    std::vector<FabricShape2D*> shapes;
    library.CollectAllPatternsInto(shapes);
    for (FabricShape2D* shape : shapes) {
        // Grain lines are appended one at a time. A shape with one line and a count of 3 gets two
        // copies of its first line; a shape with none gets a default line, which the later rounds
        // then copy.
        while (shape->GetGrainLineCount() < count)
            shape->InsertAt(shape->GetGrainLineCount(),
                            shape->GetGrainLineCount() > 0 ? shape->GetAt(0) : GrainLineInfo());
    }
}

} // namespace

QString MakeCopyBaseName(const QString& name)
{
    if (name.isEmpty())
        return name;
    // A run of spaces counts as one separator, so a name that loses its number comes back with
    // single spaces between its words.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool number = false;
    // With fewer than two words number stays false, which also keeps the index words.size() - 2
    // below from being evaluated.
    if (words.size() >= 2)
        words.back().toInt(&number);
    // The comparison is case-sensitive: "Spring Copy 2" gives "Spring Copy", while "Spring copy 2"
    // gives "Spring copy 2 Copy".
    if (number && words[words.size() - 2] == QLatin1String("Copy"))
        return words.mid(0, words.size() - 1).join(QLatin1Char(' '));
    return name + QStringLiteral(" Copy");
}

QString ProposeColorwayCopyName(const ColorWay& colorways, const QString& currentName)
{
    const QString base = MakeCopyBaseName(currentName);
    // Starting at 0 gives the first copy the number 1 and leaves zero and negative numbers out of
    // account.
    int highest = 0;
    if (!base.isEmpty()) {
        for (const Coordination& colorway : colorways) {
            // The text between the first and the second occurrence of the
            // base; its first word is the copy's number.
            const QString after = colorway.GetName().section(base, 1, 1);
            // With the base "Spring Copy", the names "Spring Copy 1" and "Spring Copy 4" leave "
            // 1" and " 4", so the proposal is "Spring Copy 5"; gaps are not filled. A name without
            // the base leaves nothing and is skipped.
            const QStringList words = after.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            bool valid = false;
            const int value = words.front().toInt(&valid);
            if (valid && value > highest)
                highest = value;
        }
    }
    return QStringLiteral("%1 %2").arg(base).arg(highest + 1);
}

bool InsertColorwayAt(Library& library, int index, const Coordination& colorway)
{
    ColorWay& colorways = library.GetColorwaysRef();
    if (index < 0 || static_cast<size_t>(index) > colorways.size())
        return false;
    PadHolderRows(library, index);
    // The rows go into the holders before the entry goes into the list, and the rebuild waits
    // until both have the new colourway. The caller chooses the current colourway afterwards.
    library.RestoreColorwayRow(index, colorway);
    colorways.Insert(index, colorway);
    library.RebuildColorways();
    return true;
}

bool TakeColorwayAt(Library& library, int index, Coordination& out)
{
    ColorWay& colorways = library.GetColorwaysRef();
    if (index < 0 || static_cast<size_t>(index) >= colorways.size())
        return false;
    // Point the entry at the holders' rows first, so that what it keeps is
    // what the holders showed.
    library.RebuildColorways();
    // The copy must be made while the entry is still in the list. It shares ownership of the rows,
    // so they outlive their removal from the holders on the next line.
    out = colorways[static_cast<size_t>(index)];
    library.RemoveColorwayEntry(index);
    colorways.Erase(index);
    library.RebuildColorways();
    return true;
}

bool AddColorwayFromCurrent(Library& library, const QString& name)
{
    PatternEditor* editor = library.GetPatternEditor();
    const ColorWay& colorways = library.GetColorways();
    if (editor == nullptr || colorways.empty())
        return false;
    // The index is used as a subscript, so it is forced into the list. The test for an empty list
    // above must stay: std::clamp needs an upper bound that is not below the lower one.
    const int previous = std::clamp(library.GetCurrentColorwayIndex(), 0, static_cast<int>(colorways.size()) - 1);
    // This refers into the list's own storage, which the insertion below may reallocate, so the
    // picture and main colour are copied out first.
    const Coordination& current = colorways[static_cast<size_t>(previous)];
    Coordination added = library.CaptureColorway();
    added.SetName(name);
    added.SetPicture(current.GetPicture());
    added.SetMainColor(current.GetMainColor());

    std::vector<SelectedElement> before;
    library.CollectSelectedElements(before);
    library.ClearSelection();
    const int index = static_cast<int>(colorways.size());
    if (!InsertColorwayAt(library, index, added))
        return false;
    MakeColorwayCurrent(library, index);
    std::vector<SelectedElement> after;
    library.CollectSelectedElements(after);
    // The step is given the entry from the list rather than the local value, because the entry has
    // its final index and has been through the rebuild.
    editor->AddUndo(std::make_unique<UnReAddCoordination>(
        editor, previous, library.GetColorways()[static_cast<size_t>(index)], std::move(before), std::move(after)));
    RefreshAfterColorwayChange(library);
    if (MainFrameBase* frame = library.GetMainFrame())
        frame->SyncObjectBrowser(nullptr);
    return true;
}

bool DeleteCurrentColorway(Library& library)
{
    const int count = static_cast<int>(library.GetColorways().size());
    // Refusing to delete the last colourway keeps the list from becoming empty, so next below
    // always names an entry.
    if (count < 2)
        return false;
    const int index = std::clamp(library.GetCurrentColorwayIndex(), 0, count - 1);
    Coordination deleted;
    if (!TakeColorwayAt(library, index, deleted))
        return false;
    // Deleting entry 2 of four makes entry 1 current; deleting entry 0 makes the former entry 1
    // current, which has moved to position 0.
    const int next = index > 0 ? index - 1 : 0;
    MakeColorwayCurrent(library, next);
    if (PatternEditor* editor = library.GetPatternEditor())
        editor->AddUndo(std::make_unique<UnReDeleteCoordination>(editor, std::move(deleted)));
    RefreshAfterColorwayChange(library);
    return true;
}

void MakeColorwayCurrent(Library& library, int index)
{
    // A negative index must not reach the cast, where it would become a huge unsigned number. It
    // takes the quiet switch, as does an index that SetCurrentColorway refuses.
    if (index < 0 || !library.SetCurrentColorway(static_cast<unsigned int>(index), false, true))
        library.SwitchColorwayQuietly(index);
}

void UpdateColorwaySnapshots(Library& library, MainFrameBase& frame, int width, int height)
{
    ColorWay& colorways = library.GetColorwaysRef();
    // The loop switches the document itself, so the index to return to is read first. An early
    // return added below would leave another colourway current and the overlays hidden.
    const int current = library.GetCurrentColorwayIndex();
    frame.SetViewOverlaysVisible(false);
    for (size_t i = 0; i < colorways.size(); ++i) {
        library.SwitchColorwayQuietly(static_cast<int>(i));
        const QImage picture = frame.GrabView3DImage(width, height, true);
        if (!picture.isNull())
            colorways[i].SetPicture(picture);
    }
    library.SwitchColorwayQuietly(current);
    frame.SetViewOverlaysVisible(true);
}

void RefreshAfterColorwayChange(Library& library)
{
    // The previews belong to the styles and are updated even without a main frame; only the two
    // panels need one.
    for (TopStitchStyleProperty* style : library.GetListedTopStitchStyles()) {
        if (style != nullptr)
            style->UpdatePreviewPixmap(true);
    }
    MainFrameBase* frame = library.GetMainFrame();
    if (frame == nullptr)
        return;
    frame->RebuildTopStitchStyleList();
    frame->RefreshColorwayEditor();
}

} // namespace Quilvane
