// The style lists and the style packages: applying a package or the preset
// to the styles of a list, and one package per style next to a project.
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonStyle.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonStyleLibrary";

QString Tr(const char* text)
{
    return QCoreApplication::translate("ButtonStyleLibrary", text);
}

void RefreshColorwayView()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshColorwayView();
}

// Applies the package to every style, each after its backup copy; with
// withUndo the styles that took it make one undo step of the editor (a
// package that was not read changes nothing and makes none).
template <class Style, class Backup>
void ApplyPackage(const std::vector<Style*>& styles, const QString& path, bool withUndo, const char* undoText,
                  Backup backup)
{
    std::vector<std::unique_ptr<Style>> backups;
    std::vector<Style*> changed;
    for (Style* style : styles) {
        if (style == nullptr)
            continue;
        std::unique_ptr<Style> copy = withUndo ? backup(*style) : nullptr;
        if (style->LoadFromFile(path, true, true) && copy) {
            backups.push_back(std::move(copy));
            changed.push_back(style);
        }
    }
    RefreshColorwayView();
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (withUndo && editor != nullptr && !changed.empty())
        editor->AddUndo(std::make_unique<UnReChangeButtonStyle>(editor, Tr(undoText), std::move(backups), changed));
    Library::GetInstance()->RedrawViews();
}

template <class Style, class Backup>
void ResetStyles(const std::vector<Style*>& styles, Backup backup)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    std::vector<std::unique_ptr<Style>> backups;
    for (Style* style : styles) {
        if (style == nullptr)
            continue;
        backups.push_back(backup(*style));
        style->ResetToDefault();
    }
    if (!backups.empty())
        editor->AddUndo(
            std::make_unique<UnReChangeButtonStyle>(editor, Tr("Reset Button Style"), std::move(backups), styles));
}

template <class Library>
std::vector<typename Library::value_type> StylesOf(const Library& library)
{
    return std::vector<typename Library::value_type>(library.begin(), library.end());
}

// One package per style next to the project: the project's folder and file
// name up to its last dot, "_", the position from 0 and the extension. A
// style that cannot be written keeps an empty entry, so that entry i always
// belongs to style i.
template <class Style>
void SavePackages(const std::vector<Style*>& styles, const QString& projectPath, const QString& extension,
                  const QString& failure, const char* code, KqVariantArray& entries, std::set<QString>& fileSet)
{
    const QString base = ButtonStylePackage::ProjectPackageBase(projectPath);
    int index = 0;
    for (Style* style : styles) {
        const QString file = base + QStringLiteral("_%1").arg(index++) + extension;
        KqVariantMap entry;
        QString error;
        if (style != nullptr && style->SaveToFile(file, error)) {
            fileSet.insert(file);
            SetValueMapString(entry, "qsName", GetPathFileName(file));
        } else {
            WriteErrorLog(failure + base + QStringLiteral(", ") + error, QString::fromLatin1(code), kSource, __LINE__);
        }
        entries.push_back(KqVariantFromMap(entry));
    }
}

} // namespace

void ButtonHeadStyleLibrary::LoadFromFile(const QString& path, bool withUndo)
{
    ApplyPackage<ButtonHeadStyle>(StylesOf(*this), path, withUndo, "Load Button", [](const ButtonHeadStyle& style) {
        return std::make_unique<ButtonHeadStyle>(style, false);
    });
}

void ButtonHeadStyleLibrary::ResetToDefault()
{
    ResetStyles<ButtonHeadStyle>(
        StylesOf(*this), [](const ButtonHeadStyle& style) { return std::make_unique<ButtonHeadStyle>(style, false); });
}

void ButtonHeadStyleLibrary::SaveStyleFiles(KqVariantArray& entries, const QString& projectPath,
                                            std::set<QString>& fileSet)
{
    SavePackages(StylesOf(*this), projectPath, QStringLiteral(".btn"),
                 QStringLiteral("Failed to save the Button file (BTN): "), "E12017", entries, fileSet);
}

void ButtonHoleStyleLibrary::LoadFromFile(const QString& path, bool withUndo)
{
    ApplyPackage<ButtonHoleStyle>(StylesOf(*this), path, withUndo, "Load Buttonhole", [](const ButtonHoleStyle& style) {
        return std::make_unique<ButtonHoleStyle>(style, true);
    });
}

void ButtonHoleStyleLibrary::ResetToDefault()
{
    ResetStyles<ButtonHoleStyle>(
        StylesOf(*this), [](const ButtonHoleStyle& style) { return std::make_unique<ButtonHoleStyle>(style, false); });
}

void ButtonHoleStyleLibrary::SaveStyleFiles(KqVariantArray& entries, const QString& projectPath,
                                            std::set<QString>& fileSet)
{
    SavePackages(StylesOf(*this), projectPath, QStringLiteral(".bth"),
                 QStringLiteral("Failed to save the Buttonhole file (BTH): "), "E12018", entries, fileSet);
}

} // namespace Quilvane
