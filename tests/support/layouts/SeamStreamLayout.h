#pragma once

// The sewing records of older garment streams: a list of 1:1 seam pairs
// (text to version 49, binary from 50) and, from version 276, a list of seam
// groups. Every pair sews outline line 0 of pattern 0 to outline line 0 of
// pattern 1, with the fields each version holds set to values the tests
// check.

#include <string>

#include <QByteArray>

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// One pair record of the binary form.
ByteLayout SeamPairStream(int version);
// A list of one pair of versions 201 to 251 that carries one older topstitch
// record with the stitch image name: the stitch, the stitch line of each
// side (0.25 … 0.75 of the side's outline line 0) with its 2D mesh, and
// two dropped words.
QByteArray SeamPairTopstitchListStream(int version, const std::string& image);
// "count, pairs, twin indices" (twins from version 275), one pair.
QByteArray SeamPairListStream(int version);
// One group with one line per side and its one-pair list, then its twin
// index (-1); version 276 or later.
QByteArray SeamGroupListStream(int version);

} // namespace QuilvanixTest
