#pragma once

#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class MatMesh;
class Texture;

// A texture of one kind given to, or taken from, the materials of trim and
// avatar meshes: each mesh's texture before and after (null for none). The
// record holds a count of every texture it names, so that the Library's
// purge keeps them while it lives; a mesh the document lost is skipped.
class UnReChangeTextureAvatar : public UnReFunctionCloth {
public:
    // The three lists run parallel.
    UnReChangeTextureAvatar(Editor2D* editor, const QString& text, const std::vector<Texture*>& oldTextures,
                            const std::vector<Texture*>& newTextures, const std::vector<MatMesh*>& meshes,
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
