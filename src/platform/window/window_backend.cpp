#include "platform/window/window_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/pc/pc_font.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/text_pixels.h"
#include "platform/screen.h"
#include "platform/sound/tone_player.h"
#include "platform/terminal/local_clock.h"
#include "platform/terminal/terminal_session.h"
#include "platform/window/desktop.h"
#include "platform/window/sdl_sound_output.h"
#include "platform/window/window_icon.h"

namespace qw {
namespace {

// The key mapping names keys by their USB usages; SDL's scancodes are those.
static_assert(SDL_SCANCODE_A == usage::kA && SDL_SCANCODE_Z == usage::kZ);
static_assert(SDL_SCANCODE_RETURN == usage::kEnter);
static_assert(SDL_SCANCODE_ESCAPE == usage::kEscape);
static_assert(SDL_SCANCODE_BACKSPACE == usage::kBackspace);
static_assert(SDL_SCANCODE_TAB == usage::kTab);
static_assert(SDL_SCANCODE_CAPSLOCK == usage::kCapsLock);
static_assert(SDL_SCANCODE_F1 == usage::kF1 && SDL_SCANCODE_F10 == usage::kF10);
static_assert(SDL_SCANCODE_F11 == usage::kF11 &&
              SDL_SCANCODE_F12 == usage::kF12);
static_assert(SDL_SCANCODE_INSERT == usage::kInsert);
static_assert(SDL_SCANCODE_HOME == usage::kHome);
static_assert(SDL_SCANCODE_PAGEUP == usage::kPageUp);
static_assert(SDL_SCANCODE_DELETE == usage::kDelete);
static_assert(SDL_SCANCODE_END == usage::kEnd);
static_assert(SDL_SCANCODE_PAGEDOWN == usage::kPageDown);
static_assert(SDL_SCANCODE_RIGHT == usage::kRight);
static_assert(SDL_SCANCODE_LEFT == usage::kLeft);
static_assert(SDL_SCANCODE_DOWN == usage::kDown);
static_assert(SDL_SCANCODE_UP == usage::kUp);
static_assert(SDL_SCANCODE_KP_ENTER == usage::kKeypadEnter);
static_assert(SDL_SCANCODE_KP_1 == usage::kKeypad1 &&
              SDL_SCANCODE_KP_9 == usage::kKeypad9 &&
              SDL_SCANCODE_KP_0 == usage::kKeypad0 &&
              SDL_SCANCODE_KP_PERIOD == usage::kKeypadPeriod);

// The window opens at the largest whole multiple of the picture that fits
// the screen's work area, up to this; it never shrinks below one.
constexpr int kLargestOpeningScale = 3;
// How long the window flashes for the bell.
constexpr double kFlashSeconds = 0.1;
// How much lighter it is then, out of 255.
constexpr Uint8 kFlashLight = 96;

// While it lives, what the libraries under the window write to the standard
// error goes nowhere when that is a terminal: the one the window was started
// from, which shows them over whatever it holds (ALSA's "cannot find card"
// lines on a machine with no sound device, Wayland's about XDG_RUNTIME_DIR).
// Written to a file or a desktop's log they stay. The program's own
// messages are written after the window is gone.
class LibraryNoiseKeptOffTheTerminal {
 public:
  LibraryNoiseKeptOffTheTerminal() {
    if (isatty(STDERR_FILENO) == 0) {
      return;
    }
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
      return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
      close(saved_);
      saved_ = -1;
    }
    close(nowhere);
  }
  ~LibraryNoiseKeptOffTheTerminal() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  LibraryNoiseKeptOffTheTerminal(const LibraryNoiseKeptOffTheTerminal&) =
      delete;
  LibraryNoiseKeptOffTheTerminal& operator=(
      const LibraryNoiseKeptOffTheTerminal&) = delete;

