#pragma once

#include <vector>

namespace Quilvane {

class Element;
class MultiStitchProperty;
class PatternEditor;
class PuckeringProperty;
class Shape2D;
class StitchNormalMapProperty;
class StitchProperty;
class TopStitchStyleProperty;

// The update codes: a character naming the library list that an edit
// touched. A function given a code it does not handle does nothing.
constexpr int kUpdateCodeFabricList = '"';
constexpr int kUpdateCodeTopStitchStyles = '*';
constexpr int kUpdateCodePuckeringStyles = '>';

// What undo records, parameter records and library pages share to bring the
// library lists, the style panels, the style-carrying lines and the shapes
// under them up to date. Each reaches the document through the Library, its
// pattern editor and its main frame, and does nothing where the piece it
// needs is absent. The lists are taken by value; none is kept.

// '*': the main frame's topstitch style panel refreshes.
void RefreshTopStitchPanelByCode(PatternEditor* editor, int code);
// '*' and '>': the listed styles of that kind are rebuilt from the store.
void RebuildStyleListByCode(int code);
// '*' and '>': the lines of every pattern that carry a style of the kind are
// laid again.
void RefreshViewForUpdateCode(int code);
// '>' only: the puckering lines and seam puckerings of the styles are laid
// again.
void UpdatePuckeringLinesByCode(int code, std::vector<PuckeringProperty*> styles);
// '*' only: the topstitch lines and seam stitches of the styles are laid
// again; the next three first find the listed styles whose multi-stitch
// preset is one of the presets, or holds one of the stitch or puckering
// entries.
void UpdateLinesUsingTopStitchStylesByCode(int code, std::vector<TopStitchStyleProperty*> styles);
void UpdateLinesUsingMultiStitches(int code, std::vector<MultiStitchProperty*> presets);
void UpdateLinesUsingStitchEntries(int code, std::vector<StitchProperty*> stitches);
void UpdateLinesUsingPuckeringEntries(int code, std::vector<PuckeringProperty*> puckerings);
// '*' only: as above for the listed styles one of whose first five stitch
// lines owns one of the normal maps.
void UpdateLinesUsingStitchNormalMaps(int code, std::vector<StitchNormalMapProperty*> normalMaps);
// The listed topstitch styles whose multi-stitch preset holds one of the
// stitches among its first five entries, each once, in list order.
std::vector<TopStitchStyleProperty*> FindTopStitchStylesByStitch(const std::vector<StitchProperty*>& stitches);
// '*' and '>': every listed style of the kind drops its fixed flag, the
// default mark a list sets on the one entry new lines take, so that another
// entry can take it.
void ClearFixedStylesByCode(int code);
// '*' only: the colourways' per-stitch lists follow the topstitch styles.
void RebuildColorwayStylesByCode(int code);
// Without an editor nothing; else the editor's main frame refreshes the
// library list the code names.
void RefreshLibraryListByCode(PatternEditor* editor, int code);
// The main frame's colourway list, and in the colourway mode its colourway
// editor too; nothing without a main frame.
void RefreshColorwayList();
// Every listed topstitch (puckering) style updates itself, then its panel
// refreshes.
void RefreshTopStitchStylesAndPanel();
void RefreshPuckeringStyles();
// Every shape of the Library's pattern editor is marked at the level (with
// its symmetric twin); nothing without a pattern editor.
void MarkAllShapesForUpdate(int level);
// The shapes that carry the styles (CollectShapesUsingTopStitchStyles) are
// marked at the level, in the order collected.
void RefreshPatternsForStyleUpdate(int level, std::vector<TopStitchStyleProperty*> styles);
void UpdateTopStitchStylesByStitch(int level, std::vector<StitchProperty*> stitches);
void RefreshPatternsForNormalMaps(int level, std::vector<StitchNormalMapProperty*> normalMaps);
// When both are given, the editor's main frame selects the element in its
// object browser.
void SyncObjectBrowserForEditor(PatternEditor* editor, Element* element);
// With an editor, its main frame refreshes the element's rows (a null
// element is passed on).
void RefreshElementRowsForEditor(PatternEditor* editor, Element* element);
// The Library's pattern editor goes back to an idle state; one must exist.
void ResetPatternEditor();
void ClearLibrarySelection();
void RedrawAllViews();

// The shapes that carry the styles, appended to out. The four basic
// collectors list each shape once per call; the combined ones list a shape
// once from each of their two parts (thick lines first, then seam lines).
void CollectShapesOfTopStitchLines(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesOfSeamLineStitches(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesUsingTopStitchStyles(std::vector<TopStitchStyleProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesOfPuckeringLines(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesOfSeamLinePuckerings(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesUsingPuckeringStyles(std::vector<PuckeringProperty*> styles, std::vector<Shape2D*>& out);
void CollectShapesUsingMultiStitches(std::vector<MultiStitchProperty*> presets, std::vector<Shape2D*>& out);
void CollectShapesUsingPuckeringEntries(std::vector<PuckeringProperty*> puckerings, std::vector<Shape2D*>& out);

} // namespace Quilvane
