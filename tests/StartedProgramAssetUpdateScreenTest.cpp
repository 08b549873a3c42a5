// The started program's online asset update: the favourites' update button
// fetches the asset platform's tree from a local TLS peer and downloads the
// new files into the assets folder with a progress bar; a wrong length, a
// name that climbs out of the assets folder, a redirect to another host and
// a 10 GB body are refused, and nothing is written outside the assets folder.
// With QV_SCREENSHOT_DIR=<folder> the window's picture during the download
// goes there.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>

#include "AssetBrowser/Finder.h"
#include "AssetBrowser/FinderFavoriteList.h"
#include "Quilvanix.h"
#include "Services/AssetPlatformAccount.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "support/AssetPlatformTree.h"
#include "support/FolderFiles.h"
#include "support/TestEnvironment.h"
#include "support/TlsPeer.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Answer;
using QuilvanixTest::AssetRoom;
using QuilvanixTest::AssetStyle;
using QuilvanixTest::TlsPeer;

namespace {

using StartedProgramAssetUpdate = QuilvanixTest::StartedProgramTest;

// The avatar's body comes in pieces over three seconds, so the progress bar
// shows values between the ends even on a busy machine.
constexpr int kAvatarPieces = 12;
constexpr int kAvatarPieceBytes = 40000;
constexpr int kAvatarPieceGapMs = 250;

// The root room Assets holds the avatar in its sub-room Avatar, then the
// given files of its own.
QByteArray Tree(const QByteArray& rootStyles)
{
    const QByteArray avatar = AssetStyle("7", QByteArray::number(kAvatarPieces * kAvatarPieceBytes), "Model.avt");
    return AssetRoom("Assets", AssetRoom("Avatar", "", avatar), rootStyles);
}

bool KeepScreen(QWidget& window, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR"))
        return true;
    const QRect frame = window.window()->frameGeometry().intersected(window.screen()->geometry());
    return QuilvanixTest::KeepScreenshot(
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(), name);
}

} // namespace

