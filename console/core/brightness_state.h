#pragma once
// The display brightness as the console keeps it: the value for a running
// and for a standing game clock, and the clock state the multisport console
// reported last. The brightness track bar and the main game packet share it.

namespace vistrel::console {

struct BrightnessState {
    // The game clock runs (set only while "Auto Brightness" is on).
    bool ClockRunning = false;
    // "Client Brightness running" and "Client Brightness not running", 0..255.
    int BrightnessRunning = 255;
    int BrightnessNotRunning = 255;
};

} // namespace vistrel::console
