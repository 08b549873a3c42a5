#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"

namespace Quilvane {

// The curve of outline lines changed. Each line snapshot holds the state
// not shown; undo and redo swap it with the lines' (the twins' lines too)
// and rebuild each changed shape once.
class UnReChangeLine : public UnReFunctionCloth {
public:
    using Snapshots = std::vector<std::unique_ptr<UndoLine>>;

    UnReChangeLine(Editor2D* editor, Snapshots snapshots);

    void UndoChange(Editor2D* editor) override { SwapLines(); }
    void RedoChange(Editor2D* editor) override { SwapLines(); }
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const Snapshots& GetSnapshots() const { return snapshots; }

protected:
    UnReChangeLine(Editor2D* editor, const QString& text, Snapshots snapshots);

private:
    void SwapLines();
    void ShowFirstShape() const;

    Snapshots snapshots;
};

} // namespace Quilvane
