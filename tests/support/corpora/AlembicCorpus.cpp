#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

std::vector<CorpusFile> AlembicCorpus()
{
    return {};
}

} // namespace QuilvanixTest
