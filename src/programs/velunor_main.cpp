// velunor: the converter window.
#include <fcntl.h>

#include <cerrno>

#include "window/application.h"

namespace {

// Standard input, output and error, each closed one opened on /dev/null,
// before anything else opens a file: else the next file or connection
// opened takes the closed one's number, and what is written to standard
// error (Qt's warnings) goes into it (the X server's connection, which then
// ends, and no window appears).
void openClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest number free is the closed one's.
    open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);  // kept open for good
  }
}

}  // namespace

int main(int /*argc*/, char** argv) {
  openClosedStandardDescriptors();
  return velunor::runApplication(argv[0]);
}
