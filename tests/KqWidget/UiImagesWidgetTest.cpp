// The images of the window chrome, the dialogs and the kit's controls, as the
// widgets load them from the program's resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace {

// One expected image: its full resource path and the pixel size the file must have when loaded
// without scaling, which for an SVG is the default size written in the file.
struct UiImage {
    QString path;
    QSize size;
};

// The ":/" marks a path inside the compiled-in Qt resources. The load test cuts off exactly these
// two characters to build the form without the slash, so the root has to keep them.
const QString kRoot = QStringLiteral(":/Quilvanix/Resources/");

// One entry per part: the pattern's "%1" replaced by the part.
void AddFamily(std::vector<UiImage>& images, const QString& pattern, const QStringList& parts, QSize size)
{
    // arg() fills the lowest-numbered marker still open, so a caller may pass a pattern whose %1
    // is already filled and leave %2 for the part.
    for (const QString& part : parts)
        images.push_back({kRoot + pattern.arg(part), size});
}

// The hover test pairs files by swapping "_none" for "_over" in the path, so only families with
// these two spellings are compared there.
const QStringList kNormalActive = {QStringLiteral("none"), QStringLiteral("over")};

// The images with the size at which the widgets show them at scale 1; the
// per-scale images grow with their image-scale index (3, 4, 5 for 1.0, 1.3, 2.0).
std::vector<UiImage> ChromeImages()
{
    std::vector<UiImage> images;
    AddFamily(images, QStringLiteral("Popup/pop_btn_close_%1.svg"), kNormalActive, {11, 12});
    AddFamily(images, QStringLiteral("Popup/pop_txtbtn1_icon_%1_none.svg"),
              {QStringLiteral("ok"), QStringLiteral("cancel"), QStringLiteral("new"), QStringLiteral("reset"),
               QStringLiteral("add")},
              {20, 20});
    AddFamily(images, QStringLiteral("Popup/pop_txtbtn1_icon_%1_none.png"),
              {QStringLiteral("ok"), QStringLiteral("cancel")}, {20, 20});
    // The section arrows are named without a suffix: the reader tells the format from the bytes.
    AddFamily(images, QStringLiteral("Popup/pop_btn_section_%1_none"),
              {QStringLiteral("open"), QStringLiteral("close")}, {15, 10});
    AddFamily(images, QStringLiteral("Popup/pop_btn_section_open_%1.svg"), kNormalActive, {15, 10});
    AddFamily(images, QStringLiteral("Popup/pop_btn_section_close_%1.svg"), kNormalActive, {15, 10});
    // The varying part is the file format here: the same hover image has to exist both as SVG and
    // as PNG.
    AddFamily(images, QStringLiteral("Popup/pop_txtbtn2_icon_refresh_over.%1"),
              {QStringLiteral("svg"), QStringLiteral("png")}, {20, 20});
    // A single file goes through the same helper by passing its whole name as the one part,
    // because arg() needs a marker to fill.
    AddFamily(images, QStringLiteral("Popup/%1"), {QStringLiteral("pop_icon_titlename.png")}, {12, 12});
    AddFamily(images, QStringLiteral("Property/%1"), {QStringLiteral("btn_icon_del_over.svg")}, {25, 25});
    AddFamily(images, QStringLiteral("Property/icon_add_%1.svg"), kNormalActive, {12, 12});
    AddFamily(images, QStringLiteral("Property/icon_rename_%1.svg"), kNormalActive, {19, 19});
    AddFamily(images, QStringLiteral("Property/ui_%1.svg"), {QStringLiteral("close"), QStringLiteral("open")},
              {19, 19});
    AddFamily(images, QStringLiteral("Common/Progress_%1.svg"),
              {QStringLiteral("01Start"), QStringLiteral("02Bar"), QStringLiteral("03End")}, {6, 75});
    AddFamily(images, QStringLiteral("Common/%1"), {QStringLiteral("progress_bg.svg")}, {350, 75});
    AddFamily(images, QStringLiteral("Common/%1"), {QStringLiteral("progressbar_bg.png")}, {388, 110});
    // The button fills %1 here and AddFamily fills the remaining %2, so "small" with "none" gives
    // titlebar_btn_win_small_none.svg. Four buttons with two states make eight entries.
    for (const char* button : {"small", "fit", "resize", "close"})
        AddFamily(images, QStringLiteral("TitleBar/titlebar_btn_win_%1_%2.svg").arg(QLatin1String(button)),
                  kNormalActive, {23, 30});
    for (const char* button : {"store", "support"})
        AddFamily(images, QStringLiteral("TitleBar/titlebar_btn_%1_%2.svg").arg(QLatin1String(button)), kNormalActive,
                  {20, 20});
    AddFamily(images, QStringLiteral("TitleBar/%1"), {QStringLiteral("ui_separate.svg")}, {2, 11});
    AddFamily(images, QStringLiteral("TitleBar/%1"), {QStringLiteral("titlebar_img_logo.svg")}, {32, 33});
    const QStringList modes = {QStringLiteral("simulation"), QStringLiteral("animation"), QStringLiteral("modular"),
                               QStringLiteral("uveditor"),   QStringLiteral("comment"),   QStringLiteral("printlayout"),
                               QStringLiteral("colorway"),   QStringLiteral("emulator")};
    // Sizes per image-scale index. The fractions are cut off, not rounded: at 1.3 a width of 118
    // gives 153.4 and is stored as 153, and 22 gives 28.6 and is stored as 28. At 2.0 each size is
    // exactly double.
    const struct {
        int index;
        QSize select, drop, share;
    } scales[] = {
        {3, {118, 37}, {22, 37}, {36, 24}}, {4, {153, 48}, {28, 48}, {46, 31}}, {5, {236, 74}, {44, 74}, {72, 48}}};
    for (const auto& scale : scales) {
        const QString index = QString::number(scale.index);
        // The markers stand in reverse order so that the scale index, filled first, lands at the
        // end: index 3 and "simulation" give titlebar_mode_simulation_select_3.png.
        AddFamily(images, QStringLiteral("TitleBar/titlebar_mode_%2_select_%1.png").arg(index), modes, scale.select);
        AddFamily(images, QStringLiteral("TitleBar/titlebar_mode_drop_%2_%1.png").arg(index),
                  {QStringLiteral("nomal"), QStringLiteral("over"), QStringLiteral("press")}, scale.drop);
        AddFamily(images, QStringLiteral("TitleBar/titlebar_btn_traskel_%2_x%1.png").arg(index), kNormalActive,
                  scale.share);
    }
    // Only the first four modes have list images, so the order of the mode list matters. They are
    // checked at index 5 alone, and their height of 74 is that of the select images at that index.
    for (const QString& mode : modes.mid(0, 4))
        AddFamily(images, QStringLiteral("TitleBar/titlebar_mode_%1_list_%2_5.png").arg(mode),
                  {QStringLiteral("normal"), QStringLiteral("over")}, {280, 74});
    for (const char* button :
         {"close", "win_fit", "win_resize", "win_floating", "win_refloating", "hidden_left", "hidden_right"})
        AddFamily(images, QStringLiteral("WidgetTitleBar/WidgetTitlebar_btn_%1_%2.svg").arg(QLatin1String(button)),
                  kNormalActive, {20, 20});
    for (const char* button : {"hidden_left2", "hidden_left3"})
        AddFamily(images, QStringLiteral("WidgetTitleBar/WidgetTitlebar_btn_%1_%2.svg").arg(QLatin1String(button)),
                  kNormalActive, {13, 12});
    AddFamily(images, QStringLiteral("HideBar/%1"), {QStringLiteral("hidebar_img_bar.png")}, {10, 3});
    // The colour dialog and its palettes.
    AddFamily(images, QStringLiteral("Popup/icon_spoid_%1.svg"),
              {QStringLiteral("none"), QStringLiteral("over"), QStringLiteral("on")}, {25, 25});
    AddFamily(images, QStringLiteral("Popup/pop_img_colorpalette_view_%1.svg"),
              {QStringLiteral("zoomin"), QStringLiteral("zoomout")}, {12, 12});
    AddFamily(images, QStringLiteral("Popup/btn_colorpalette_%1.svg"), kNormalActive, {19, 19});
    for (const char* button : {"open", "save", "reset", "viewlist", "viewlist_small", "viewthumb"})
        AddFamily(images, QStringLiteral("Property/btn_icon_%1_%2.svg").arg(QLatin1String(button)), kNormalActive,
                  {20, 20});
    AddFamily(images, QStringLiteral("Property/%1"), {QStringLiteral("icon_add_over.png")}, {12, 12});
    AddFamily(images, QStringLiteral("HideBar/hidebar_btn_colorpalette_%1.png"),
              {QStringLiteral("Open"), QStringLiteral("Close")}, {11, 9});
    return images;
}

