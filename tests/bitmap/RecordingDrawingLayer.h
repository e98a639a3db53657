#pragma once
// A stand-in for the drawing layer that draws nothing and writes down every call the bitmap
// helpers make, with handles by name, so a test can hold the sequence against the one the
// helpers must keep. Linked into its own test executable in place of the real layer.

#include <string>
#include <vector>

#include "bitmap/modApiFunc.h"

// Forgets all calls and objects, then knows a context "dest", a context "back" and a bitmap
// "src" of the given size and bits per pixel. Contexts made later are dc1, dc2, ...; bitmaps
// bm1, bm2, ...; every fresh context holds "stock".
void ResetRecording(int srcWidth, int srcHeight, int srcBitsPerPixel);
HDC RecordedDest();
HDC RecordedBack();
HBITMAP RecordedSource();
const std::vector<std::string>& RecordedCalls();
