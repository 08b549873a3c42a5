/*
 * Checks which paths reach a clipboard file list, what it keeps of the data already held, and when
 * nothing is set at all.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "Source/Common/ClipboardUtility.h"

using namespace Quilvane;

TEST(ClipboardUtilityTest, FileListKeepsExistingPathsAndWhatTheClipboardHeld)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.path() + "/view_01.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QMimeData held;
    held.setText("capture");
    // No view_02.png was created, so that path drops out; the folder itself exists and stays, and
    // the order is kept. The unique_ptr frees the returned object.
    std::unique_ptr<QMimeData> data(
        MakeFileListMimeData(&held, {folder.path() + "/view_01.png", folder.path() + "/view_02.png", folder.path()}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "capture");
    EXPECT_EQ(data->urls(),
              QList<QUrl>({QUrl::fromLocalFile(folder.path() + "/view_01.png"), QUrl::fromLocalFile(folder.path())}));
}

TEST(ClipboardUtilityTest, NothingIsSetWithoutAnExistingPathOrAClipboard)
{
    // Null held data is accepted as input; the null result comes from having no existing path, and
    // an empty string does not count as one.
    EXPECT_EQ(MakeFileListMimeData(nullptr, {"/no/such/file", ""}), nullptr);
    EXPECT_EQ(MakeFileListMimeData(nullptr, {}), nullptr);
    // The tests run without a graphical application, hence without a
    // clipboard: the writers refuse instead of failing.
    EXPECT_FALSE(CopyTextToClipboard("text"));
    EXPECT_FALSE(CopyFilesToClipboard({QDir::tempPath()}));
}
