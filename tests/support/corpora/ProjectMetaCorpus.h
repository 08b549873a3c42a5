#pragma once

#include <vector>

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

// Project meta members: the value map the program writes (version 12), the
// older text forms of versions 1, 5, 7, 9 and 10, and broken ones.
std::vector<CorpusFile> ProjectMetaCorpus();
// Unpacked project packages (zips with fixed dates): a value-map and a text
// meta with a linked scene prop member, a whole document (with an avatar
// package and a garment file as members), and packages a load refuses.
std::vector<CorpusFile> ProjectPackageCorpus();

} // namespace QuilvanixTest
