// The button and buttonhole styles of a garment record: the writers put the
// used styles into the record twice, as style maps and as one package file
// per style beside the record (packed with it), and the readers rebuild the
// styles and tell where the record's style 0 landed in the Library.

#include "Source/Ingredient/Library/Library.h"

#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Trim/ButtonStyleFileVersions.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Library/LibraryButtonStylePackages";

QString PackageNameOf(const KqVariant& item)
{
    KqVariantMap map;
    QString name;
    if (item.Kind() == KQVARIANT_MAP && item.toMap(map))
        GetValueMapString(map, "qsName", name);
    return name;
}

// The adding rule of every reader: the first style of a fresh load that is
// the document's first style over again is dropped; firstIndex then keeps
// its value.
template <class Style, class StyleLibrary, class Add>
void AddLoadedStyle(std::unique_ptr<Style> style, bool first, bool merge, StyleLibrary& library,
                    std::vector<Style*>& loaded, int& firstIndex, Add add)
{
    if (first && !merge) {
        if (!library.empty() && library.front() != nullptr && style->IsSameAsWithFabric(*library.front()))
            return;
        firstIndex = static_cast<int>(library.size());
    }
    Style* added = style.release();
    add(added);
    loaded.push_back(added);
}

} // namespace

void Library::SaveButtonStyleMaps(KqVariantArray& list, std::set<QString>& files)
{
    stores->thirdButtonStyles.clear();
    CollectUsedButtonStyles(stores->thirdButtonStyles);
    for (ButtonHeadStyle* style : stores->thirdButtonStyles) {
        KqVariantMap styleMap;
        style->Save(styleMap);
        KqVariantMap entry;
        KqVariantMapInsert(entry, "mapButtonStyleBase", KqVariantFromMap(styleMap));
        list.push_back(KqVariantFromMap(entry));
        if (style->GetObjPath() != kNoStyleFile && FileExists(style->GetObjPath()))
            files.insert(style->GetObjPath());
    }
}

void Library::SaveButtonStylePackages(KqVariantArray& list, const QString& recordPath, std::set<QString>& files)
{
    stores->thirdButtonStyles.clear();
    CollectUsedButtonStyles(stores->thirdButtonStyles);
    stores->thirdButtonStyles.SaveStyleFiles(list, recordPath, files);
}

void Library::SaveButtonHoleStylePackages(KqVariantArray& list, const QString& recordPath, std::set<QString>& files)
{
    stores->thirdButtonHoleStyles.clear();
    CollectUsedButtonHoleStyles(stores->thirdButtonHoleStyles);
    stores->thirdButtonHoleStyles.SaveStyleFiles(list, recordPath, files);
}

void Library::LoadButtonStylesFromMaps(const KqVariantArray& maps, const KqVariantArray& packages,
                                       const QString& folder, int version, std::vector<ButtonHeadStyle*>& loaded,
                                       int& firstIndex, bool merge)
{
    if (merge)
        firstIndex = static_cast<int>(stores->buttonStyles.size());
    bool first = true;
    for (size_t i = 0; i < maps.size(); ++i) {
        KqVariantMap map;
        if (maps[i].Kind() != KQVARIANT_MAP || !maps[i].toMap(map))
            continue;
        // Item i of the maps pairs with package i, whose files (model,
        // pictures, textures) the map names.
        ButtonStylePackage package;
        const QString name = i < packages.size() ? PackageNameOf(packages[i]) : QString();
        const QString path = name.isEmpty() ? QString() : JoinInsideFolder(folder, name);
        QString unpacked;
        if (!path.isEmpty()) {
            QString log;
            if (package.Open(path, true, log) == ButtonStylePackage::OpenResult::Unpacked) {
                unpacked = package.Folder();
                package.Keep();
            } else {
                WriteErrorLog(QStringLiteral("Failed to load the Button file. Unzip error.") +
                                  QStringLiteral(" - %1, log=%2").arg(path, log),
                              QStringLiteral("E12013"), kSource, __LINE__);
            }
        }
        auto style = std::make_unique<ButtonHeadStyle>(map, version, unpacked);
        AddLoadedStyle(std::move(style), first, merge, stores->buttonStyles, loaded, firstIndex,
                       [this](ButtonHeadStyle* added) { AddButtonHeadStyle(added, false, false); });
        first = false;
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonStyleList();
}

void Library::LoadButtonStylesFromPackages(const KqVariantArray& list, const QString& folder, int /*version*/,
                                           std::vector<ButtonHeadStyle*>& loaded, int& firstIndex, bool merge)
{
    if (merge)
        firstIndex = static_cast<int>(stores->buttonStyles.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const QString path = JoinInsideFolder(folder, PackageNameOf(list[i]));
        bool ok = false;
        auto style =
            path.isEmpty() ? nullptr : std::make_unique<ButtonHeadStyle>(path, false, false, 0, ok, false, true);
        if (!ok) {
            WriteErrorLog(QStringLiteral("Failed to load the Button file (BTN). : ") + (path.isEmpty() ? folder : path),
                          QStringLiteral("W14010"), kSource, __LINE__);
            if (i == 0 && !merge)
                firstIndex = static_cast<int>(stores->buttonStyles.size());
            continue;
        }
        AddLoadedStyle(std::move(style), i == 0, merge, stores->buttonStyles, loaded, firstIndex,
                       [this](ButtonHeadStyle* added) { AddButtonHeadStyle(added, false, false); });
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonStyleList();
}

void Library::LoadButtonHoleStylesFromPackages(const KqVariantArray& list, const QString& folder, int /*version*/,
                                               std::vector<ButtonHoleStyle*>& loaded, int& firstIndex, bool merge)
{
    if (merge)
        firstIndex = static_cast<int>(stores->buttonHoleStyles.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const QString path = JoinInsideFolder(folder, PackageNameOf(list[i]));
        bool ok = false;
        auto style =
            path.isEmpty() ? nullptr : std::make_unique<ButtonHoleStyle>(path, false, false, 0, ok, false, true);
        if (!ok) {
            WriteErrorLog(QStringLiteral("Failed to load the Buttonhole file (BTH). : ") +
                              (path.isEmpty() ? folder : path),
                          QStringLiteral("W14011"), kSource, __LINE__);
            if (i == 0 && !merge)
                firstIndex = static_cast<int>(stores->buttonHoleStyles.size());
            continue;
        }
        AddLoadedStyle(std::move(style), i == 0, merge, stores->buttonHoleStyles, loaded, firstIndex,
                       [this](ButtonHoleStyle* added) { AddButtonHoleStyle(added, false, false); });
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonHoleStyleList();
}

} // namespace Quilvane
