#pragma once
// Where the embedded artwork lives in Qt's resource system. Linking starwarp_resources
// embeds the files and registers them before main() runs.

#include <QString>

// The bitmap picture numbered `number` (101 and 102 exist); any int gives a path, and a
// number with no picture gives one where nothing is found.
QString BitmapResourcePath(int number);

// The application icon: 32 x 32 in two and in sixteen colours, 16 x 16 in sixteen.
QString IconResourcePath();
