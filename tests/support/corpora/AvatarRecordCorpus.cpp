// Avatar records of the small test avatar with its 2 × 2 sizing model: the
// record the program writes, the older form with the skins in the nodes'
// controller lists, and records a reader must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include <map>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "support/RecordAvatar.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("AvatarRecord");

// Element IDs depend on what the process made before: every ID the record
// holds is renumbered from 1001 in the order first met, the references
// between them alike, so that the file is the same on every run.
class IdRenumbering {
public:
    KqVariantMap Map(const KqVariantMap& map)
    {
        KqVariantMap out;
        for (const auto& [key, value] : map.GetEntries()) {
            unsigned int id = 0;
            std::vector<unsigned int> ids;
            if (IsIdKey(key) && value.toUInt(id))
                KqVariantMapInsert(out, key, KqVariantFromUInt(New(id)));
            else if (IsIdListKey(key) && KqVariantToArrayOf(value, ids)) {
                for (unsigned int& each : ids)
                    each = New(each);
                KqVariantMapInsert(out, key, KqVariantFromArrayOf(ids));
            } else
                KqVariantMapInsert(out, key, Value(value));
        }
        return out;
    }

private:
    static bool IsIdKey(const std::string& key)
    {
        return key == "uiID" || key == "uiSelfID" || key == "uiParentID" || key == "uiShapeID" ||
               key == "uiParentJointID";
    }
    static bool IsIdListKey(const std::string& key)
    {
        return key == "arrRootJointIndexList" || key == "arrJointIndexList";
    }
    unsigned int New(unsigned int id)
    {
        if (id == 0)
            return 0;
        auto [it, added] = ids.emplace(id, next);
        if (added)
            ++next;
        return it->second;
    }
    KqVariant Value(const KqVariant& value)
    {
        KqVariantMap map;
        KqVariantArray list;
        if (value.Kind() == KQVARIANT_MAP && value.toMap(map))
            return KqVariantFromMap(Map(map));
        if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
            for (KqVariant& entry : list)
                entry = Value(entry);
            return KqVariantFromList(list);
        }
        return value;
    }

    std::map<unsigned int, unsigned int> ids;
    unsigned int next = 1001;
};

KqVariantMap Written()
{
    RecordAvatar avatar;
    avatar.root->StoreDefaultPose();
    return IdRenumbering().Map(avatar.Record());
}

// A record whose skin list holds no skin record: it loads no skin.
KqVariantMap WithoutSkin()
{
    KqVariantMap record = Written();
    KqVariantMapRemove(record, "listSkinController");
    KqVariantMapInsert(record, "listSkinController", KqVariantFromList({KqVariantFromInt(7)}));
    return record;
}

// A record whose root node says it is an accessory: the root must not take
// the flag (it would remove itself with its accessories).
KqVariantMap RootMarkedAsAccessory()
{
    KqVariantMap record = Written();
    KqVariantMap hierarchy;
    KqVariantMapGetMap(record, "mapTransformer3D", hierarchy);
    KqVariantMapRemove(hierarchy, "bAccessory");
    KqVariantMapInsert(hierarchy, "bAccessory", KqVariantFromBool(true));
    KqVariantMapRemove(record, "mapTransformer3D");
    KqVariantMapInsert(record, "mapTransformer3D", KqVariantFromMap(hierarchy));
    return record;
}

} // namespace

std::vector<CorpusFile> AvatarRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("written.rec"), [] { return MapBytes(Written()); }},
        {kFolder, QStringLiteral("legacy-controllers.rec"), [] { return MapBytes(LegacyAvatarRecord(Written())); }},
        {kFolder, QStringLiteral("without-skin.rec"), [] { return MapBytes(WithoutSkin()); }},
        {kFolder, QStringLiteral("root-accessory.rec"), [] { return MapBytes(RootMarkedAsAccessory()); }},
        {kFolder, QStringLiteral("truncated.rec"),
         [] {
             const QByteArray bytes = MapBytes(Written());
             return bytes.left(bytes.size() / 2);
         }},
    };
}

} // namespace QuilvanixTest
