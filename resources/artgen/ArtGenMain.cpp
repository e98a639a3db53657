// starwarp-artgen draws the program's own artwork and writes the committed files: the
// pictures 101.bmp and 102.bmp and the application icon starwarp.ico under resources/, and
// the desktop's icons under desktop/icons/: the icon's own 16 and 32 pixel sixteen-colour
// images, and a smooth 128 pixel rendering of the same drawing. The normal build compiles
// the tool but never runs it; the committed files are what the program embeds and installs.
//
// To remake the files after changing a drawing, from the repository's root:
//   cmake --build build/default --target starwarp-artgen
//   build/default/resources/starwarp-artgen .
// then look at the results, run the resource tests (they check what the engine relies on, and
// that the committed files are byte for byte what this tool writes) and commit the files.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdio>

#include "BlueFigure.h"
#include "FlamingSun.h"
#include "IcoFile.h"
#include "IconArt.h"
#include "IconPalette.h"

namespace {

bool Fail(const QString& what) {
  std::fprintf(stderr, "starwarp-artgen: %s\n", qUtf8Printable(what));
  return false;
}

bool SaveBitmap(const QImage& picture, const QString& path) {
  if (picture.isNull()) return Fail(QStringLiteral("could not draw %1").arg(path));
  // Qt stores a 32-bit image as a 24-bit bitmap: three bytes a pixel, no alpha.
  if (!picture.save(path, "BMP")) return Fail(QStringLiteral("could not write %1").arg(path));
  return true;
}

bool SavePng(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) return Fail(QStringLiteral("could not write %1").arg(path));
  return true;
}

bool SaveFile(const QByteArray& bytes, const QString& path) {
  QFile file(path);
  if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    return Fail(QStringLiteral("could not write %1").arg(path));
  }
  return true;
}

// The two-colour image comes first, as the icon's users on monochrome displays expect to
// find it; then the sixteen-colour images, large before small.
QList<QImage> IconImages() {
  return {
      ReduceToPalette(DrawIconArt(32, Edges::Crisp), MonochromePalette()),
      ReduceToPalette(DrawIconArt(32, Edges::Crisp), SixteenColourPalette()),
      ReduceToPalette(DrawIconArt(16, Edges::Crisp), SixteenColourPalette()),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: starwarp-artgen <repository root>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QDir resources(root.filePath(QStringLiteral("resources")));
  const QDir icons(root.filePath(QStringLiteral("desktop/icons")));
  if (!resources.exists() || !root.mkpath(icons.path())) {
    Fail(root.path() + QStringLiteral(" is not a repository root"));
    return 1;
  }

  const QList<QImage> iconImages = IconImages();
  const bool written =
      SaveBitmap(DrawBlueFigure(), resources.filePath(QStringLiteral("101.bmp"))) &&
      SaveBitmap(DrawFlamingSun(), resources.filePath(QStringLiteral("102.bmp"))) &&
      SaveFile(EncodeIco(iconImages), resources.filePath(QStringLiteral("starwarp.ico"))) &&
      SavePng(iconImages[2], icons.filePath(QStringLiteral("starwarp-16.png"))) &&
      SavePng(iconImages[1], icons.filePath(QStringLiteral("starwarp-32.png"))) &&
      SavePng(DrawIconArt(128, Edges::Smooth), icons.filePath(QStringLiteral("starwarp-128.png")));
  return written ? 0 : 1;
}
