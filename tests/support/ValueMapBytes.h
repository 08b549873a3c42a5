#pragma once

// Value-map records as bytes, and one-field edits of a record, as the tests
// and the corpora build the good and the damaged forms a reader gets.

#include <QByteArray>

#include "Simulation/Base/KqVariantMap.h"

namespace QuilvanixTest {

// The record in the value map's byte form. A record the writer refuses is a
// fault of the fixture: it fails the running test and gives no bytes.
QByteArray MapBytes(const Quilvane::KqVariantMap& map);
// The record with the field under key set to value (added where missing).
Quilvane::KqVariantMap Replaced(Quilvane::KqVariantMap map, const char* key, const Quilvane::KqVariant& value);

} // namespace QuilvanixTest
