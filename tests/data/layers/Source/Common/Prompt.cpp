// Planted: a widget header in base, found by its name in the QtWidgets folder.
#include <QPushButton>
