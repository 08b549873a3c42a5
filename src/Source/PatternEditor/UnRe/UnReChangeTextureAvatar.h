#pragma once

#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Element;
class Texture;

// A texture of one kind given to, or taken from, the materials of trim and
// avatar meshes (or materials named directly): each owner's texture before
// and after (null for none). The record holds a count of every texture it
// names, so that the Library's purge keeps them while it lives; an owner the
// document lost is skipped.
class UnReChangeTextureAvatar : public UnReFunctionCloth {
public:
    // The three lists run parallel; an owner is a mesh (its material) or a
    // material.
    UnReChangeTextureAvatar(Editor2D* editor, const QString& text, const std::vector<Texture*>& oldTextures,
                            const std::vector<Texture*>& newTextures, const std::vector<Element*>& owners,
                            int textureType);
    ~UnReChangeTextureAvatar() override;

    size_t GetMeshCount() const { return meshIds.size(); }
    int GetTextureType() const { return textureType; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool undo);

    std::vector<Texture*> oldTextures;
    std::vector<Texture*> newTextures;
    std::vector<unsigned int> meshIds;
    std::vector<unsigned int> oldIds;
    std::vector<unsigned int> newIds;
    int textureType = 0;
};

} // namespace Quilvane