TEST_F(StartedProgramAssetUpdate, TheUpdateButtonDownloadsNewAssetsWithProgressAndRefusesHostileAnswers)
{
    QuilvanixTest::TestCertificates certificates;
    ASSERT_TRUE(certificates.made) << "the openssl command made no test certificates";
    QuilvanixTest::TrustedTestAuthority trusted(certificates);

    const QByteArray avatarPiece(kAvatarPieceBytes, 'a');
    int treeRequests = 0;
    TlsPeer* peerAddress = nullptr;
    TlsPeer peer(certificates, [&](const QByteArray& request) -> Answer {
        // Downloads are asked for with their query, here an empty one.
        const QByteArray path = TlsPeer::RequestPath(request).split('?').value(0);
        const QByteArray files = peerAddress->Url(QStringLiteral("/files/")).toUtf8();
        if (path == "/api/room/assets/default") {
            // The first update: the avatar, a file of the wrong length, a
            // name climbing out of the assets folder, then a redirect,
            // which ends the update. The second: a 10 GB body.
            return ++treeRequests == 1 ? TlsPeer::Ok(Tree(AssetStyle("8", "5", "Wrong.zfab") + ", " +
                                                          AssetStyle("9", "4", "../../outside.zfab") + ", " +
                                                          AssetStyle("10", "3", "Moved.zfab")))
                                       : TlsPeer::Ok(Tree(AssetStyle("11", "10000000000", "Huge.zfab")));
        }
        if (path.startsWith("/api/item/")) {
            const QByteArray id = path.split('/').value(3);
            const QByteArray name = id == "7"    ? "Model.avt"
                                    : id == "8"  ? "Wrong.zfab"
                                    : id == "9"  ? "outside.zfab"
                                    : id == "10" ? "Moved.zfab"
                                                 : "Huge.zfab";
            return TlsPeer::Ok("\"" + files + name + "\"");
        }
        if (path == "/files/Model.avt") {
            Answer answer{{"HTTP/1.1 200 OK\r\nContent-Length: " +
                           QByteArray::number(kAvatarPieces * kAvatarPieceBytes) + "\r\n\r\n"}};
            for (int i = 0; i < kAvatarPieces; ++i)
                answer.pieces.push_back(avatarPiece);
            answer.gapMs = kAvatarPieceGapMs;
            return answer;
        }
        if (path == "/files/Wrong.zfab")
            return TlsPeer::Ok("too long for five");
        if (path == "/files/outside.zfab")
            return TlsPeer::Ok("evil");
        if (path == "/files/Moved.zfab")
            return Answer{{"HTTP/1.1 302 Found\r\nLocation: https://elsewhere.invalid/Moved.zfab\r\n"
                           "Content-Length: 3\r\n\r\nabc"}};
        if (path == "/files/Huge.zfab")
            return Answer{{"HTTP/1.1 200 OK\r\nContent-Length: 10000000000\r\n\r\n", QByteArray(1000, 'h')}};
        return Answer{{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}};
    });
    peerAddress = &peer;
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kPlatformAddressKey),
                    peer.Address());

    Finder* finder = window->GetFinder();
    ASSERT_NE(finder, nullptr);
    FinderFavoriteList* list = finder->GetFavoriteList();
    ASSERT_NE(list, nullptr);
    // The button of the window itself, as a user finds it.
    auto* button = window->findChild<QToolButton*>(QStringLiteral("favoriteUpdateButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button, list->GetUpdateButton());
    ASSERT_TRUE(button->isVisibleTo(window->window()));
    const QString assets = GetAssetsFolderPath();
    const QString outside = QDir(program.home.path()).filePath(QStringLiteral("outside.zfab"));
    const QStringList filesBefore = QuilvanixTest::FilesBelow(assets);
    QuilvanixTest::Messages().Reset();

    QuilvanixTest::Click(button);
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return list->IsUpdating(); }, 5000));
    QProgressBar* bar = list->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(list->GetProgressPanel()->isVisibleTo(window->window()));
    // Part way through the avatar the bar stands between its ends.
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return bar->value() > 0 && bar->value() < bar->maximum(); }, 20000))
        << "the bar went from " << bar->minimum() << " to " << bar->maximum() << " without a value between";
    EXPECT_FALSE(list->GetProgressLabel()->text().isEmpty());
    EXPECT_TRUE(KeepScreen(*window, QStringLiteral("library-asset-update.png")));

    // The redirect ends the update with the client's message.
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return !list->IsUpdating(); }, 30000));
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return list->GetRequest() == nullptr; }, 5000));
    const QStringList texts = QuilvanixTest::Messages().Texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Wrong Packet Size\n"));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("redirected"))) << texts[1].toStdString();
    EXPECT_EQ(peer.requests.size(), 1u + 2u * 4u) << "the tree, then an item and a download for each of four files";

    // The avatar arrived whole in its room's folder; nothing else was
    // written, neither outside the assets folder nor the refused files.
    QFile avatar(QDir(assets).filePath(QStringLiteral("Avatar/Model.avt")));
    ASSERT_TRUE(avatar.open(QIODevice::ReadOnly));
    EXPECT_EQ(avatar.size(), kAvatarPieces * kAvatarPieceBytes);
    avatar.close();
    EXPECT_FALSE(QFileInfo::exists(outside));
    QStringList expected = filesBefore;
    expected << QStringLiteral("Avatar/Model.avt");
    expected.sort();
    EXPECT_EQ(QuilvanixTest::FilesBelow(assets), expected);

    // The second update: the avatar is present and not fetched again; the
    // 10 GB body is refused and nothing is written.
    if (list != finder->GetFavoriteList())
        list = finder->GetFavoriteList();
    QuilvanixTest::Messages().Reset();
    const size_t requestsBefore = peer.requests.size();
    QuilvanixTest::Click(list->GetUpdateButton());
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return QuilvanixTest::Messages().Count() > 0; }, 30000));
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return !list->IsUpdating() && list->GetRequest() == nullptr; }, 5000));
    EXPECT_EQ(peer.requests.size(), requestsBefore + 3u);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_FALSE(QuilvanixTest::Messages().Texts()[0].contains(QStringLiteral("Download Complete")))
        << QuilvanixTest::Messages().Texts()[0].toStdString();
    EXPECT_EQ(QuilvanixTest::FilesBelow(assets), expected);
    EXPECT_FALSE(list->GetProgressPanel()->isVisibleTo(window->window()));
}