TEST(UiImages, EveryImageOfTheChromeLoadsAtTheSizeItIsShownAt)
{
    const std::vector<UiImage> images = ChromeImages();
    // The total guards the table itself: an entry dropped by accident would otherwise just go
    // unchecked. The loop over the three scales gives 39 of the 132, as each scale has 8 select, 3
    // drop and 2 share images. Adding or removing an image means changing this number too.
    EXPECT_EQ(images.size(), 132u);
    for (const UiImage& image : images) {
        const QImage loaded(image.path);
        // A file that is missing or cannot be decoded gives a null image, and the checks below
        // would say nothing useful about it.
        ASSERT_FALSE(loaded.isNull()) << image.path.toStdString();
        EXPECT_EQ(loaded.size(), image.size) << image.path.toStdString();
        EXPECT_TRUE(loaded.hasAlphaChannel()) << image.path.toStdString();
        // QIcon loads through its own icon engine, so an image that QImage reads can still fail
        // here. Only a non-empty result is required, not an exact size.
        EXPECT_FALSE(QIcon(image.path).pixmap(image.size).isNull()) << image.path.toStdString();
        // Some style sheets write the path without the slash after the colon.
        const QString withoutSlash = QLatin1Char(':') + image.path.mid(2);
        EXPECT_EQ(QImage(withoutSlash).size(), image.size) << withoutSlash.toStdString();
    }
}

