/*
 * Sets SDL_AUDIODRIVER to a driver that does not exist and checks that master() throws an
 * AudioDeviceExc whose message mentions audio and the driver's name. It then checks that a second
 * call succeeds once the variable names SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/Context.h"
#include "audio/Exception.h"

using namespace fw::audio;

namespace {

TEST(OutputDevice, ThatCannotBeOpenedRaisesADeviceExceptionNamingTheFailure) {
  // The final argument 1 overwrites any value already set, such as one from the test environment.
  setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
  try {
    master();
    FAIL() << "no exception";
  } catch (const AudioDeviceExc& e) {
    EXPECT_NE(std::string(e.what()).find("audio"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no_such_audio_driver"), std::string::npos) << e.what();
  }
  // A later attempt with a working driver opens the device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(master(), nullptr);
}

}  // namespace
