#pragma once
// The picture object: owns one bitmap of the drawing layer and frees it when the last
// reference goes. Pictures are shared through std::shared_ptr.

#include <memory>

#include "platform/DrawingTypes.h"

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

// The bitmap resource numbered `number`, embedded in the program. A number with no resource
// behind it raises the ResourceNotFound run-time error.
std::shared_ptr<StdPicture> LoadResPicture(int number);
