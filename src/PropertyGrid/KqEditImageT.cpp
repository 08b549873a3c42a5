#include "PropertyGrid/KqEditImageT.h"

namespace Quilvane {

namespace KqEditImageTDetail {

void ConnectImageSignals(KqEditImage& editor, std::array<QMetaObject::Connection, 2>& connections, bool connect)
{
    for (QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    if (!connect)
        return;
    connections[0] = QObject::connect(&editor, qOverload<const QString&>(&KqEditImage::ImageChanged), &editor,
                                      qOverload<const QString&>(&KqEditImage::OnTextureChanged));
    connections[1] = QObject::connect(&editor, qOverload<const QString&, int>(&KqEditImage::ImageChanged), &editor,
                                      qOverload<const QString&, int>(&KqEditImage::OnTextureChanged));
}

void SetEditable(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, bool /*editable*/) {}

void Refresh(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const std::vector<Element*>& /*elements*/,
             const TextureOfElement& /*texture*/, bool /*mixed*/, const TextureEditorSettings& /*settings*/)
{
}

bool AssignFile(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const TextureEditorSettings& /*settings*/,
                const QString& /*path*/, int /*page*/)
{
    return false;
}

void RemoveTextures(KqEditImage& /*editor*/, KqSubPropertyItemT& /*item*/, const TextureEditorSettings& /*settings*/) {}

} // namespace KqEditImageTDetail

bool SetTextureWithUndo(KqSubPropertyItemT& /*item*/, const QString& /*label*/,
                        const std::vector<FaceMaterial*>& /*changed*/, const std::vector<FaceMaterial*>& /*unchanged*/,
                        const QString& /*path*/, int /*page*/, int /*face*/, bool /*undoable*/, int /*textureType*/)
{
    return false;
}

} // namespace Quilvane
