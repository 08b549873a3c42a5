/*
 * Opens an avatar package, decodes its description file into a variant map and loads the avatar
 * from that map.
 */
#include "support/ShippedDefaultAvatar.h"

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"

namespace QuilvanixTest {

using namespace Quilvane;

ShippedDefaultAvatar::ShippedDefaultAvatar(const QString& packagePath)
{
    AvatarPackage package;
    if (!package.Open(packagePath))
        return;
    QFile file(package.GetDescriptionPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    KqVariantMap record;
    unsigned int version = 0;
    // The chain stops at the first failure, so loading is tried only on a decoded record whose
    // version is 9.
    read = KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size()) &&
           KqVariantMapGetUInt(record, "uiVersion", version) && version == 9 && loaded.Load(record, version);
    // The root is touched only after a successful load; skin is also null when the controller is
    // of another type.
    skin = read ? dynamic_cast<SkinController*>(loaded.root->GetSkinController()) : nullptr;
}

} // namespace QuilvanixTest