 private:
  int saved_ = -1;
};

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

struct WindowBackend::Parts {
  // First, so that it outlasts everything of SDL's.
  LibraryNoiseKeptOffTheTerminal quiet;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  TextPicture picture{kPcFont};
  std::optional<TonePlayer> tones;
  const Screen* drawn_screen = nullptr;
  std::uint64_t drawn_version = 0;
  bool drawn_text_blink = true;
  bool drawn_cursor_blink = true;
  // The window shows something else than the picture (it was uncovered,
  // resized, or the border changed): the whole window is drawn again.
  bool present_needed = true;
  bool closed = false;
  int drawn_border = 0;
  // The bell's flash is showing, until `flash_until` (monotonic seconds).
  bool flashing = false;
  double flash_until = 0;
  // Caps Lock has been read from the keyboard once it had the focus.
  bool caps_lock_read = false;
  // The keyboard's Caps Lock as the last key press found it: the text a
  // press makes comes after it, and the state SDL keeps may already be that
  // of a later press waiting in the queue.
  bool keyboard_caps_lock = false;
  // Full screen made by the window itself, where no window manager does
  // it: the place and size it had before.
  std::optional<SDL_Rect> own_full_screen;

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    tones.reset();
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_Quit();
  }

  void MakeTexture() {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                SDL_TEXTUREACCESS_STREAMING, kPictureWidth,
                                kPictureHeight);
    if (texture == nullptr) {
      throw SdlError("cannot make the window's picture");
    }
    picture.Invalidate();
    present_needed = true;
  }

  // The picture scaled by the largest whole multiple that fits, centred,
  // the border colour around it. A window too small for even one (shrunk
  // to a sliver) gets the picture shrunk to fit, rather than nothing.
  void PresentWindow(int border) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    int scale = std::min(width / kPictureWidth, height / kPictureHeight);
    SDL_Rect target{0, 0, kPictureWidth * scale, kPictureHeight * scale};
    if (scale == 0) {
      const double fit = std::min(static_cast<double>(width) / kPictureWidth,
                                  static_cast<double>(height) / kPictureHeight);
      target.w = std::max(1, static_cast<int>(kPictureWidth * fit));
      target.h = std::max(1, static_cast<int>(kPictureHeight * fit));
    }
    target.x = (width - target.w) / 2;
    target.y = (height - target.h) / 2;
    const std::uint32_t rgb = kPalette[static_cast<std::size_t>(border & 15)];
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16),
                           static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    if (flashing) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, kFlashLight);
      SDL_RenderFillRect(renderer, nullptr);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    SDL_RenderPresent(renderer);
    drawn_border = border;
  }

  void Draw(const Screen& screen, double now) {
    if (flashing && now >= flash_until) {
      flashing = false;
      present_needed = true;
    }
    const bool text_blink = BlinkShown(now, kTextBlinkHalfPeriod);
    const bool cursor_blink = BlinkShown(now, kCursorBlinkHalfPeriod);
    if (drawn_screen == &screen && drawn_version == screen.version() &&
        drawn_text_blink == text_blink && drawn_cursor_blink == cursor_blink &&
        !present_needed) {
      return;
    }
    const bool changed_screen =
        drawn_screen != &screen || drawn_version != screen.version();
    const PixelRect rect = picture.Update(
        {screen.cells(), screen.cursor_row(), screen.cursor_column(),
         screen.cursor_visible(), text_blink, cursor_blink});
    if (!rect.empty()) {
      const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
      const std::uint32_t* first =
          picture.pixels().data() +
          static_cast<std::ptrdiff_t>(rect.y) * kPictureWidth + rect.x;
      SDL_UpdateTexture(texture, &area, first,
                        kPictureWidth * static_cast<int>(sizeof *first));
    }
    // A change of the border alone changes the version but no cell.
    if (!rect.empty() || present_needed || changed_screen) {
      PresentWindow(screen.border());
    }
    drawn_screen = &screen;
    drawn_version = screen.version();
    drawn_text_blink = text_blink;
    drawn_cursor_blink = cursor_blink;
    present_needed = false;
  }

  void ToggleFullScreen() {
    present_needed = true;
    if (own_full_screen) {
      SDL_SetWindowSize(window, own_full_screen->w, own_full_screen->h);
      SDL_SetWindowPosition(window, own_full_screen->x, own_full_screen->y);
      own_full_screen.reset();
      return;
    }
    const bool full =
        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full || FullScreenIsManaged(window)) {
      SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    // No window manager (a kiosk, a bare X session): asked for full screen,
    // SDL would draw for the screen's size in a window that keeps its own,
    // and only a corner of the picture would show. The window covers the
    // screen itself instead, which a bare X server lets it do.
    SDL_Rect screen_area{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen_area) !=
        0) {
      return;
    }
    SDL_Rect before{};
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.w, &before.h);
    own_full_screen = before;
    SDL_SetWindowPosition(window, screen_area.x, screen_area.y);
    SDL_SetWindowSize(window, screen_area.w, screen_area.h);
  }

  // After a program released Caps Lock while the keyboard's is on, the
  // keyboard's goes off too, so that its light and the letters agree; where
  // the desktop does not let it, the next press of the key brings the two
  // together again (HandleKey).
  void ReleaseKeyboardCapsLock(const KeyBuffer& keys) {
    if (caps_lock_read && !keys.caps_lock && keyboard_caps_lock &&
        SwitchCapsLockOff(window)) {
      keyboard_caps_lock = false;
      SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() & ~KMOD_CAPS));
    }
  }

  void HandleKey(const SDL_KeyboardEvent& key, KeyBuffer& keys) {
    const Uint16 mod = key.keysym.mod;
    keyboard_caps_lock = (mod & KMOD_CAPS) != 0;
    const KeyPress press{.usage = static_cast<int>(key.keysym.scancode),
                         .shift = (mod & KMOD_SHIFT) != 0,
                         .ctrl = (mod & KMOD_CTRL) != 0,
                         .alt = (mod & KMOD_ALT) != 0,
                         .num_lock = (mod & KMOD_NUM) != 0};
    switch (ActionOf(press)) {
      case KeyAction::kFullScreen:
        if (key.repeat == 0) {
          ToggleFullScreen();
        }
        break;
      case KeyAction::kCapsLock:
        // The course's Caps Lock follows the keyboard's light, as the press
        // has just left it.
        if (key.repeat == 0) {
          keys.caps_lock = keyboard_caps_lock;
          caps_lock_read = true;
        }
        break;
      case KeyAction::kLeave:
        closed = true;
        break;
      case KeyAction::kCodes:
        KeyCodes(press, keys.codes);
        break;
    }
  }

  void Handle(const SDL_Event& event, KeyBuffer& keys) {
    switch (event.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closed = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
                   !caps_lock_read) {
          keyboard_caps_lock = (SDL_GetModState() & KMOD_CAPS) != 0;
          keys.caps_lock = keyboard_caps_lock;
          caps_lock_read = true;
        } else {
          present_needed = true;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        present_needed = true;
        break;
      case SDL_RENDER_DEVICE_RESET:
        MakeTexture();
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key, keys);
        break;
      case SDL_TEXTINPUT:
        TextCodes(event.text.text, keyboard_caps_lock, keys.caps_lock,
                  keys.codes);
        break;
      default:
        break;
    }
  }
};

