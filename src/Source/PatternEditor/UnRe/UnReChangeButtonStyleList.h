#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ButtonStyleBase;
class HeldElement;

// A change of the listed button (or buttonhole) styles and of the default
// style of that kind: styles added, copied, read from files or deleted, and
// a new default. The record is built after the change; it keeps both sides
// of the listed list and of the default by element ID, and both selections.
// It holds one count on every style of either side for its whole life, so
// that a purge of the style store never frees a style an undo or redo would
// list again. Styles are never destroyed here: one that leaves the list is
// unlisted and stays in the store.
class UnReChangeButtonStyleList : public UnReFunctionCloth {
public:
    // head: button styles, else buttonhole styles. The lists are the listed
    // styles before and after, in list order.
    UnReChangeButtonStyleList(Editor2D* editor, const QString& text, bool head,
                              const std::vector<ButtonStyleBase*>& listedBefore, ButtonStyleBase* defaultBefore,
                              std::vector<SelectedElement> selectionBefore);
    ~UnReChangeButtonStyleList() override;

    bool IsHead() const { return head; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct Side {
        std::vector<uint32_t> listed;
        uint32_t defaultId = 0;
        std::vector<SelectedElement> selection;
    };
    // Lists the side's styles (unlisting the others of either side), makes
    // its default current, restores its selection and rebuilds the list.
    void Apply(Editor2D* editor, const Side& side);

    bool head = true;
    Side before;
    Side after;
    std::vector<std::unique_ptr<HeldElement>> held;
};

} // namespace Quilvane
