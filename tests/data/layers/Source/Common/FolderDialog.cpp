// A dialog helper is gui wherever it sits: widgets are allowed.
#include <QFileDialog>
