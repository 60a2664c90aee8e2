#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

#include "platform/palette.h"
#include "platform/pc/pc_font.h"
#include "platform/pc/printer_codes.h"
#include "platform/pc/text_pixels.h"
#include "platform/screen.h"
#include "platform/sound/tone_stream.h"
#include "platform/web/certificate_page.h"
#include "platform/web/web_keys.h"

// The page's side. The page (index.html) gives `quillowickPage` its
// functions for what it shows beside the canvas; everything here works
// without them too. It is JavaScript, which clang-format would break.
// clang-format off

// Listens for keys: each keydown goes to qw_key_down at once, so that the
// browser's own use of a key the course takes is prevented; the first one
// starts the sound, as browsers allow only after the user's action.
EM_JS(void, qw_page_start, (char* key_text, int size), {
  Module.qwSources = [];
  const page = () => window.quillowickPage || {};
  Module.qwPage = page;
  Module.qwStartAudio = () => {
    if (Module.qwAudio === undefined) {
      const Context = window.AudioContext || window.webkitAudioContext;
      try {
        Module.qwAudio = Context ? new Context() : null;
      } catch (error) {
        Module.qwAudio = null;
      }
    }
    if (!Module.qwAudio) {
      return;
    }
    if (Module.qwAudio.state === "suspended" && !Module.qwAudioResting) {
      Module.qwAudio.resume();
    }
    if (Module.qwSources.length === 0) {
      Module.qwAudioRestSoon();
    }
  };
  Module.qwAudioRestSoon = () => {
    clearTimeout(Module.qwAudioRest);
    Module.qwAudioRest = setTimeout(() => {
      const audio = Module.qwAudio;
      if (Module.qwSources.length === 0 && audio.state === "running") {
        Module.qwAudioResting = true;
        audio.suspend();
      }
    }, 2000);
  };
  window.addEventListener("keydown", event => {
    Module.qwStartAudio();
    const half = size >> 1;
    stringToUTF8(event.code, key_text, half);
    stringToUTF8(event.key.length <= 4 ? event.key : "", key_text + half, half);
    const flags = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                  (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
                  (event.repeat ? 16 : 0) |
                  (event.getModifierState("CapsLock") ? 32 : 0) |
                  (event.getModifierState("NumLock") ? 64 : 0);
    if (Module._qw_key_down(flags)) {
      event.preventDefault();
    }
    if (Module.qwWake) {
      Module.qwWake();
    }
  });
});

// Sleeps until a key wakes it or `milliseconds` have passed (never, when
// negative), giving the page back to the browser meanwhile.
EM_ASYNC_JS(void, qw_sleep, (double milliseconds), {
  await new Promise(resolve => {
    let timer = null;
    const done = () => {
      if (timer !== null) {
        clearTimeout(timer);
      }
      Module.qwWake = null;
      resolve();
    };
    if (milliseconds >= 0) {
      timer = setTimeout(done, milliseconds);
    }
    Module.qwWake = done;
  });
});

EM_JS(void, qw_draw, (const std::uint8_t* rgba, int x, int y, int width,
                      int height, int border_rgb), {
  const canvas = document.getElementById("screen");
  if (!canvas) {
    return;
  }
  if (!Module.qwContext) {
    Module.qwContext = canvas.getContext("2d", {alpha: false});
  }
  if (width > 0 && height > 0) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.qwContext.putImageData(new ImageData(pixels, width, height), x, y);
  }
  const colour = "#" + border_rgb.toString(16).padStart(6, "0");
  if (canvas.parentElement && canvas.parentElement.style.backgroundColor !== colour) {
    canvas.parentElement.style.backgroundColor = colour;
  }
});

EM_JS(void, qw_mirror, (const char* utf8), {
  const region = document.getElementById("screen-text");
  if (region) {
    region.textContent = UTF8ToString(utf8);
  }
});

EM_JS(void, qw_notice, (const char* utf8), {
  const show = Module.qwPage().showNotice;
  if (show) {
    show(UTF8ToString(utf8));
  }
});

