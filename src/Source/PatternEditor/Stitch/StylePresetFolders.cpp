#include "Source/PatternEditor/Stitch/StylePresetFolders.h"

#include "Source/Common/LastUsedFolders.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Stitch/PuckeringPresetFile.h"
#include "Source/PatternEditor/Stitch/StitchPresetFile.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopstitchStylePresetFile.h"

namespace Quilvane {

StylePresetFolders::StylePresetFolders() = default;

StylePresetFolders::~StylePresetFolders() = default;

QString StylePresetFolders::PuckeringFolder()
{
    return EnsureTrailingSlash(GetDefaultFolderPath(kFolderPuckeringPreset));
}

QString StylePresetFolders::TopStitchStyleFolder()
{
    // The sewing styles lie beside the multi-stitch presets.
    return EnsureTrailingSlash(GetDefaultFolderPath(kFolderTopstitchPreset));
}

StylePresetFolders::Counts StylePresetFolders::Load()
{
    Counts counts;
    counts.stitches = StitchPresetFile::LoadLibraryPresets(StitchPresetFile::PresetFolder());
    counts.puckerings = PuckeringPresetFile::LoadLibraryPresets(PuckeringFolder());
    counts.topStitchStyles = TopstitchStylePresetFile::LoadLibraryPresets(TopStitchStyleFolder(), topStitchStyles);
    qCInfo(lcModel).noquote() << "Preset folders read:" << counts.stitches << "stitch," << counts.puckerings
                              << "puckering and" << counts.topStitchStyles << "sewing style presets";
    return counts;
}

} // namespace Quilvane