TEST(UiImages, TheActiveImageOfEachIconDiffersFromTheNormalOne)
{
    // The widgets put the "_none" file on mode Normal and the "_over" file on
    // mode Active, both for size 1000 x 1000, so that hovering shows the other.
    const std::vector<UiImage> images = ChromeImages();
    int pairs = 0;
    for (const UiImage& image : images) {
        QString active = image.path;
        active.replace(QLatin1String("_none"), QLatin1String("_over"));
        // Skips paths without "_none", which the replacement leaves unchanged, and normal images
        // whose hover partner is not in the table, such as pop_txtbtn1_icon_ok_none.svg.
        if (active == image.path ||
            std::none_of(images.begin(), images.end(), [&](const UiImage& other) { return other.path == active; }))
            continue;
        ++pairs;
        QIcon icon;
        // The given size is only a hint for choosing among files. The pixmaps below are requested
        // at the size the widgets show.
        icon.addFile(image.path, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
        icon.addFile(active, QSize(1000, 1000), QIcon::Active, QIcon::Off);
        const QImage normal = icon.pixmap(image.size, QIcon::Normal, QIcon::Off).toImage();
        const QImage hovered = icon.pixmap(image.size, QIcon::Active, QIcon::Off).toImage();
        // Without this stop a normal image that failed to load would differ from a loaded hover
        // image and pass the comparison.
        ASSERT_FALSE(normal.isNull()) << image.path.toStdString();
        EXPECT_NE(normal, hovered) << image.path.toStdString();
    }
    // Keeps the loop from passing because it found nothing to compare. The pairs are 5 under
    // Popup, 8 under Property, 9 under TitleBar and 9 under WidgetTitleBar. The "normal" and
    // "nomal" images do not count, as their names hold no "_none".
    EXPECT_EQ(pairs, 31);
}

} // namespace