WindowBackend::WindowBackend(WindowOptions options)
    : parts_(std::make_unique<Parts>()) {
  // A history line written past the file-size limit comes back as a failed
  // write (the line is then ended and skipped).
  IgnoreFileSizeSignal();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software renderer's window surface straight to the display, without
  // an OpenGL texture between (see the renderer below).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A typing course is no film: the screen saver may come.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Quillowick");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quillowick");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw SdlError("cannot open a window");
  }
  // Only a desktop's display: SDL's other drivers (the console's graphics,
  // an offscreen surface) show nobody the window, and wait for events by
  // waking every millisecond.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") {
    throw std::runtime_error("cannot open a window: there is no display (" +
                             driver + " only)");
  }
  Parts& parts = *parts_;
  SDL_Rect usable{0, 0, kPictureWidth * 2, kPictureHeight * 2};
  SDL_GetDisplayUsableBounds(0, &usable);
  const auto scale_within = [&](int width, int height) {
    return std::clamp(std::min(width / kPictureWidth, height / kPictureHeight),
                      1, kLargestOpeningScale);
  };
  int scale = scale_within(usable.w, usable.h);
  parts.window = SDL_CreateWindow("Quillowick", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, kPictureWidth * scale,
                                  kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
  if (parts.window == nullptr) {
    throw SdlError("cannot open a window");
  }
  // The frame the window manager puts round it is known once it is shown:
  // the whole must fit the work area too.
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(parts.window, &top, &left, &bottom, &right) ==
          0 &&
      scale_within(usable.w - left - right, usable.h - top - bottom) < scale) {
    scale = scale_within(usable.w - left - right, usable.h - top - bottom);
    SDL_SetWindowSize(parts.window, kPictureWidth * scale,
                      kPictureHeight * scale);
    SDL_SetWindowPosition(parts.window, SDL_WINDOWPOS_CENTERED,
                          SDL_WINDOWPOS_CENTERED);
  }
  // Smaller, the picture could only be drawn by dropping pixel rows.
  SDL_SetWindowMinimumSize(parts.window, kPictureWidth, kPictureHeight);
  // The window's own icon, for desktops that show no desktop entry's.
  std::vector<std::uint32_t> icon = WindowIconPixels();
  SDL_Surface* icon_surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.data(), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * static_cast<int>(sizeof(std::uint32_t)),
      SDL_PIXELFORMAT_ARGB8888);
  if (icon_surface != nullptr) {
    SDL_SetWindowIcon(parts.window, icon_surface);
    SDL_FreeSurface(icon_surface);
  }
  // Drawn in software: a 640x400 picture scaled needs no graphics card, and
  // the window then maps no OpenGL driver (a hundred megabytes and more).
  parts.renderer = SDL_CreateRenderer(parts.window, -1, SDL_RENDERER_SOFTWARE);
  if (parts.renderer == nullptr) {
    throw SdlError("cannot draw in the window");
  }
  parts.MakeTexture();
  SDL_StartTextInput();
  // Events no program reads are not queued, so they wake no wait.
  for (const Uint32 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                            SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL}) {
    SDL_EventState(type, SDL_IGNORE);
  }
  if (options.sound) {
    // Signals go to the main thread, as in the terminal program.
    const sigset_t blocked = HelperThreadSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    parts.tones.emplace(std::make_unique<SdlSoundOutput>());
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
}

