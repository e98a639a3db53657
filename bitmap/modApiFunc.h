#pragma once
// The drawing functions and records the program calls, declared once for the program.
// They are carried out by our software drawing layer.

#include "drawing/DrawingLayer.h"
