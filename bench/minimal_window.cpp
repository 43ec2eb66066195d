// The startup baseline: a minimal Qt Widgets program, a main window with a
// menu and a label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal baseline"));
  window.menuBar()
      ->addMenu(QStringLiteral("File"))
      ->addAction(QStringLiteral("Exit"), &application, &QApplication::quit);
  window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
  window.resize(391, 380);
  window.show();
  return QApplication::exec();
}
