#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class AvatarRoot;
class Transformer3D;

// Accessories detached from their avatars. The avatars keep the detached
// subtrees in their removed lists, so undo hangs each back below the node it
// came from and redo detaches it again. Everything is held by element ID;
// what no longer exists is passed over.
class UnReLoadDeleteAccessories : public UnReFunctionAvatar {
public:
    struct Entry {
        Transformer3D* accessory = nullptr;
        AvatarRoot* avatar = nullptr;
        // The node it hung from, and its local matrix there.
        Transformer3D* parent = nullptr;
        mat4 local;
    };
    UnReLoadDeleteAccessories(Editor2D* editor, const std::vector<Entry>& detached);

    size_t GetCount() const { return entries.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct Held {
        uint32_t accessoryID = 0;
        uint32_t avatarID = 0;
        uint32_t parentID = 0;
        mat4 local;
    };
    std::vector<Held> entries;
};

} // namespace Quilvane
