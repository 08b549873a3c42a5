#pragma once

#include <cstdint>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Line;
class Pattern;
class Pin;

// A change of pins on the cloth: the pin lists it touched (a pattern's own
// list or a line's), each before and after, and the selections around it.
// Undo and redo put the lists back and let the cloth relink its pins.
// Everything is held by element ID; what no longer exists is skipped.
class UnReChangePinList : public UnReFunctionCloth {
public:
    struct PinListState {
        uint32_t patternID = 0;
        // 0 for the pattern's own list.
        uint32_t lineID = 0;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
    };
    // The lists a command changed, each noted with its pins before the
    // first change.
    class Changes {
    public:
        void Note(const Pattern& pattern, const Line* line, const std::vector<Pin*>& previous);
        bool IsEmpty() const { return lists.empty(); }
        const std::vector<PinListState>& GetLists() const { return lists; }

    private:
        friend class UnReChangePinList;
        std::vector<PinListState> lists;
    };

    // Takes the lists' present pins as their after state.
    UnReChangePinList(Editor2D* editor, Changes changes, std::vector<SelectedElement> before,
                      std::vector<SelectedElement> after);

    const std::vector<PinListState>& GetLists() const { return lists; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool after);

    std::vector<PinListState> lists;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
