#include "ResourceBytes.h"

#include <QFile>
#include <QtEndian>

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

namespace {

template <typename T>
T FieldAt(const QByteArray& bytes, int offset) {
  if (offset < 0 || offset + static_cast<qsizetype>(sizeof(T)) > bytes.size()) return 0;
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

}  // namespace

std::uint16_t U16At(const QByteArray& bytes, int offset) {
  return FieldAt<std::uint16_t>(bytes, offset);
}
std::uint32_t U32At(const QByteArray& bytes, int offset) {
  return FieldAt<std::uint32_t>(bytes, offset);
}
std::int32_t I32At(const QByteArray& bytes, int offset) {
  return FieldAt<std::int32_t>(bytes, offset);
}
