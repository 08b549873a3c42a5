#include "Source/PatternEditor/UnRe/UndoFunctions.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

template <typename T>
bool Contains(const std::vector<T*>& items, const T* item)
{
    return item && std::find(items.begin(), items.end(), item) != items.end();
}

void AppendOnce(std::vector<Shape2D*>& shapes, Shape2D* shape)
{
    if (shape && !Contains(shapes, shape))
        shapes.push_back(shape);
}

// The patterns of the Library's pattern editor, each followed by its inner
// shapes; empty without a pattern editor.
std::vector<Shape2D*> PatternsAndInnerShapes()
{
    std::vector<Shape2D*> shapes;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (!editor)
        return shapes;
    for (Shape2D* pattern : editor->GetPatterns()) {
        if (!pattern)
            continue;
        shapes.push_back(pattern);
        pattern->CollectInnerShapes(shapes);
    }
    return shapes;
}

std::vector<SeamLinePairGroup*> SewingGroups()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (!editor)
        return {};
    const SeamLinePairGroupList& groups = editor->GetSeamLinePairGroups();
    return std::vector<SeamLinePairGroup*>(groups.begin(), groups.end());
}

// The thick lines of the list that GetList picks on every pattern and inner
// shape and that hold one of the styles.
template <typename Style, typename GetList, typename GetStyle>
std::vector<ThickParametricLine*> LinesWithStyle(const std::vector<Style*>& styles, GetList list, GetStyle style)
{
    std::vector<ThickParametricLine*> lines;
    for (Shape2D* shape : PatternsAndInnerShapes()) {
        for (ThickParametricLine* line : list(*shape)) {
            if (line && Contains(styles, style(*line)))
                lines.push_back(line);
        }
    }
    return lines;
}

std::vector<ThickParametricLine*> TopStitchLines(const std::vector<TopStitchStyleProperty*>& styles)
{
    return LinesWithStyle(
        styles, [](Shape2D& shape) -> ThickParametricLineList& { return shape.GetDecorStitches(); },
        [](const ThickParametricLine& line) { return line.GetTopStitchStyle(); });
}

std::vector<ThickParametricLine*> PuckeringLines(const std::vector<PuckeringProperty*>& styles)
{
    return LinesWithStyle(
        styles, [](Shape2D& shape) -> ThickParametricLineList& { return shape.GetOuterPuckering(); },
        [](const ThickParametricLine& line) { return line.GetPuckering(); });
}

// The seam stitches (or puckerings) of every sewing group that hold one of
// the styles.
template <typename Style, typename GetList, typename GetStyle>
std::vector<SeamLineStitchPair*> SeamItemsWithStyle(const std::vector<Style*>& styles, GetList list, GetStyle style)
{
    std::vector<SeamLineStitchPair*> items;
    for (SeamLinePairGroup* group : SewingGroups()) {
        for (SeamLineStitchPair* pair : list(*group)) {
            if (pair && Contains(styles, style(*pair)))
                items.push_back(pair);
        }
    }
    return items;
}

std::vector<SeamLineStitchPair*> SeamLineStitches(const std::vector<TopStitchStyleProperty*>& styles)
{
    return SeamItemsWithStyle(
        styles, [](SeamLinePairGroup& group) -> SeamLineStitchPairList& { return group.GetStitchViewPairs(); },
        [](const SeamLineStitchPair& pair) { return pair.GetStitchStyle(); });
}

std::vector<SeamLineStitchPair*> SeamLinePuckerings(const std::vector<PuckeringProperty*>& styles)
{
    return SeamItemsWithStyle(
        styles, [](SeamLinePairGroup& group) -> SeamLineStitchPairList& { return group.GetPuckeringViewPairs(); },
        [](const SeamLineStitchPair& pair) { return pair.GetPuckeringStyle(); });
}

void AppendShapesOfLines(const std::vector<ThickParametricLine*>& lines, std::vector<Shape2D*>& out)
{
    std::vector<Shape2D*> shapes;
    for (const ThickParametricLine* line : lines)
        AppendOnce(shapes, line->GetShape());
    out.insert(out.end(), shapes.begin(), shapes.end());
}

// The shapes under both sides of each item's sewing group.
void AppendShapesOfSeamItems(const std::vector<SeamLineStitchPair*>& items, std::vector<Shape2D*>& out)
{
    std::vector<Shape2D*> shapes;
    for (const SeamLineStitchPair* item : items) {
        const SeamLinePairGroup* group = item->GetOwnerGroup();
        if (!group)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const ThickParametricLine* line : group->GetSide(side))
                AppendOnce(shapes, line ? line->GetShape() : nullptr);
        }
    }
    out.insert(out.end(), shapes.begin(), shapes.end());
}

