// The embedded files are exactly what the committed generator writes, so the artwork can be
// remade from source and a change to a drawing cannot go in without its files.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "ResourceBytes.h"

namespace {

struct ArtworkCase {
  const char* name;
  const char* file;
};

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

TEST_P(GeneratedArtwork, MatchesTheEmbeddedFileByteForByte) {
  ASSERT_EQ(sExitCode, 0);
  QFile generated(QDir(sRoot->path()).filePath(QStringLiteral("resources/") + GetParam().file));
  ASSERT_TRUE(generated.open(QIODevice::ReadOnly));
  const QByteArray embedded = ReadResource(QStringLiteral(":/starwarp/") + GetParam().file);
  ASSERT_FALSE(embedded.isEmpty());
  EXPECT_TRUE(generated.readAll() == embedded)
      << GetParam().file << " differs from the generator's output: remake the artwork";
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedArtwork,
                         testing::Values(ArtworkCase{"BlueFigure", "101.bmp"},
                                         ArtworkCase{"FlamingSun", "102.bmp"},
                                         ArtworkCase{"Icon", "starwarp.ico"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
