#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class SceneProp;
class Transformer;
class Transformer3D;

// Scene props put into the scene (added, mode 1) or taken out of it
// (deleted, mode 0). The props' roots stay alive while they are out of the
// scene: undo and redo only take them off their parent and hang them back.
// A record destroyed while it holds roots out of the scene deletes them
// through their props (or itself when the prop is gone).
class UnReAddDeleteSceneProp : public UnReFunctionAvatar {
public:
    UnReAddDeleteSceneProp(Editor2D* editor, const QString& text, const std::vector<SceneProp*>& props, int mode);
    ~UnReAddDeleteSceneProp() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct Held {
        uint32_t propID = 0;
        Transformer3D* root = nullptr;
        Transformer* parent = nullptr;
        bool out = false;
    };
    void TakeOut();
    void PutBack();

    std::vector<Held> held;
    int mode = 1;
};

} // namespace Quilvane
