#pragma once
// Pictures from the program's embedded resources.

#include <memory>

#include "drawing/Picture.h"

// The bitmap resource numbered `number`, embedded in the program. A number with no resource
// behind it raises the ResourceNotFound run-time error.
std::shared_ptr<StdPicture> LoadResPicture(int number);
