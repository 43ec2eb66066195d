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
#include "form/main_form_description.h"
#include "lineedit/long_line_edit.h"
#include "window/about_form.h"
#include "window/form_builder.h"
#include "window/main_form.h"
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
  // Each page after a conversion typed by the user: its units' rows and the text.
  struct Shot {
    velunor::Category category;
    int fromRow, toRow;
    const char* text;
    const char* file;
  };
  const Shot shots[] = {
      {velunor::Category::Area, 2, 1, "3", "page-area.png"},
      {velunor::Category::Length, 1, 3, "1", "page-length.png"},
      {velunor::Category::Mass, 5, 2, "154.3", "page-mass.png"},
      {velunor::Category::Temperature, 0, 1, "37", "page-temperature.png"},
      {velunor::Category::Volume, 5, 6, "2", "page-volume.png"},
  };
  for (const Shot& shot : shots) {
    const auto find = [&](const velunor::form::Control& control) {
      return window.findChild<QWidget*>(velunor::toQString(control.name));
    };
    using velunor::form::PageRole;
    window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(find(velunor::form::tabSheet(shot.category)));
    qobject_cast<QListWidget*>(
        find(velunor::form::pageControl(shot.category, PageRole::FromListBox)))
        ->setCurrentRow(shot.fromRow);
    qobject_cast<QListWidget*>(find(velunor::form::pageControl(shot.category, PageRole::ToListBox)))
        ->setCurrentRow(shot.toRow);
    auto* input = qobject_cast<velunor::LongLineEdit*>(
        find(velunor::form::pageControl(shot.category, PageRole::FromEdit)));
    input->setText(QString());
    input->setText(QString::fromLatin1(shot.text));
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
