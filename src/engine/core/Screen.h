// The screen of one runtime: its size in pixels follows the window (or the headless size).
#pragma once

namespace engine {

enum class Orientation { Portrait, Landscape };

class Screen {
  public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    Orientation GetOrientation() const {
        return height_ >= width_ ? Orientation::Portrait : Orientation::Landscape;
    }
    // Keeps the device awake while a screen needs it (the hub and the games ask for it).
    bool NeverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool on) { neverSleep_ = on; }

  private:
    int width_ = 540;
    int height_ = 960;
    bool neverSleep_ = false;
};

}  // namespace engine
