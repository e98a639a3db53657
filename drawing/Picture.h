#pragma once
// The picture object: owns one bitmap of the drawing layer and frees it when the last
// reference goes. Pictures are shared through std::shared_ptr.

#include <memory>

#include "drawing/DrawingLayer.h"

class StdPicture {
 public:
  explicit StdPicture(HBITMAP adopted) : mHandle(adopted) {}
  ~StdPicture();
  StdPicture(const StdPicture&) = delete;
  StdPicture& operator=(const StdPicture&) = delete;

  HBITMAP Handle() const { return mHandle; }

 private:
  HBITMAP mHandle;
};
