#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class Shape2D;
class TopStitchStyleProperty;

// Resetting styles of a library list to their preset ("Reset Topstitch").
// The caller has copied every style of the list into backups, then reset the
// chosen ones (ElementLibraryKind<T>::Reset). Undo copies every backup back
// into its style; redo resets the chosen styles again. The shapes that carry
// the styles are rebuilt at level 4.
template <class T>
class UnReResetElementList : public UnReFunctionCloth {
public:
    // resetIndices: positions in elements of the styles that were reset.
    // backups: one copy per entry of elements, in the same order. elements:
    // the live styles of the whole list, in list order; must not be empty.
    UnReResetElementList(PatternEditor* editor, const QString& text, const std::vector<int>& resetIndices,
                         std::vector<std::unique_ptr<T>> backups, const std::vector<T*>& elements);
    ~UnReResetElementList() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    int GetUpdateLevel() const override { return kUpdateLevel; }
    // Marks the shapes that carry the styles for a rebuild at level 4.
    int PostUpdate() override;

    // The shapes that carry the styles and still exist, each once.
    std::vector<Shape2D*> GetAffectedShapes() const;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    static constexpr int kUpdateLevel = 4;

    // The lines that carry the styles are laid again, and for topstitch
    // styles the colourway list follows.
    void RefreshLines();

    // The live styles of elements, in order (a destroyed one is left out).
    std::vector<T*> LiveElements() const;

    std::vector<LiveElementPointer<Shape2D>> affectedShapes;
    std::vector<std::unique_ptr<T>> backups;
    std::vector<LiveElementPointer<T>> elements;
    std::vector<int> resetIndices;
};

extern template class UnReResetElementList<TopStitchStyleProperty>;
extern template class UnReResetElementList<PuckeringProperty>;

} // namespace Quilvane
