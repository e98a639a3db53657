#include "tests/soak/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

std::int64_t ResidentBytes() {
  // The second field of statm is the resident set in pages.
  std::ifstream statm("/proc/self/statm");
  std::int64_t sizePages = 0;
  std::int64_t residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) return -1;
  const long pageBytes = sysconf(_SC_PAGESIZE);
  if (pageBytes <= 0) return -1;
  return residentPages * pageBytes;
}
