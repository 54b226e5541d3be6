// The X11 hot key lives in this file only: X11's headers define macros that clash with Qt.
#include "windows/main/platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#if defined(ZORVANE_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#endif

namespace zorvane {

#if defined(ZORVANE_HAVE_X11)
namespace {

// Cleared before each grab attempt, set by RecordGrabError while the grabs run, and read right
// after the XSync that flushes them.
bool g_grabFailed = false;

// Installed only around the XGrabKey calls, in place of the default handler; it notes BadAccess
// and returns 0 for every error.
int RecordGrabError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) g_grabFailed = true;  // another program holds the key
  return 0;
}

// grabHotKey grabs Alt+E in four lock combinations on the root window and installs this object as
// a native event filter. nativeEventFilter turns a matching key press into the stored callback,
// and releaseHotKey undoes both steps; the destructor releases too.
class X11PlatformGlue : public PlatformGlue, public QAbstractNativeEventFilter {
 public:
  explicit X11PlatformGlue(Display* display) : m_display(display) {}
  ~X11PlatformGlue() override { releaseHotKey(); }

  bool grabHotKey(std::function<void()> onPressed) override {
    // A repeated grab first drops the earlier one, so the old grabs and the filter are not left
    // behind.
    releaseHotKey();
    m_keycode = XKeysymToKeycode(m_display, XK_e);
    // A keycode of 0 means the keyboard map has no key for the E keysym.
    if (m_keycode == 0) return false;
    const Window root = DefaultRootWindow(m_display);
    g_grabFailed = false;
    XErrorHandler previous = XSetErrorHandler(RecordGrabError);
    // Grab with and without NumLock and CapsLock, so the key works whatever the lock state.
    for (unsigned int locks : kLockMasks)
      XGrabKey(m_display, m_keycode, Mod1Mask | locks, root, True, GrabModeAsync, GrabModeAsync);
    // XSync makes the server answer every XGrabKey now, so any BadAccess reaches RecordGrabError
    // before the previous handler is put back.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (g_grabFailed) {
      // undo the grabs that did succeed
      for (unsigned int locks : kLockMasks) XUngrabKey(m_display, m_keycode, Mod1Mask | locks, root);
      XSync(m_display, False);
      return false;
    }
    m_onPressed = std::move(onPressed);
    m_grabbed = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
  }

  void releaseHotKey() override {
    if (!m_grabbed) return;
    const Window root = DefaultRootWindow(m_display);
    for (unsigned int locks : kLockMasks) XUngrabKey(m_display, m_keycode, Mod1Mask | locks, root);
    XSync(m_display, False);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    m_grabbed = false;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The 0x7F mask drops the bit that xcb sets on sent events, so those key presses match as
    // well.
    if ((ev->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
    // With NumLock on, Alt+E arrives as Mod1Mask|Mod2Mask; clearing the lock bits leaves Mod1Mask,
    // which matches. Alt+Shift+E keeps ShiftMask and is not taken.
    const unsigned int state = key->state & ~(LockMask | Mod2Mask);  // ignore CapsLock and NumLock
    if (key->detail != m_keycode || state != Mod1Mask) return false;
    if (m_onPressed) m_onPressed();
    return true;
  }

 private:
  // Every pairing of NumLock (Mod2Mask) and CapsLock (LockMask), used alike for grabbing and
  // ungrabbing.
  static constexpr unsigned int kLockMasks[4] = {0, Mod2Mask, LockMask, Mod2Mask | LockMask};
  Display* m_display;
  KeyCode m_keycode = 0;
  bool m_grabbed = false;
  std::function<void()> m_onPressed;
};

}  // namespace
#endif

// Falls back to the null glue when built without X11, when not running on xcb, or when no X
// display is available.
std::unique_ptr<PlatformGlue> PlatformGlue::Create() {
#if defined(ZORVANE_HAVE_X11)
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
      return std::make_unique<X11PlatformGlue>(x11->display());
  }
#endif
  return std::make_unique<NullPlatformGlue>();
}

}  // namespace zorvane
