#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Fabric;
class Line;
class Shape2D;

// Seam taping of outline lines turned on or off. Every line the change
// reached (each entry's line and the line at its index on the shape's
// symmetric twin) keeps its own taping state of the side not shown: the
// flag and the taping fabric, so that undoing "taping off" gives the line
// back the very fabric it had, with the user's settings, and undoing
// "taping on" turns off only the lines that were off before.
class UnReSeamTaping : public UnReFunctionCloth {
public:
    using Entries = std::vector<std::pair<Shape2D*, Line*>>;

    struct LineTaping {
        uint32_t lineId = 0;
        bool on = false;
        std::shared_ptr<Fabric> fabric;
    };
    using Taping = std::vector<LineTaping>;

    // The taping of every line the entries reach; taken before the change.
    static Taping Capture(const Entries& entries);
    // Turns taping on or off on every line the entries reach and returns
    // their taping before, each line once: a line reached through both
    // twins would otherwise make undo exchange its state back and forth.
    static Taping SetTaping(const Entries& entries, bool on);

    // before: Capture of the entries before the change.
    UnReSeamTaping(Editor2D* editor, const Entries& entries, Taping before);

    void UndoChange(Editor2D* editor) override { Apply(editor, true); }
    void RedoChange(Editor2D* editor) override { Apply(editor, false); }
    // Undo and redo both exchange the kept state with the lines'.
    void Apply(Editor2D* editor, bool undo) override;
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    std::vector<uint32_t> shapeIds;
    Taping other;
};

} // namespace Quilvane
