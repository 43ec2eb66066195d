// velunor: the converter window.
#include "window/application.h"

int main(int /*argc*/, char** argv) {
  return velunor::runApplication(argv[0]);
}
