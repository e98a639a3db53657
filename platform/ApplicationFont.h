#pragma once
// The toolkit's default font, with a Simplified Chinese face as its first fallback.
//
// The dialog sets no font of its own, so its Chinese captions come from whatever fontconfig
// falls back to for the default family. Outside a Chinese locale that is the Japanese member
// of the CJK family, whose shapes differ from the Simplified Chinese ones the captions are
// written in. Naming the Simplified Chinese face after the default family keeps the default
// font for everything it covers and draws the Han characters the way they are meant.
void PreferSimplifiedChineseFallback();
