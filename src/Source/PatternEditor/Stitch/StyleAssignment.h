#pragma once

#include <memory>
#include <vector>

#include <QString>

namespace Quilvane {

class PatternEditor;
class ThickParametricLine;
class UnReFunction;

// Assigning a style of one kind (T is TopStitchStyleProperty or
// PuckeringProperty) to the lines selected in the pattern editor.

// The lines an assignment reaches: the selected thick lines of the editor's
// patterns and of their inner shapes, and the selected seam-line stitch
// pairs of its seam groups, each only when it already carries a style of
// T's kind, so that a line of the other kind keeps what it has. Empty
// without an editor.
template <class T>
std::vector<ThickParametricLine*> CollectLinesToAssign();

// The style of T's kind the line carries (a stitch pair: its first
// stitch's); null when none.
template <class T>
T* GetLineStyle(const ThickParametricLine& line);

// Gives the line the style; a stitch pair hands it to its sides as its
// direction type says. A null style leaves the line as it is.
template <class T>
void SetLineStyle(ThickParametricLine& line, T* style);

// Gives every line the style and returns the undo record of the change, text as
// given; null, and nothing changed, without lines or style. The record is
// made only with an editor; the lines change either way.
template <class T>
std::unique_ptr<UnReFunction> AssignStyleToLines(PatternEditor* editor, const QString& text,
                                                 const std::vector<ThickParametricLine*>& lines, T* style);

} // namespace Quilvane
