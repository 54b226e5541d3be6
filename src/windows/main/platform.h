#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace zorvane {

/// Desktop services that differ between platforms: the global hot key Alt+E.
/// The X11 implementation grabs the key on the root window; the null one does nothing
/// (offscreen tests, Wayland).
class PlatformGlue {
 public:
  virtual ~PlatformGlue() = default;
  /// Registers Alt+E; false when the key could not be grabbed (ignored by the caller).
  virtual bool grabHotKey(std::function<void()> onPressed) = 0;
  virtual void releaseHotKey() = 0;

  /// The implementation for the running platform ("xcb" gets the X11 one).
  static std::unique_ptr<PlatformGlue> Create();
};

class NullPlatformGlue : public PlatformGlue {
 public:
  bool grabHotKey(std::function<void()>) override { return false; }
  void releaseHotKey() override {}
};

}  // namespace zorvane
