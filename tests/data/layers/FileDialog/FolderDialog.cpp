// A gui folder: widgets are allowed.
#include <QFileDialog>
