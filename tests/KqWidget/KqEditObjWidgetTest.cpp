// The custom-OBJ row of the widget kit: its form, and what a file choice
// and a cancelled one leave behind.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QStringList>
#include <QToolButton>

#include "KqWidget/KqEditObj.h"

using namespace Quilvane;

namespace {

QString RememberedFolder()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    return settings.value(KqEditObj::FolderKey()).toString();
}

TEST(KqEditObj, AChosenFileIsAnnouncedAndItsFolderRemembered)
{
    KqEditObj row(QStringLiteral("Custom OBJ"), nullptr);
    EXPECT_EQ(row.objectName(), QStringLiteral("KqEditImage"));
    EXPECT_EQ(row.GetLabel()->text(), QStringLiteral("Custom OBJ"));
    EXPECT_TRUE(row.GetModifyButton()->isCheckable());
    QStringList announced;
    QObject::connect(&row, &KqEditObj::OBJChanged, [&announced](const QString& path) { announced << path; });
    QString answer = QStringLiteral("/models/stitch.obj");
    QString filter;
    row.SetFileChooser([&](QWidget*, const QString&, const QString&, const QString& offered) {
        filter = offered;
        return answer;
    });

    row.GetModifyButton()->click();
    EXPECT_EQ(announced, QStringList{QStringLiteral("/models/stitch.obj")});
    EXPECT_TRUE(filter.contains(QStringLiteral("*.obj")));
    EXPECT_EQ(RememberedFolder(), QStringLiteral("/models/"));
    EXPECT_FALSE(row.GetModifyButton()->isChecked());
    // The row keeps no path until its owner applies one.
    EXPECT_TRUE(row.GetPath().isEmpty());

    answer.clear();
    row.GetModifyButton()->click();
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(RememberedFolder(), QStringLiteral("/models/"));
    EXPECT_FALSE(row.GetModifyButton()->isChecked());
}

} // namespace
