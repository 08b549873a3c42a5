#include "Source/Cloth/Trim/ZipperPresetLists.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

void FillList(std::vector<std::unique_ptr<ZipperSliderInfo>>& list, const QString& folder, const QString& pattern,
              const QString& shipped, bool isSlider)
{
    list.clear();
    const QDir dir(folder);
    const auto filters = QDir::Files | QDir::Readable;
    const auto order = QDir::Name | QDir::IgnoreCase;
    if (dir.entryList({pattern}, filters).isEmpty() && QFileInfo(shipped).isFile()) {
        if (!QDir().mkpath(folder) || !QFile::copy(shipped, dir.filePath(QFileInfo(shipped).fileName())))
            qCWarning(lcModel).noquote() << "Zipper presets: the shipped package was not copied into" << folder;
    }
    for (const QString& name : dir.entryList({pattern}, filters, order)) {
        auto info = std::make_unique<ZipperSliderInfo>(dir.filePath(name), isSlider);
        if (info->IsValid())
            list.push_back(std::move(info));
        else
            qCWarning(lcModel).noquote() << "Zipper presets: left out, the package does not read:" << name;
    }
}

} // namespace

void LoadZipperPresetLists(Library& library)
{
    FillList(library.GetZipperSliderPresets(), ZipperSlider::GetSliderPresetFolder(), QStringLiteral("*.zsd"),
             ZipperSlider::GetDefaultSliderPackagePath(), true);
    FillList(library.GetZipperPullerPresets(), ZipperSlider::GetPullerPresetFolder(), QStringLiteral("*.zpl"),
             ZipperSlider::GetDefaultPullerPackagePath(), false);
}

} // namespace Quilvane
