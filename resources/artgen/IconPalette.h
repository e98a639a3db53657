#pragma once
// The palettes of the icon's small images, and the reduction of a drawing to one of them.

#include <QImage>
#include <QList>

// Black and white, black first.
QList<QRgb> MonochromePalette();
// The sixteen colours every colour display of the icon's era could show, black first.
QList<QRgb> SixteenColourPalette();

// The drawing reduced to the nearest colours of `palette` (opaque, black first): a
// Format_Indexed8 image whose colour table is the palette followed by one fully transparent
// entry, used where the drawing covers less than half a pixel.
QImage ReduceToPalette(const QImage& drawing, const QList<QRgb>& palette);
