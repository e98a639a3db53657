#include "drawing/Picture.h"

#include "drawing/DrawingLayer.h"

StdPicture::~StdPicture() { DeleteObject(mHandle); }
