// The committed artwork, embedded and installed, is exactly what the committed generator
// writes, so it can be remade from source and a change to a drawing cannot go in without its
// files.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "ResourceBytes.h"

namespace {

struct ArtworkCase {
  const char* name;
  const char* path;  // from the repository's root
};

void PrintTo(const ArtworkCase& row, std::ostream* out) { *out << row.name; }

class GeneratedArtwork : public testing::TestWithParam<ArtworkCase> {
 protected:
  // One run of the generator serves every row.
  static void SetUpTestSuite() {
    sRoot = new QTemporaryDir();
    ASSERT_TRUE(sRoot->isValid());
    ASSERT_TRUE(QDir(sRoot->path()).mkpath(QStringLiteral("resources")));
    QProcess generator;
    generator.start(QStringLiteral(STARWARP_ARTGEN), {sRoot->path()});
    ASSERT_TRUE(generator.waitForFinished(60000));
    sExitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
  }
  static void TearDownTestSuite() {
    delete sRoot;
    sRoot = nullptr;
  }

  static QTemporaryDir* sRoot;
  static int sExitCode;
};

QTemporaryDir* GeneratedArtwork::sRoot = nullptr;
int GeneratedArtwork::sExitCode = -1;

TEST_P(GeneratedArtwork, MatchesTheCommittedFileByteForByte) {
  ASSERT_EQ(sExitCode, 0);
  const QString path = QString::fromUtf8(GetParam().path);
  const QByteArray generated = ReadResource(QDir(sRoot->path()).filePath(path));
  const QByteArray committed =
      ReadResource(QDir(QStringLiteral(STARWARP_SOURCE_DIR)).filePath(path));
  ASSERT_FALSE(generated.isEmpty());
  EXPECT_TRUE(generated == committed)
      << GetParam().path << " differs from the generator's output: remake the artwork";
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeneratedArtwork,
    testing::Values(ArtworkCase{"BlueFigure", "resources/101.bmp"},
                    ArtworkCase{"FlamingSun", "resources/102.bmp"},
                    ArtworkCase{"Icon", "resources/starwarp.ico"},
                    ArtworkCase{"DesktopIcon16", "desktop/icons/starwarp-16.png"},
                    ArtworkCase{"DesktopIcon32", "desktop/icons/starwarp-32.png"},
                    ArtworkCase{"DesktopIcon128", "desktop/icons/starwarp-128.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
