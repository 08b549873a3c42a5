#pragma once

// Planted: a folder of no layer.
