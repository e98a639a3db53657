#include "platform/Picture.h"

#include "platform/DrawingLayer.h"

StdPicture::~StdPicture() { DeleteObject(mHandle); }
