// Writes a picture of the whole screen of the display to a PNG file, after
// an optional wait: grab_screen <out.png> [wait-ms]. The screenshot script
// runs it beside the program on a virtual display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: grab_screen <out.png> [wait-ms]\n");
        return 2;
    }
    if (arguments.size() > 2)
        QThread::msleep(arguments.at(2).toULong());
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "grab_screen: no screen\n");
        return 1;
    }
    // Window 0 is the root window: everything on the screen.
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || !picture.save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "grab_screen: cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
