#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pin;

// Pins switched on or off for the simulation: undo gives each recorded pin
// the other state, redo the recorded one, and the cloth relinks its pins.
// Pins are held by ID; one that no longer exists is skipped.
class UnReActivatePin : public UnReFunctionCloth {
public:
    // pins: those that took the state (each had the other one before).
    UnReActivatePin(Editor2D* editor, const std::vector<Pin*>& pins, bool active);

    bool GetState() const { return active; }
    const std::vector<uint32_t>& GetPinIds() const { return pinIds; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool state);

    std::vector<uint32_t> pinIds;
    bool active;
};

} // namespace Quilvane
