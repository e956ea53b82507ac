// A bare window that quits once it has painted: what any Qt Widgets
// program costs to start, to compare the desktop program against.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class Finestra : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QApplication::quit); }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Finestra f;
  f.resize(994, 575);
  f.show();
  return app.exec();
}