EM_JS(void, qw_flash, (), {
  const flash = Module.qwPage().flash;
  if (flash) {
    flash();
  }
});

EM_JS(void, qw_show_certificate, (const char* html), {
  const show = Module.qwPage().showCertificate;
  if (show) {
    show(UTF8ToString(html));
  }
});

EM_JS(double, qw_time_of_day, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
         now.getMilliseconds() / 1000;
});

EM_JS(void, qw_local_date, (int* out), {
  const now = new Date();
  const fields = [now.getFullYear(), now.getMonth() + 1, now.getDate(),
                  now.getHours(), now.getMinutes(), now.getSeconds(),
                  -now.getTimezoneOffset()];
  for (let i = 0; i < fields.length; ++i) {
    HEAP32[(out >> 2) + i] = fields[i];
  }
});

// Between tunes the page suspends the context (Module.qwAudioResting): a
// running one renders silence all the time, a few per cent of a core. A
// resting one still counts as heard, and the next tune resumes it.
EM_JS(int, qw_audio_rate, (), {
  const audio = Module.qwAudio;
  const usable = audio && (audio.state === "running" ||
                           (audio.state === "suspended" && Module.qwAudioResting));
  return usable ? audio.sampleRate : 0;
});

EM_JS(double, qw_audio_time, (), {
  return Module.qwAudio ? Module.qwAudio.currentTime : 0;
});

EM_JS(void, qw_audio_play, (const std::int16_t* samples, int count,
                            int rate, double when), {
  const audio = Module.qwAudio;
  if (!audio || count <= 0) {
    return;
  }
  const buffer = audio.createBuffer(1, count, rate);
  const channel = buffer.getChannelData(0);
  const source16 = new Int16Array(HEAP16.buffer, samples, count);
  for (let i = 0; i < count; ++i) {
    channel[i] = source16[i] / 32768;
  }
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.onended = () => {
    Module.qwSources = Module.qwSources.filter(kept => kept !== source);
    if (Module.qwSources.length === 0) {
      Module.qwAudioRestSoon();
    }
  };
  Module.qwSources.push(source);
  source.start(when);
  clearTimeout(Module.qwAudioRest);
  if (Module.qwAudioResting) {
    Module.qwAudioResting = false;
    audio.resume();
  }
});

EM_JS(void, qw_audio_drop, (), {
  for (const source of Module.qwSources) {
    source.stop();
  }
  Module.qwSources = [];
});

