/*
 * Creates the QApplication before the Shell, because Qt widgets need one.
 */
#include <QApplication>

#include "Shell.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return Shell().Run();
}
