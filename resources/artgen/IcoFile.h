#pragma once
// Writing an icon file: a directory of images, each a device-independent bitmap with a
// transparency mask.

#include <QByteArray>
#include <QImage>
#include <QList>

// Encodes `images` in the given order. Each is Format_Indexed8 as ReduceToPalette makes it:
// a colour table of 2 or 16 opaque colours, black first, then one transparent entry. Two
// colours are stored at 1 bit a pixel, sixteen at 4. Sides from 1 to 256 pixels.
// Returns an empty array if an image does not fit that description.
QByteArray EncodeIco(const QList<QImage>& images);
