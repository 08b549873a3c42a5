/*
 * Gives each test a live fabric panel over the shared Library, and a main frame that sends list
 * requests on to that panel. The frame passes rebuilds, name changes and anchor moves through a
 * raw panel pointer that it does not own. That pointer is set once the panel exists and cleared
 * before the panel is destroyed, so a request outside that time finds null. Because the Library
 * outlives the fixture, TearDown takes the frame out of it and puts the play mode back.
 */
#pragma once

// The fabric panel over a garment of the pattern editor: a main frame that
// forwards its fabric-list operations to the panel as the main window does,
// the undo records kept in order, and helpers to make fabrics, patterns and
// files to drop.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "Dialog/FabricItemWidget.h"
#include "Dialog/FabricListWidget.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/LibraryGarmentTest.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"

namespace QuilvanixTest {

class PanelFrame : public Quilvane::MainFrameBase {
public:
    void RebuildFabricList(bool) override
    {
        // Counted before the null test, so a rebuild asked for while there is no panel still shows
        // in the count.
        ++rebuilds;
        if (panel != nullptr)
            panel->RebuildItems();
    }
    void RefreshFabricItem(Quilvane::Fabric* fabric) override
    {
        if (panel != nullptr)
            panel->UpdateFabricName(fabric);
    }
    void SetCurrentFabricRow(int row) override
    {
        if (panel != nullptr)
            panel->SetAnchor(row);
    }
    void ClearFabricCurrent() override
    {
        if (panel != nullptr)
            panel->ResetAnchor();
    }
    int GetFabricIndex(const Quilvane::Fabric* fabric) const override
    {
        return panel != nullptr ? panel->GetRowOfFabric(fabric) : -1;
    }
    // Keeps a copy of each list passed in, so shown.size() is the number of calls, and a call with
    // an empty list counts too.
    void ShowProperties(const std::vector<Quilvane::Element*>& elements) override { shown.push_back(elements); }

    Quilvane::FabricListWidget* panel = nullptr;
    int rebuilds = 0;
    std::vector<std::vector<Quilvane::Element*>> shown;
};

class FabricPanelTest : public LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        library = Quilvane::Library::GetInstance();
        library->EnsureFirstColorway();
        library->GetFabric(0)->SetFabricName(QStringLiteral("Base"));
        stack = std::make_unique<RecordingUndoStack>();
        // The frame is registered before the panel is made, so its overrides must cope with a null
        // panel until frame.panel is set below.
        library->SetMainFrame(&frame);
        modeBefore = library->GetPlayMode();
        panel =
            std::make_unique<Quilvane::FabricListWidget>(nullptr, Quilvane::DialogContext{library, &frame, nullptr});
        panel->resize(300, 400);
        frame.panel = panel.get();
    }

    void TearDown() override
    {
        // Cleared before the panel is destroyed, so that a call on the frame during the rest of
        // the clean-up finds null and not a dangling pointer.
        frame.panel = nullptr;
        panel.reset();
        library->SetMainFrame(nullptr);
        library->SetPlayMode(modeBefore);
        library->ClearSelection();
        for (Quilvane::Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        stack.reset();
    }

    std::shared_ptr<Quilvane::Fabric> AddFabric(const QString& name)
    {
        auto fabric = std::make_shared<Quilvane::Fabric>();
        fabric->SetFabricName(name);
        library->AddFabric(fabric, false, false);
        return fabric;
    }

    Quilvane::Pattern* AddPattern(const std::shared_ptr<Quilvane::Fabric>& fabric)
    {
        // The offset is worked out before Add runs: with two patterns already in made, the next
        // one is given 400.
        Quilvane::Pattern* pattern =
            Add(std::make_unique<Quilvane::Pattern>(kSquare), 200.0f * static_cast<float>(made.size()));
        pattern->SetFabric(fabric);
        return pattern;
    }

    Quilvane::FabricItemWidget* Row(int position) const { return panel->GetItems().at(static_cast<size_t>(position)); }

    // Reads the labels of the rows, while FabricNames reads the Library; comparing the two shows
    // whether the panel has kept up with a change.
    QStringList RowNames() const
    {
        QStringList names;
        for (const Quilvane::FabricItemWidget* item : panel->GetItems())
            names << item->fabricName->text();
        return names;
    }

    QStringList FabricNames() const
    {
        QStringList names;
        for (const auto& fabric : library->GetFabrics())
            names << fabric->GetFabricName();
        return names;
    }

    QStringList RecordTexts() const
    {
        QStringList texts;
        for (const auto& record : stack->records)
            texts << record->GetText();
        return texts;
    }

    // A drop naming local files.
    static std::unique_ptr<QMimeData> FileDrop(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        // A failed open skips the write, and a short write counts as a failure as well. The
        // failure is not fatal, so the path is returned either way; the file is closed when it
        // goes out of scope.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << qPrintable(path);
        return path;
    }

    Quilvane::Library* library = nullptr;
    std::unique_ptr<RecordingUndoStack> stack;
    PanelFrame frame;
    std::unique_ptr<Quilvane::FabricListWidget> panel;
    QTemporaryDir files;
    Quilvane::PlayMode modeBefore = Quilvane::PlayModeSimulation;
};

} // namespace QuilvanixTest
