#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

std::vector<CorpusFile> DxfCorpus()
{
    return {};
}

} // namespace QuilvanixTest