// The store: each file under "quillowick:GENERATION:NAME", its bytes one
// character each; "quillowick:course" names the generation in use, so that
// a whole course loaded replaces the old one in one step.
EM_JS(int, qw_store_available, (), {
  try {
    const storage = window.localStorage;
    storage.setItem("quillowick:probe", "1");
    storage.removeItem("quillowick:probe");
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, qw_store_generation, (), {
  try {
    return Number(window.localStorage.getItem("quillowick:course") || "0") | 0;
  } catch (error) {
    return 0;
  }
});

EM_JS(char*, qw_store_names, (int generation), {
  const prefix = "quillowick:" + generation + ":";
  const names = [];
  try {
    const storage = window.localStorage;
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (key.startsWith(prefix)) {
        names.push(key.substring(prefix.length));
      }
    }
  } catch (error) {
  }
  const text = names.join("\n");
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(std::uint8_t*, qw_store_get, (int generation, const char* name,
                                    int* size), {
  let bytes = null;
  try {
    bytes = window.localStorage.getItem(
        "quillowick:" + generation + ":" + UTF8ToString(name));
  } catch (error) {
    bytes = null;
  }
  if (bytes === null) {
    HEAP32[size >> 2] = -1;
    return 0;
  }
  const out = _malloc(bytes.length + 1);
  for (let i = 0; i < bytes.length; ++i) {
    HEAPU8[out + i] = bytes.charCodeAt(i) & 255;
  }
  HEAP32[size >> 2] = bytes.length;
  return out;
});

EM_JS(int, qw_store_put, (int generation, const char* name,
                          const std::uint8_t* bytes, int size), {
  let text = "";
  for (let at = 0; at < size; at += 8192) {
    text += String.fromCharCode.apply(
        null, HEAPU8.subarray(bytes + at, bytes + Math.min(size, at + 8192)));
  }
  try {
    window.localStorage.setItem(
        "quillowick:" + generation + ":" + UTF8ToString(name), text);
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(void, qw_store_remove, (int generation, const char* name), {
  try {
    window.localStorage.removeItem(
        "quillowick:" + generation + ":" + UTF8ToString(name));
  } catch (error) {
  }
});

EM_JS(int, qw_store_use, (int generation), {
  try {
    window.localStorage.setItem("quillowick:course", String(generation));
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(char*, qw_page_program, (), {
  const name = new URLSearchParams(window.location.search).get("program") || "";
  const size = lengthBytesUTF8(name) + 1;
  const out = _malloc(size);
  stringToUTF8(name, out, size);
  return out;
});

// clang-format on

namespace qw {
namespace {

// What a keydown writes for qw_key_down: its code, then its key, each
// NUL-ended in its half.
constexpr int kKeyTextSize = 128;
std::array<char, kKeyTextSize> key_text{};

// Tunes: written this many frames at a time, and never more than this far
// ahead (a tune longer than any the programs play is cut there).
constexpr long kChunk = 1024;
constexpr double kMostAhead = 30;

// The backend that takes keys now, while a program waits.
struct KeyTaker {
  KeyBuffer* keys = nullptr;
  WebKeyState state;
};
KeyTaker taker;

FileStore* page_store = nullptr;
std::function<std::string()> page_report;

// A string the page takes over and frees.
char* ForThePage(std::string_view text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = '\0';
  return out;
}

}  // namespace

struct WebBackend::Parts {
  TextPicture picture{kPcFont};
  std::vector<std::uint8_t> rgba;
  const Screen* drawn_screen = nullptr;
  std::uint64_t drawn_version = 0;
  std::uint64_t mirrored_version = 0;
  bool drawn_text_blink = true;
  bool drawn_cursor_blink = true;
  int drawn_border = -1;
  // The sound: the stream of samples, made when Web Audio first runs, and
  // where on its clock (in frames) the next samples go.
  std::optional<ToneStream> tones;
  int rate = 0;
  double write_frame = 0;

  void Draw(const Screen& screen, double now) {
    const bool text_blink = BlinkShown(now, kTextBlinkHalfPeriod);
    const bool cursor_blink = BlinkShown(now, kCursorBlinkHalfPeriod);
    const bool changed =
        drawn_screen != &screen || drawn_version != screen.version();
    if (!changed && drawn_text_blink == text_blink &&
        drawn_cursor_blink == cursor_blink) {
      return;
    }
    const PixelRect rect = picture.Update(
        {screen.cells(), screen.cursor_row(), screen.cursor_column(),
         screen.cursor_visible(), text_blink, cursor_blink});
    const int border = screen.border() & 15;
    if (!rect.empty() || border != drawn_border) {
      rgba.resize(static_cast<std::size_t>(rect.width * rect.height * 4));
      std::size_t at = 0;
      for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
          const std::uint32_t rgb =
              picture.pixels()[static_cast<std::size_t>(y * kPictureWidth + x)];
          rgba[at++] = static_cast<std::uint8_t>(rgb >> 16);
          rgba[at++] = static_cast<std::uint8_t>(rgb >> 8);
          rgba[at++] = static_cast<std::uint8_t>(rgb);
          rgba[at++] = 255;
        }
      }
      qw_draw(rgba.data(), rect.x, rect.y, rect.width, rect.height,
              static_cast<int>(kPalette[static_cast<std::size_t>(border)]));
      drawn_border = border;
    }
    if (changed && screen.version() != mirrored_version) {
      Mirror(screen);
    }
    drawn_screen = &screen;
    drawn_version = screen.version();
    drawn_text_blink = text_blink;
    drawn_cursor_blink = cursor_blink;
  }

  // The screen's rows as text, blanks at their ends left out.
  void Mirror(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
      std::string line = screen.RowText(row);
      line.erase(line.find_last_not_of(' ') + 1);
      text += line;
      text += '\n';
    }
    qw_mirror(text.c_str());
    mirrored_version = screen.version();
  }
};

WebBackend::WebBackend() : parts_(std::make_unique<Parts>()) {
  qw_page_start(key_text.data(), kKeyTextSize);
}

WebBackend::~WebBackend() = default;

double WebBackend::Now() {
  return emscripten_get_now() / 1000;
}

double WebBackend::TimeOfDay() {
  return qw_time_of_day();
}

std::optional<DateTime> WebBackend::LocalDateTime() {
  std::array<int, 7> fields{};
  qw_local_date(fields.data());
  return DateTime{fields[0], fields[1], fields[2], fields[3],
                  fields[4], fields[5], fields[6]};
}

void WebBackend::Wait(double deadline,
                      bool wake_on_key,
                      const Screen& screen,
                      KeyBuffer& keys) {
  const std::size_t keys_before = keys.codes.size();
  taker.keys = &keys;
  for (;;) {
    double now = Now();
    parts_->Draw(screen, now);
    if ((wake_on_key && keys.codes.size() > keys_before) || now >= deadline) {
      break;
    }
    const double until = std::min(deadline, NextBlink(screen, now));
    // Rounded up, so that the wait never ends a hair early and goes round
    // again.
    qw_sleep(std::isinf(until) ? -1.0 : std::ceil((until - now) * 1000));
  }
  taker.keys = nullptr;
}

void WebBackend::Present(const Screen& screen) {
  parts_->Draw(screen, Now());
}

void WebBackend::StartTune(std::span<const TuneNote> notes) {
  Parts& parts = *parts_;
  const int rate = qw_audio_rate();
  if (rate <= 0) {
    return;
  }
  if (!parts.tones || parts.rate != rate) {
    // Web Audio plays what is scheduled without running dry between
    // chunks: one chunk ahead is all it needs held.
    parts.tones.emplace(static_cast<unsigned>(rate), kChunk, kChunk);
    parts.rate = rate;
    parts.write_frame = 0;
  }
  // The output's sample clock is Web Audio's: what is queued is what has
  // been scheduled beyond its present frame.
  const double current = std::floor(qw_audio_time() * rate);
  parts.write_frame = std::max(parts.write_frame, current);
  if (parts.tones->Ask(notes, Now())) {
    qw_audio_drop();
    parts.write_frame = current;
  }
  std::vector<std::int16_t> samples;
  const auto most = static_cast<std::size_t>(kMostAhead * rate);
  for (;;) {
    const auto queued = static_cast<long>(
        parts.write_frame + static_cast<double>(samples.size()) - current);
    const ToneStream::Step step = parts.tones->Next(queued);
    if (step.kind != ToneStream::Step::kWrite || samples.size() >= most) {
      break;
    }
    const std::size_t at = samples.size();
    samples.resize(at + static_cast<std::size_t>(step.frames));
    parts.tones->Fill(std::span(samples).subspan(at));
  }
  qw_audio_play(samples.data(), static_cast<int>(samples.size()), rate,
                parts.write_frame / rate);
  parts.write_frame += static_cast<double>(samples.size());
}

bool WebBackend::Audible() {
  return qw_audio_rate() > 0;
}

void WebBackend::Bell() {
  // A page has no bell: it flashes the screen's border instead.
  qw_flash();
}

bool BrowserStore::Available() {
  return qw_store_available() != 0;
}

namespace {

std::vector<std::string> NamesOf(int generation) {
  char* joined = qw_store_names(generation);
  std::vector<std::string> names;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  std::free(joined);
  return names;
}

}  // namespace

std::vector<std::string> BrowserStore::Names() {
  return NamesOf(qw_store_generation());
}

std::optional<std::string> BrowserStore::Get(const std::string& name) {
  int size = 0;
  std::uint8_t* bytes =
      qw_store_get(qw_store_generation(), name.c_str(), &size);
  if (size < 0) {
    return std::nullopt;
  }
  std::string file(reinterpret_cast<const char*>(bytes),
                   static_cast<std::size_t>(size));
  std::free(bytes);
  return file;
}

bool BrowserStore::Put(const std::string& name, std::string_view bytes) {
  if (qw_store_put(qw_store_generation(), name.c_str(),
                   reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   static_cast<int>(bytes.size())) != 0) {
    return true;
  }
  PageNotice(
      "The browser refused to keep a file (its storage is full or "
      "forbidden): the last save was not kept.");
  return false;
}

void BrowserStore::Remove(const std::string& name) {
  qw_store_remove(qw_store_generation(), name.c_str());
}

bool BrowserStore::ReplaceAll(
    const std::vector<std::pair<std::string, std::string>>& files) {
  const int old = qw_store_generation();
  const int next = old + 1;
  const auto drop = [](int generation) {
    for (const std::string& name : NamesOf(generation)) {
      qw_store_remove(generation, name.c_str());
    }
  };
  drop(next);
  for (const auto& [name, bytes] : files) {
    if (qw_store_put(next, name.c_str(),
                     reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<int>(bytes.size())) == 0) {
      drop(next);
      return false;
    }
  }
  if (qw_store_use(next) == 0) {
    drop(next);
    return false;
  }
  drop(old);
  return true;
}

bool WebPrinter::Send(std::string_view bytes) {
  job_ += bytes;
  return true;
}

bool WebPrinter::EndJob() {
  const PrintedJob job = ReadPrinterCodes(job_);
  job_.clear();
  qw_show_certificate(CertificateHtml(job, title_).c_str());
  return true;
}

void ServePage(FileStore& store, std::function<std::string()> report_page) {
  page_store = &store;
  page_report = std::move(report_page);
}

std::string PageProgram() {
  char* name = qw_page_program();
  std::string program = name;
  std::free(name);
  return program;
}

void PageNotice(std::string_view text) {
  qw_notice(std::string(text).c_str());
}

}  // namespace qw

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE int qw_key_down(int flags) {
  using qw::key_text;
  if (qw::taker.keys == nullptr) {
    return 0;
  }
  const qw::WebKeyEvent event{.code = key_text.data(),
                              .key = key_text.data() + qw::kKeyTextSize / 2,
                              .shift = (flags & 1) != 0,
                              .ctrl = (flags & 2) != 0,
                              .alt = (flags & 4) != 0,
                              .meta = (flags & 8) != 0,
                              .repeat = (flags & 16) != 0,
                              .caps_lock = (flags & 32) != 0,
                              .num_lock = (flags & 64) != 0};
  return qw::TakeKeyDown(event, qw::taker.state, *qw::taker.keys) ? 1 : 0;
}

// The course directory as a tar archive; its size in `size`.
EMSCRIPTEN_KEEPALIVE char* qw_pack_course(int* size) {
  const std::string archive =
      qw::page_store ? qw::PackCourse(*qw::page_store) : std::string();
  *size = static_cast<int>(archive.size());
  return qw::ForThePage(archive);
}

// Loads a course archive; returns why it was not loaded, or "".
EMSCRIPTEN_KEEPALIVE char* qw_load_course(const char* bytes, int size) {
  if (qw::page_store == nullptr) {
    return qw::ForThePage("this browser keeps no files for the course");
  }
  // Whatever the file holds, the page gets an answer, never an exception.
  try {
    return qw::ForThePage(
        qw::LoadCourse(std::string_view(bytes, static_cast<std::size_t>(size)),
                       *qw::page_store));
  } catch (const std::exception&) {
    return qw::ForThePage("the file cannot be read as a course archive");
  }
}

EMSCRIPTEN_KEEPALIVE char* qw_report_page() {
  return qw::ForThePage(qw::page_report ? qw::page_report() : std::string());
}

}  // extern "C"
