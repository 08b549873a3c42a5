#pragma once

// The sewing records of older garment streams: a list of 1:1 seam pairs
// (text to version 49, binary from 50) and, from version 276, a list of seam
// groups. Every pair sews outline line 0 of pattern 0 to outline line 0 of
// pattern 1, with the fields each version holds set to values the tests
// check.

#include <QByteArray>

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// One pair record of the binary form.
ByteLayout SeamPairStream(int version);
// "count, pairs, twin indices" (twins from version 275), one pair.
QByteArray SeamPairListStream(int version);
// One group with one line per side and its one-pair list, then its twin
// index (-1); version 276 or later.
QByteArray SeamGroupListStream(int version);

} // namespace QuilvanixTest
