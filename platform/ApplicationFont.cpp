#include "platform/ApplicationFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void PreferSimplifiedChineseFallback() {
  QFont font = QApplication::font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  for (const QString& fallback : {QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("AR PL UMing CN")}) {
    if (!families.contains(fallback)) families << fallback;
  }
  font.setFamilies(families);
  QApplication::setFont(font);
}
