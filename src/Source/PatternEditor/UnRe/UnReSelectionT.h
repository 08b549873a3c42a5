#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;

// A click in a style library list ("Select"): besides the selection it moves
// the default mark, which a click also sets. The caller turns on the
// colourway-refresh flag after making the record.
template <class T>
class UnReSelectionT : public UnReSelection {
public:
    // defaultBefore, defaultAfter: the default style before and after the
    // click; either may be null.
    UnReSelectionT(PatternEditor* editor, std::vector<SelectedElement> selectionBefore,
                   std::vector<SelectedElement> selectionAfter, T* defaultBefore, T* defaultAfter);
    ~UnReSelectionT() override;

    int PostUpdate() override { return GetUpdateLevel(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void MarkOnly(Editor2D* editor, T* style);

    LiveElementPointer<T> defaultBefore;
    LiveElementPointer<T> defaultAfter;
};

extern template class UnReSelectionT<TopStitchStyleProperty>;
extern template class UnReSelectionT<PuckeringProperty>;

} // namespace Quilvane
