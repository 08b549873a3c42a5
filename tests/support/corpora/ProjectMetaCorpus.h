#pragma once

#include <vector>

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

// Project meta members: the value map the program writes (version 12), the
// older text forms of versions 1, 5, 7, 9 and 10, and broken ones.
std::vector<CorpusFile> ProjectMetaCorpus();

} // namespace QuilvanixTest