WindowBackend::~WindowBackend() = default;

double WindowBackend::Now() {
  return MonotonicSeconds();
}

double WindowBackend::TimeOfDay() {
  return LocalTimeOfDay();
}

std::optional<DateTime> WindowBackend::LocalDateTime() {
  return qw::LocalDateTime();
}

void WindowBackend::Wait(double deadline,
                         bool wake_on_key,
                         const Screen& screen,
                         KeyBuffer& keys) {
  Parts& parts = *parts_;
  parts.ReleaseKeyboardCapsLock(keys);
  const std::size_t keys_before = keys.codes.size();
  for (;;) {
    double now = Now();
    parts.Draw(screen, now);
    double until = std::min(deadline, NextBlink(screen, now));
    if (parts.flashing) {
      until = std::min(until, parts.flash_until);
    }
    SDL_Event event;
    bool got = false;
    if (until <= now) {
      got = SDL_PollEvent(&event) != 0;
    } else if (std::isinf(until)) {
      got = SDL_WaitEvent(&event) != 0;
    } else {
      // Rounded up, so the wait never ends a hair early and goes round
      // again.
      const double milliseconds =
          std::min(std::ceil((until - now) * 1000), double{INT_MAX});
      got = SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0;
    }
    while (got) {
      parts.Handle(event, keys);
      got = SDL_PollEvent(&event) != 0;
    }
    if (parts.closed) {
      throw WindowClosed();
    }
    now = Now();
    if ((wake_on_key && keys.codes.size() > keys_before) || now >= deadline) {
      return;
    }
  }
}

void WindowBackend::Present(const Screen& screen) {
  parts_->Draw(screen, Now());
}

void WindowBackend::StartTune(std::span<const TuneNote> notes) {
  if (parts_->tones) {
    parts_->tones->Start(notes);
  }
}

bool WindowBackend::Audible() {
  return parts_->tones && parts_->tones->ready();
}

void WindowBackend::Bell() {
  // Rung when tones are not heard, so a sound of the desktop's (the X bell)
  // would be as silent: the window flashes lighter instead, as a terminal's
  // visual bell does, which shows on any desktop, and asks for attention for
  // when it is not in front.
  Parts& parts = *parts_;
  parts.flashing = true;
  parts.flash_until = Now() + kFlashSeconds;
  parts.PresentWindow(parts.drawn_border);
  SDL_FlashWindow(parts.window, SDL_FLASH_BRIEFLY);
}

}  // namespace qw
