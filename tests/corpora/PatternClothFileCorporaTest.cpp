// Pattern-and-cloth files through the scene graph's readers: the value-map
// files open the garment with its history, the stream headers read with
// their versions, and every refused file leaves the editor's garment and no
// work folder behind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/DocumentPatternEditor.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct Row {
    QString name;
    Expect expect;
    // For the files the stream reader reads to its garment: the version.
    unsigned streamVersion;
};

QStringList ProcessFolders()
{
    return QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

TEST(PatternClothFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    // Loads: the value-map reader opens the garment. LoadsAsOld: a stream
    // whose header reads (its garment has no reader, so it is refused
    // after the header with the editor unchanged).
    const std::vector<Row> rows = {
        {"map-form.vadi", Expect::Loads, 0},
        {"map-form-package.vadi", Expect::Loads, 0},
        {"stream-v100.pac", Expect::LoadsAsOld, 100},
        {"stream-v040.pac", Expect::LoadsAsOld, 40},
        {"stream-gzip-v040.vadi", Expect::LoadsAsOld, 40},
        {"stream-v1001.pac", Expect::Refused, 0},
        {"stream-history-cut.pac", Expect::Refused, 0},
        {"map-form-cut.vadi", Expect::Refused, 0},
        {"map-form-bad-history.vadi", Expect::Refused, 0},
        {"package-member-in-folder.vadi", Expect::Refused, 0},
        {"package-member-climbing-out.vadi", Expect::Refused, 0},
        {"unsupported-kind.vadi", Expect::Refused, 0},
    };
    ExpectTableCoversCorpus(QStringLiteral("PatternClothFile"), NamesOf(rows));
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ListedCorpusButtonStyle();
    QTemporaryDir folder;
    const QStringList before = ProcessFolders();
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // The readers take paths: the corpus file is copied so that no
        // reader ever writes beside the committed one.
        const QString path = folder.filePath(row.name);
        ASSERT_TRUE(QFile::copy(CorpusPath(QStringLiteral("PatternClothFile"), row.name), path));
        DocumentPatternEditor editor;
        SceneGraph scene;
        std::vector<ClothFileInfo> history;
        QString ids;
        QString texture;
        const vec3 origin(0.0f, 0.0f, 0.0f);
        const bool ex =
            scene.LoadPatternClothFileEx(path, &editor, false, &history, ids, false, 0, true, 0, origin, texture);
        EXPECT_EQ(ex, row.expect == Expect::Loads);
        if (ex) {
            // The written garment: two panels and a button head.
            EXPECT_EQ(editor.GetPatterns().size(), 3u);
            ASSERT_EQ(history.size(), 1u);
            EXPECT_EQ(history[0].GetModifCount(), 2);
            EXPECT_EQ(ids, QStringLiteral("corpus"));
        } else {
            EXPECT_TRUE(editor.GetPatterns().empty());
            EXPECT_FALSE(scene.LoadPatternClothFile(path, &editor, false, &history, ids, false, 0, true, 0, origin));
            EXPECT_TRUE(editor.GetPatterns().empty());
            if (row.expect == Expect::LoadsAsOld) {
                ASSERT_FALSE(history.empty());
                EXPECT_EQ(history[0].GetID(),
                          row.streamVersion < 41 ? QStringLiteral("Norrat") : QStringLiteral("bob"));
            }
        }
        editor.ClothItems::DeleteAll();
        EXPECT_EQ(ProcessFolders(), before);
    }
}
