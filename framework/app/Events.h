#pragma once

#include <cstdint>

namespace fw::app {

class KeyEvent {
 public:
  static constexpr int KEY_ESCAPE = 27;

  explicit KeyEvent(int code) : mCode(code) {}
  // Printable keys and Escape give their ASCII code.
  int getCode() const { return mCode; }

 private:
  int mCode;
};

class MouseEvent {
 public:
  MouseEvent(int x, int y, uint32_t buttons, float wheelIncrement = 0)
      : mX(x), mY(y), mButtons(buttons), mWheelIncrement(wheelIncrement) {}
  // Pixels of the window's drawable area, origin top-left, y down.
  int getX() const { return mX; }
  int getY() const { return mY; }
  bool isLeftDown() const { return mButtons & kLeft; }
  bool isMiddleDown() const { return mButtons & kMiddle; }
  bool isRightDown() const { return mButtons & kRight; }
  float getWheelIncrement() const { return mWheelIncrement; }

  static constexpr uint32_t kLeft = 1, kMiddle = 2, kRight = 4;

 private:
  int mX, mY;
  uint32_t mButtons;
  float mWheelIncrement;
};

}  // namespace fw::app
