// The button-head and buttonhole style sections of the older garment stream:
// a count, then the file names of the style packages stored beside the
// garment. The names are read whole first, so that a cut section changes
// nothing; a package that does not read is logged and left out.

#include "Source/Ingredient/Library/Library.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <QStringList>

#include "Source/Common/FileNameComponent.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// Each name is at least its four-byte length.
constexpr uint64_t kMinStyleNameBytes = 4;

bool ReadStyleNames(FILE* file, QStringList& names)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kMinStyleNameBytes))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        QString name;
        if (!ReadLengthPrefixedString(file, name))
            return false;
        names.push_back(name);
    }
    return true;
}

struct StyleStreamKind {
    bool head;
    const char* failure;
    const char* code;
};

// Reads every named package; adds each style read as the package readers
// add theirs. A name that is not a plain file name inside the folder is
// refused like a package that does not read.
template <class Style, class StyleLibrary, class Add>
void LoadStylePackages(const QStringList& names, const QString& folder, bool add, const StyleStreamKind& kind,
                       StyleLibrary& library, std::vector<Style*>& loaded, Add addStyle)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        const QString path = JoinInsideFolder(folder, name);
        std::unique_ptr<ButtonStyleBase> read(path.isEmpty() ? nullptr : ReadButtonStyle(path, kind.head, false));
        auto* style = dynamic_cast<Style*>(read.get());
        if (style == nullptr) {
            // A log line, not a box per style: without an installed style
            // reader every style of an older garment ends here.
            qCWarning(lcModel, "%s%s (%s)", kind.failure, qUtf8Printable(path.isEmpty() ? folder + name : path),
                      kind.code);
            continue;
        }
        // The first style of a fresh load that is the document's first style
        // over again stays out.
        if (!add && i == 0 && !library.empty() && library.front() != nullptr &&
            style->IsSameAsWithFabric(*library.front()))
            continue;
        read.release();
        addStyle(style);
        loaded.push_back(style);
    }
}

} // namespace

bool Library::ReadButtonStylesFromStream(FILE* file, const QString& folder, int /*version*/,
                                         std::vector<ButtonHeadStyle*>& loaded, bool add)
{
    QStringList names;
    if (!ReadStyleNames(file, names))
        return false;
    LoadStylePackages<ButtonHeadStyle>(names, folder, add, {true, "Failed to load the Button file (BTN). : ", "W14010"},
                                       stores->buttonStyles, loaded,
                                       [this](ButtonHeadStyle* style) { AddButtonHeadStyle(style, false, false); });
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonStyleList();
    return true;
}

bool Library::ReadButtonHoleStylesFromStream(FILE* file, const QString& folder, int /*version*/,
                                             std::vector<ButtonHoleStyle*>& loaded, bool add)
{
    QStringList names;
    if (!ReadStyleNames(file, names))
        return false;
    LoadStylePackages<ButtonHoleStyle>(
        names, folder, add, {false, "Failed to load the Buttonhole file (BTH). : ", "W14011"}, stores->buttonHoleStyles,
        loaded, [this](ButtonHoleStyle* style) { AddButtonHoleStyle(style, false, false); });
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshButtonHoleStyleList();
    return true;
}

} // namespace Quilvane
