#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternEditor;
class PuckeringProperty;
class ThickParametricLine;
class TopStitchStyleProperty;

// Giving thick lines and seam-line stitch pairs another style of one kind
// ("Assign Topstitch", "Assign Puckering"). The caller has set the new style
// on the lines. Lines are named by ID, so one deleted meanwhile is skipped;
// the record holds a reference on every style it may put back, so that no
// purge of the store frees a style undo still needs.
template <class T>
class UnReAssignLineStyle : public UnReFunctionCloth {
public:
    // stylesBefore runs parallel to lines; after is the style they now carry.
    UnReAssignLineStyle(PatternEditor* editor, const QString& text, const std::vector<ThickParametricLine*>& lines,
                        const std::vector<T*>& stylesBefore, T* after);
    ~UnReAssignLineStyle() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    size_t GetLineCount() const { return lineIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(Editor2D* editor, bool undo);

    std::vector<uint32_t> lineIds;
    std::vector<std::unique_ptr<HeldElement>> stylesBefore;
    HeldElement styleAfter;
};

extern template class UnReAssignLineStyle<TopStitchStyleProperty>;
extern template class UnReAssignLineStyle<PuckeringProperty>;

} // namespace Quilvane
