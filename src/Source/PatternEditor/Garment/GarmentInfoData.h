#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// The garment's information items (style number, name, price … and items
// the user adds), the order they are shown in, and whether the information
// dialog opens when the garment is loaded.
class GarmentInfoData {
public:
    // The number of standard keys, indices 0 to 8.
    static constexpr int kStandardKeyCount = 9;

    GarmentInfoData() = default;

    // The standard key of an index 0 to 8, the empty key for -1 (and, with a
    // log line, for any other index).
    static QString KeyName(int index);
    // One of the standard keys, in any letter case.
    static bool IsStandardKey(const QString& key);

    // Invalid when the entry is missing.
    QVariant GetValue(int index) const;
    void SetValue(int index, const QVariant& value);
    const QVariantMap& GetEntries() const { return entries; }
    const QStringList& GetItemOrder() const { return itemOrder; }
    // Each element in its string form.
    void SetItemOrder(const QVariantList& order);
    bool GetShowDialog() const { return showDialog; }
    void SetShowDialog(bool on) { showDialog = on; }
    // No entries, whatever the item order.
    bool IsEmpty() const { return entries.isEmpty(); }

    // "qsGarmentInfo" (the entries as JSON text), "ItemOrder", "bShowDialog".
    void Save(KqVariantMap& map) const;
    // Text that is not a JSON object gives no entries; the item order read
    // is appended to the one held; an absent flag is kept.
    void Load(const KqVariantMap& map);

private:
    QVariantMap entries;
    QStringList itemOrder;
    bool showDialog = true;
};

} // namespace Quilvane
