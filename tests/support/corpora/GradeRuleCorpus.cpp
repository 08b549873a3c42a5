#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

std::vector<CorpusFile> GradeRuleCorpus()
{
    return {};
}

} // namespace QuilvanixTest
