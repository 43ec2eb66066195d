// Renders the main window (each page) and the About dialog to PNG files, for
// the README. Usage: velunor-screenshots OUTPUT_DIRECTORY
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "core/floating_point_environment.h"
#include "window/about_form.h"
#include "window/long_line_edit.h"
#include "window/main_form.h"
#include "window/unit_list_box.h"
#include "window/window_fonts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  velunor::setFloatingPointEnvironment();
  QApplication application(argc, argv);
  velunor::loadTahoma();
  velunor::TmainForm window;
  window.localeFormat().pin('.');  // the same pictures under every locale
  velunor::TaboutForm aboutDialog;
  window.setAboutDialog(&aboutDialog);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  bool ok = true;

  // The first state, as the window opens.
  ok &= window.grab().save(out.filePath(QStringLiteral("main-window.png")));
  // Each page after a conversion typed by the user.
  struct Shot {
    QWidget* page;
    QListWidget* from;
    QListWidget* to;
    int fromRow, toRow;
    velunor::LongLineEdit* input;
    const char* text;
    const char* file;
  };
  const Shot shots[] = {
      {window.AreaTabSheet, window.areaFromListBox, window.areaToListBox, 2, 1, window.areaFromEdit,
       "3", "page-area.png"},
      {window.LengthTabSheet, window.lengthFromListBox, window.lengthToListBox, 1, 3,
       window.lengthFromEdit, "1", "page-length.png"},
      {window.MassTabSheet, window.massFromListBox, window.massToListBox, 5, 2, window.massFromEdit,
       "154.3", "page-mass.png"},
      {window.TempTabSheet, window.TempFromListBox, window.TempToListBox, 0, 1, window.TempFromEdit,
       "37", "page-temperature.png"},
      {window.VolumeTabSheet, window.volumeFromListBox, window.volumeToListBox, 5, 6,
       window.volumeFromEdit, "2", "page-volume.png"},
  };
  for (const Shot& shot : shots) {
    window.PageControl1->setCurrentWidget(shot.page);
    shot.from->setCurrentRow(shot.fromRow);
    shot.to->setCurrentRow(shot.toRow);
    shot.input->setText(QString());
    shot.input->setText(QString::fromLatin1(shot.text));
    ok &= window.grab().save(out.filePath(QString::fromLatin1(shot.file)));
  }
  // The About dialog, grabbed while it is open.
  QTimer::singleShot(200, [&] {
    ok &= aboutDialog.grab().save(out.filePath(QStringLiteral("about-dialog.png")));
    aboutDialog.close();
  });
  aboutDialog.ShowModal(window);
  return ok ? 0 : 1;
}
