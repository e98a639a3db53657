// The end-to-end baseline: a borderless full-screen widget that presents one unchanging
// screen-sized image 64 times a second, the least a Qt program showing such a frame rate can
// spend. Esc ends it; on the way out it prints the frames painted and the rate it kept, so a
// measurement can check that the baseline really ran at the pace it is compared at.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kFramePeriodMs = 1000.0 / 64.0;

// Black with a red band where the program's hint stands, like the program's background.
QImage BaselineImage(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.fillRect(4, 4, 171, 21, Qt::red);
  return image;
}

// Qt's virtuals (paintEvent, keyPressEvent) keep Qt's names.
class BaselineWidget : public QWidget {
 public:
  explicit BaselineWidget(QSize size) : mImage(BaselineImage(size)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlag(Qt::FramelessWindowHint);
    mTimer.setSingleShot(true);
    mTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&mTimer, &QTimer::timeout, this, &BaselineWidget::OnTick);
  }

  void Start() {
    mClock.start();
    mFramesDue = 0;
    ScheduleNext();
  }

  void PrintRate() const {
    const double seconds = static_cast<double>(mClock.elapsed()) / 1000.0;
    std::printf("frames %lld seconds %.3f rate %.2f\n", mFramesPainted, seconds,
                seconds > 0 ? static_cast<double>(mFramesPainted) / seconds : 0.0);
    std::fflush(stdout);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, mImage);
    ++mFramesPainted;
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) close();
  }

 private:
  // Each tick is aimed at its own deadline on one clock, so rounding the period to whole
  // milliseconds never drifts the average away from 64 a second.
  void ScheduleNext() {
    ++mFramesDue;
    const double dueMs = static_cast<double>(mFramesDue) * kFramePeriodMs;
    const double waitMs = dueMs - static_cast<double>(mClock.elapsed());
    mTimer.start(waitMs > 0 ? static_cast<int>(std::lround(waitMs)) : 0);
  }

  void OnTick() {
    update();
    ScheduleNext();
  }

  QImage mImage;
  QTimer mTimer;
  QElapsedTimer mClock;
  long long mFramesDue = 0;
  long long mFramesPainted = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  BaselineWidget widget(screen.size());
  // Sized by hand as well: without a window manager nobody acts on the full-screen request.
  widget.setGeometry(screen);
  widget.showFullScreen();
  widget.Start();
  const int status = app.exec();
  widget.PrintRate();
  return status;
}