// The listed topstitch styles whose multi-stitch preset passes the test.
template <typename Test>
std::vector<TopStitchStyleProperty*> StylesWhosePreset(Test test)
{
    std::vector<TopStitchStyleProperty*> styles;
    for (TopStitchStyleProperty* style : Library::GetInstance()->GetListedTopStitchStyles()) {
        if (style && style->GetMultiStitch() && test(*style->GetMultiStitch()))
            styles.push_back(style);
    }
    return styles;
}

std::vector<TopStitchStyleProperty*> StylesByMultiStitch(const std::vector<MultiStitchProperty*>& presets)
{
    return StylesWhosePreset([&](const MultiStitchProperty& preset) { return Contains(presets, &preset); });
}

// A preset uses its first five stitch entries.
constexpr int kStyleStitchSlots = 5;

std::vector<TopStitchStyleProperty*> StylesByStitch(const std::vector<StitchProperty*>& stitches)
{
    return StylesWhosePreset([&](const MultiStitchProperty& preset) {
        const int count = std::min(preset.GetStitchCount(), kStyleStitchSlots);
        for (int i = 0; i < count; ++i) {
            if (Contains(stitches, preset.GetStitch(i)))
                return true;
        }
        return false;
    });
}

std::vector<TopStitchStyleProperty*> StylesByNormalMap(const std::vector<StitchNormalMapProperty*>& normalMaps)
{
    return StylesWhosePreset([&](const MultiStitchProperty& preset) {
        const int count = std::min(preset.GetStitchCount(), kStyleStitchSlots);
        for (int i = 0; i < count; ++i) {
            const StitchProperty* stitch = preset.GetStitch(i);
            if (stitch && Contains(normalMaps, stitch->GetNormalMapProperty()))
                return true;
        }
        return false;
    });
}

std::vector<TopStitchStyleProperty*> StylesByPuckering(const std::vector<PuckeringProperty*>& puckerings)
{
    return StylesWhosePreset([&](const MultiStitchProperty& preset) {
        for (int i = 0; i < preset.GetPuckeringCount(); ++i) {
            if (Contains(puckerings, preset.GetPuckering(i)))
                return true;
        }
        return false;
    });
}

// The bands of the lines and the seam items are laid again from their
// styles.
void RelayTopStitchLines(const std::vector<TopStitchStyleProperty*>& styles, bool flag)
{
    for (ThickParametricLine* line : TopStitchLines(styles))
        line->RebuildStitchRegions(flag, true);
    for (SeamLineStitchPair* pair : SeamLineStitches(styles))
        pair->SetStitchStyle(pair->GetStitchStyle());
}

void RelayPuckeringLines(const std::vector<PuckeringProperty*>& styles, bool flag)
{
    for (ThickParametricLine* line : PuckeringLines(styles))
        line->RebuildPuckeringRegions(flag);
    for (SeamLineStitchPair* pair : SeamLinePuckerings(styles))
        pair->SetPuckeringStyle(pair->GetPuckeringStyle());
}

template <typename List>
auto ListedStyles(const List& list)
{
    using Style = std::remove_pointer_t<typename List::value_type>;
    return std::vector<Style*>(list.begin(), list.end());
}

void MarkShapes(const std::vector<Shape2D*>& shapes, int level)
{
    for (Shape2D* shape : shapes) {
        if (shape)
            Shape2D::MarkForUpdate(shape, level, true);
    }
}

} // namespace

void RefreshTopStitchPanelByCode(PatternEditor* /*editor*/, int code)
{
    if (code == kUpdateCodeTopStitchStyles)
        Library::GetInstance()->RefreshTopStitchStylePanel();
}

void RebuildStyleListByCode(int code)
{
    Library* library = Library::GetInstance();
    if (code == kUpdateCodeTopStitchStyles)
        library->RebuildListedTopStitchStyles();
    else if (code == kUpdateCodePuckeringStyles)
        library->RebuildListedPuckeringStyles();
}

void RefreshViewForUpdateCode(int code)
{
    Library* library = Library::GetInstance();
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(ListedStyles(library->GetListedTopStitchStyles()), false);
    else if (code == kUpdateCodePuckeringStyles)
        RelayPuckeringLines(ListedStyles(library->GetListedPuckeringStyles()), false);
}

void UpdatePuckeringLinesByCode(int code, std::vector<PuckeringProperty*> styles)
{
    if (code == kUpdateCodePuckeringStyles)
        RelayPuckeringLines(styles, false);
}

void UpdateLinesUsingTopStitchStylesByCode(int code, std::vector<TopStitchStyleProperty*> styles)
{
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(styles, false);
}

void UpdateLinesUsingMultiStitches(int code, std::vector<MultiStitchProperty*> presets)
{
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(StylesByMultiStitch(presets), false);
}

void UpdateLinesUsingStitchEntries(int code, std::vector<StitchProperty*> stitches)
{
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(StylesByStitch(stitches), false);
}

std::vector<TopStitchStyleProperty*> FindTopStitchStylesByStitch(const std::vector<StitchProperty*>& stitches)
{
    return StylesByStitch(stitches);
}

