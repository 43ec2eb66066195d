/*
 * Sends the Ok click through the same guarded dispatch as the description's events.
 */
#include "behaviour/about_form_handlers.h"

namespace velunor {

void AboutFormHandlers::run(const form::Handler& handler) noexcept {
  runGuarded(errorReport_, [this, &handler] {
    // A handler of another kind is ignored, without a report.
    if (handler.kind == form::Handler::Kind::AboutClose) closeDialog();
  });
}

void AboutFormHandlers::aboutCloseButtonClick() {
  run(form::Handler::command(form::Handler::Kind::AboutClose));
}

}  // namespace velunor
