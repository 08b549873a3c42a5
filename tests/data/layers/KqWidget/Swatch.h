/*
 * Makes an empty QWidget subclass that adds no behaviour of its own.
 */
#pragma once

#include <QWidget>

#include "Source/Renderer/Buffer.h"

class Swatch : public QWidget {};
