#include <exception>
#include <iostream>
#include <memory>

#include "QuillmereApp.h"
#include "app/QuitSignals.h"

int main() {
  // Before anything else, so that Ctrl-C ends even the start-up with status 0.
  fw::app::catchQuitSignals();
  try {
    auto app = std::make_unique<QuillmereApp>();
    // The decodes run while the window and its context are made.
    app->prefetchImages();
    return fw::app::AppBasic::executeLauncher(
        std::move(app), std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
        "QuillmereApp");
  } catch (const std::exception& e) {
    // By now the application is gone, its music with it.
    std::cerr << "QuillmereApp stopped: " << e.what() << std::endl;
    return 1;
  }
}
