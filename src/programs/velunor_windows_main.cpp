// velunor: the converter window, on Windows.
#include <windows.h>

#include "winapi/application.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  return velunor::winapi::runApplication();
}
