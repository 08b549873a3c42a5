#pragma once

#include <vector>

#include "Source/Common/MultiviewSettingsFile.h"
#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

// Multiview settings files (".mvs", folder "mvs"): files of the writer for
// the single image and for multiview captures with preset and captured
// cameras, the same files with Windows line ends, without the last line
// feed and with a flag other than 0 or 1, and files the reader must refuse.
std::vector<CorpusFile> MultiviewSettingsFileCorpus();

// The records behind the writer's files of that corpus.
Quilvane::MultiviewSettings MultiviewCorpusFourViewsBox();
Quilvane::MultiviewSettings MultiviewCorpusFiveViewsCaptured();

} // namespace QuilvanixTest
