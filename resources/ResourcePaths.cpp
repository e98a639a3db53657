#include "resources/ResourcePaths.h"

QString BitmapResourcePath(int number) { return QStringLiteral(":/starwarp/%1.bmp").arg(number); }

QString IconResourcePath() { return QStringLiteral(":/starwarp/starwarp.ico"); }
