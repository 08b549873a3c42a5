#pragma once

#include <cstdint>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class AvatarRoot;
class Measure;

// A change of an avatar's measures (or, in the derived record, of its
// avatar tapes): undo and redo exchange the avatar root's working list with
// the list the record keeps, and restore the selection of before or after.
// The avatar root is held by element ID; once it is gone the record does
// nothing. The avatar root keeps every measurement it made until it goes,
// so the record never deletes one and never holds a freed one while the
// root exists.
class UnReChangeMeasure : public UnReFunctionAvatar {
public:
    UnReChangeMeasure(Editor2D* editor, AvatarRoot* root, const QString& label, std::vector<Measure*> previous,
                      std::vector<SelectedElement> before, std::vector<SelectedElement> after);

    const std::vector<Measure*>& GetHeldList() const { return held; }

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    // The derived record exchanges the tape list instead.
    UnReChangeMeasure(Editor2D* editor, AvatarRoot* root, const QString& label, std::vector<Measure*> previous,
                      std::vector<SelectedElement> before, std::vector<SelectedElement> after, bool tapes);

private:
    void Exchange(const std::vector<SelectedElement>& selection);

    uint32_t rootID = 0;
    bool tapes = false;
    std::vector<Measure*> held;
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
