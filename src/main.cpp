#include <exception>
#include <iostream>
#include <memory>

#include "QuillmereApp.h"

int main() {
  try {
    return fw::app::AppBasic::executeLauncher(
        std::make_unique<QuillmereApp>(),
        std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16), "QuillmereApp");
  } catch (const std::exception& e) {
    // By now the application is gone, its music with it.
    std::cerr << "QuillmereApp stopped: " << e.what() << std::endl;
    return 1;
  }
}
