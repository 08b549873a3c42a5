#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;

// Deleting several styles of a library list at once ("Delete Topstitch").
// The caller has read each style's listed flag, unlisted it, then selected
// the list's first style and made it the default. As with one style, the
// record holds a reference on every deleted style for its whole life.
template <class T>
class UnReDeleteElementList : public UnReFunctionCloth {
public:
    // listedFlags: one listed flag per style, before the deletion, in the
    // order of elements (a missing flag counts as listed).
    UnReDeleteElementList(PatternEditor* editor, const QString& text, const std::vector<T*>& elements,
                          const std::vector<bool>& listedFlags, const std::vector<SelectedElement>& selectionBefore,
                          const std::vector<SelectedElement>& selectionAfter);
    ~UnReDeleteElementList() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::vector<bool>& GetDefaultFlags() const { return defaultFlags; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    // One counted reference per deleted style, in order; a null style has an
    // empty one.
    std::vector<std::unique_ptr<HeldElement>> elements;
    std::vector<bool> listedFlags;
    std::vector<bool> defaultFlags;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

extern template class UnReDeleteElementList<TopStitchStyleProperty>;
extern template class UnReDeleteElementList<PuckeringProperty>;

} // namespace Quilvane
