#pragma once

// Planted: a widget header, by its module path, in the document.
#include <QtWidgets/QLabel>
