#include "platform/RandomSource.h"