void UpdateLinesUsingPuckeringEntries(int code, std::vector<PuckeringProperty*> puckerings)
{
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(StylesByPuckering(puckerings), false);
}

void UpdateLinesUsingStitchNormalMaps(int code, std::vector<StitchNormalMapProperty*> normalMaps)
{
    if (code == kUpdateCodeTopStitchStyles)
        RelayTopStitchLines(StylesByNormalMap(normalMaps), false);
}

void ClearFixedStylesByCode(int code)
{
    Library* library = Library::GetInstance();
    if (code == kUpdateCodeTopStitchStyles) {
        for (TopStitchStyleProperty* style : library->GetListedTopStitchStyles()) {
            if (style)
                style->UnmarkDefault();
        }
    } else if (code == kUpdateCodePuckeringStyles) {
        for (PuckeringProperty* style : library->GetListedPuckeringStyles()) {
            if (style)
                style->UnmarkDefault();
        }
    }
}

// Colourways keep no per-stitch lists: nothing to rebuild.
void RebuildColorwayStylesByCode(int /*code*/) {}

void RefreshLibraryListByCode(PatternEditor* editor, int code)
{
    if (MainFrameBase* frame = editor ? editor->GetMainFrame() : nullptr)
        frame->UpdateLibraryListByCode(static_cast<char>(code));
}

void RefreshColorwayList()
{
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    if (!frame)
        return;
    frame->RefreshColorwayList();
    if (library->GetPlayMode() == PlayModeColorway)
        frame->RefreshColorwayEditor();
}

void RefreshTopStitchStylesAndPanel()
{
    Library::GetInstance()->RefreshTopStitchStylePanel();
}

void RefreshPuckeringStyles()
{
    Library::GetInstance()->RefreshSecondLibraryList();
}

void MarkAllShapesForUpdate(int level)
{
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor())
        MarkShapes(std::vector<Shape2D*>(editor->GetPatterns().begin(), editor->GetPatterns().end()), level);
}

void RefreshPatternsForStyleUpdate(int level, std::vector<TopStitchStyleProperty*> styles)
{
    std::vector<Shape2D*> shapes;
    CollectShapesUsingTopStitchStyles(std::move(styles), shapes);
    MarkShapes(shapes, level);
}

void UpdateTopStitchStylesByStitch(int level, std::vector<StitchProperty*> stitches)
{
    RefreshPatternsForStyleUpdate(level, StylesByStitch(stitches));
}

void RefreshPatternsForNormalMaps(int level, std::vector<StitchNormalMapProperty*> normalMaps)
{
    RefreshPatternsForStyleUpdate(level, StylesByNormalMap(normalMaps));
}

void SyncObjectBrowserForEditor(PatternEditor* editor, Element* element)
{
    if (!editor || !element)
        return;
    if (MainFrameBase* frame = editor->GetMainFrame())
        frame->SyncObjectBrowser(element);
}

void RefreshElementRowsForEditor(PatternEditor* editor, Element* element)
{
    if (MainFrameBase* frame = editor ? editor->GetMainFrame() : nullptr)
        frame->RefreshElementRows(element);
}

void ResetPatternEditor()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    kqAssert(editor != nullptr, "UndoFunctions", __LINE__);
    if (editor)
        editor->Reset();
}

void ClearLibrarySelection()
{
    Library::GetInstance()->ClearSelection();
}

void RedrawAllViews()
{
    Library::GetInstance()->RedrawViews();
}

void CollectShapesOfTopStitchLines(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out)
{
    AppendShapesOfLines(TopStitchLines(styles), out);
}

void CollectShapesOfSeamLineStitches(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out)
{
    AppendShapesOfSeamItems(SeamLineStitches(styles), out);
}

void CollectShapesUsingTopStitchStyles(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out)
{
    CollectShapesOfTopStitchLines(styles, out);
    CollectShapesOfSeamLineStitches(styles, out);
}

void CollectShapesOfPuckeringLines(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out)
{
    AppendShapesOfLines(PuckeringLines(styles), out);
}

void CollectShapesOfSeamLinePuckerings(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out)
{
    AppendShapesOfSeamItems(SeamLinePuckerings(styles), out);
}

void CollectShapesUsingPuckeringStyles(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out)
{
    CollectShapesOfPuckeringLines(styles, out);
    CollectShapesOfSeamLinePuckerings(styles, out);
}

void CollectShapesUsingMultiStitches(std::vector<MultiStitchProperty*> presets, std::vector<Shape2D*>& out)
{
    CollectShapesUsingTopStitchStyles(StylesByMultiStitch(presets), out);
}

void CollectShapesUsingPuckeringEntries(std::vector<PuckeringProperty*> puckerings, std::vector<Shape2D*>& out)
{
    CollectShapesUsingTopStitchStyles(StylesByPuckering(puckerings), out);
}

} // namespace Quilvane
