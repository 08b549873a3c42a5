/*
 * Gives the placeholder fabric in line records a constant name, so that records can be compared.
 * The shape version runs the line version over the entries of its line list, then puts the edited
 * list back in the record.
 */
#include "support/TapingPlaceholder.h"

#include <QString>

#include "Source/Common/ValueMapText.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

} // namespace

KqVariantMap WithFixedTapingPlaceholder(const KqVariantMap& lineRecord)
{
    bool taping = false;
    KqVariantMap fabric;
    // A record without the flag counts as not taping, because the variable starts false.
    if ((KqVariantMapGetBool(lineRecord, "bSeamTaping", taping) && taping) ||
        !KqVariantMapGetMap(lineRecord, "mapSeamTapingFabric", fabric))
        return lineRecord;
    KqVariantMapRemove(fabric, "qsFabricName");
    SetValueMapString(fabric, "qsFabricName", QStringLiteral("Fabric"));
    return Replaced(lineRecord, "mapSeamTapingFabric", KqVariantFromMap(fabric));
}

KqVariantMap WithFixedTapingPlaceholders(const KqVariantMap& shapeRecord)
{
    KqVariantArray lines;
    if (!KqVariantMapGetList(shapeRecord, "listLine", lines))
        return shapeRecord;
    for (KqVariant& line : lines) {
        KqVariantMap record;
        // Entries that are not maps stay in the list as they are.
        if (line.toMap(record))
            line = KqVariantFromMap(WithFixedTapingPlaceholder(record));
    }
    return Replaced(shapeRecord, "listLine", KqVariantFromList(lines));
}

} // namespace QuilvanixTest
