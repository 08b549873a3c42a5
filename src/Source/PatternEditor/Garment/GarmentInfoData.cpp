/*
 * Holds a garment's information as a map from key text to value and converts it to and from a
 * value map. Standard items are addressed by an index that KeyName turns into the key text, so
 * they share one map with the items a user adds. The entries are stored together as one JSON text,
 * apart from the item order and the dialog flag.
 */
#include "Source/PatternEditor/Garment/GarmentInfoData.h"

#include <QJsonDocument>
#include <QtGlobal>

#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// A key's position is the index callers pass, and its text is the key saved with the garment.
// Reordering changes what an index means; rewording hides values saved under the old text.
const char* const kStandardKeys[GarmentInfoData::kStandardKeyCount] = {
    "Style No.", "Name", "Description", "Price", "Size", "Fabric", "Category", "Colorway", "Memo"};

} // namespace

QString GarmentInfoData::KeyName(int index)
{
    if (index >= 0 && index < kStandardKeyCount)
        return QString::fromLatin1(kStandardKeys[index]);
    if (index != -1)
        qCWarning(lcModel, "Garment information: %d is no standard item", index);
    return QString();
}

bool GarmentInfoData::IsStandardKey(const QString& key)
{
    for (const char* standard : kStandardKeys) {
        // Letter case is ignored, so "price" counts as the standard key "Price".
        if (key.compare(QLatin1String(standard), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant GarmentInfoData::GetValue(int index) const
{
    return entries.value(KeyName(index));
}

void GarmentInfoData::SetValue(int index, const QVariant& value)
{
    entries.insert(KeyName(index), value);
}

void GarmentInfoData::SetItemOrder(const QVariantList& order)
{
    itemOrder.clear();
    for (const QVariant& item : order)
        itemOrder.push_back(item.toString());
}

void GarmentInfoData::Save(KqVariantMap& map) const
{
    // With no entries the text is "{}", which Load reads back as an object without items.
    const QByteArray json = QJsonDocument::fromVariant(QVariant(entries)).toJson(QJsonDocument::Compact);
    SetValueMapString(map, "qsGarmentInfo", QString::fromUtf8(json));
    KqVariantArray order;
    for (const QString& key : itemOrder)
        AppendValueArrayString(order, key);
    KqVariantMapInsert(map, "ItemOrder", KqVariantFromList(order));
    KqVariantMapInsert(map, "bShowDialog", KqVariantFromBool(showDialog));
}

void GarmentInfoData::Load(const KqVariantMap& map)
{
    QString json;
    GetValueMapString(map, "qsGarmentInfo", json);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // An empty text is not logged. The object test is separate because a text such as "[1]" parses
    // without error and still holds no items.
    if (!json.isEmpty() && (error.error != QJsonParseError::NoError || !document.isObject()))
        qCWarning(lcModel, "Garment information: the items are no JSON object and are left out");
    entries = document.isObject() ? document.toVariant().toMap() : QVariantMap();
    KqVariantArray order;
    if (KqVariantMapGetList(map, "ItemOrder", order)) {
        for (const KqVariant& item : order) {
            QString key;
            if (KqVariantToQString(item, key))
                itemOrder.push_back(key);
        }
    }
    KqVariantMapGetBool(map, "bShowDialog", showDialog);
}

} // namespace Quilvane
