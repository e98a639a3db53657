#pragma once
// Reading the embedded files as bytes, and the little-endian fields of their headers.

#include <QByteArray>
#include <QString>
#include <cstdint>

// The whole file, embedded (":/...") or on disk, or an empty array when there is none.
QByteArray ReadResource(const QString& path);

// A field at `offset`; 0 where the field would run past the end.
std::uint16_t U16At(const QByteArray& bytes, int offset);
std::uint32_t U32At(const QByteArray& bytes, int offset);
std::int32_t I32At(const QByteArray& bytes, int offset);
