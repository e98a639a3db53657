#include "FlamingSun.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "FlattenOntoBlack.h"
#include "TransparentCanvas.h"

namespace {

constexpr int kSide = 51;
// Right of the middle, so the flames reach the left edge before the right one.
const QPointF kCentre(26.5, 25.5);

struct Tongue {
  double angleDegrees;  // where its base sits; 0 points right, 90 down
  double tipRadius;     // pixels from the centre to its tip
};

// The flames lean the same way round, like a fire turning in a wind.
constexpr double kSwirlDegrees = 8.0;
constexpr double kTongueHalfWidthDegrees = 17.0;

QPointF Polar(double angleDegrees, double radius) {
  const double angle = angleDegrees * std::numbers::pi / 180.0;
  return kCentre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// One licking flame: from the ring of its base, bulging out and narrowing to a tip that lags
// behind the swirl.
QPainterPath TonguePath(const Tongue& tongue, double baseRadius) {
  const double a = tongue.angleDegrees;
  const double w = kTongueHalfWidthDegrees;
  const double midRadius = (baseRadius + tongue.tipRadius) * 0.55;
  QPainterPath path(Polar(a - w, baseRadius));
  path.quadTo(Polar(a - 0.3 * w, midRadius), Polar(a + kSwirlDegrees, tongue.tipRadius));
  path.quadTo(Polar(a + 0.7 * w, midRadius), Polar(a + w, baseRadius));
  path.closeSubpath();
  return path;
}

void DrawFlameRing(QPainter& painter, const std::array<Tongue, 12>& tongues, double baseRadius,
                   const QBrush& brush) {
  QPainterPath ring;
  ring.addEllipse(kCentre, baseRadius + 1.0, baseRadius + 1.0);
  // A union, not a list of subpaths: where tongues and disc overlap, a fill rule would punch
  // holes.
  for (const Tongue& tongue : tongues) ring = ring.united(TonguePath(tongue, baseRadius));
  painter.fillPath(ring, brush);
}

QRadialGradient Glow(double radius, std::initializer_list<std::pair<double, QColor>> stops) {
  QRadialGradient gradient(kCentre, radius);
  for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
  return gradient;
}

// The outer flames: the ones pointing up, left and down are long enough to leave the picture.
constexpr std::array<Tongue, 12> kOuterFlames{{
    {0, 20},
    {30, 22},
    {60, 24},
    {90, 31},
    {120, 23},
    {150, 25},
    {180, 32},
    {210, 24},
    {240, 23},
    {270, 31},
    {300, 24},
    {330, 21},
}};

constexpr std::array<Tongue, 12> kInnerFlames{{
    {15, 17},
    {45, 19},
    {75, 18},
    {105, 20},
    {135, 18},
    {165, 20},
    {195, 19},
    {225, 18},
    {255, 20},
    {285, 18},
    {315, 19},
    {345, 17},
}};

constexpr std::array<QPoint, 4> kEmbers{{{5, 4}, {46, 2}, {48, 45}, {7, 47}}};

bool InSurround(const QImage& picture, QPoint spot) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = spot + QPoint(dx, dy);
      if (picture.valid(p) && picture.pixel(p) != qRgb(0, 0, 0)) return false;
    }
  }
  return picture.valid(spot);
}

}  // namespace

QImage DrawFlamingSun() {
  QImage canvas = TransparentCanvas(kSide);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  // Dark at the tips: the outer flames fade from orange to a deep red, never to black.
  DrawFlameRing(
      painter, kOuterFlames, 14.0,
      Glow(32.0,
           {{0.40, QColor(235, 80, 0)}, {0.70, QColor(170, 35, 0)}, {1.00, QColor(115, 15, 0)}}));
  DrawFlameRing(painter, kInnerFlames, 12.0,
                Glow(21.0, {{0.55, QColor(255, 175, 0)}, {1.00, QColor(240, 110, 0)}}));
  painter.setBrush(Glow(
      12.5,
      {{0.00, QColor(255, 255, 220)}, {0.60, QColor(255, 235, 60)}, {1.00, QColor(250, 200, 20)}}));
  painter.drawEllipse(kCentre, 12.5, 12.5);
  painter.end();

  QImage picture = FlattenOntoBlack(canvas);
  for (const QPoint ember : kEmbers) {
    if (!InSurround(picture, ember)) return {};
    picture.setPixel(ember, qRgb(1, 0, 0));
  }
  return picture;
}
