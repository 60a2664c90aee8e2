#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/printer.h"
#include "platform/web/course_store.h"

namespace qw {

// The machine in a web page (built with Emscripten): the 80x25 text screen
// drawn on the page's canvas with the PC's 8x16 font, keys from the page's
// keyboard events, tunes through Web Audio once the first key has been
// pressed (browsers allow sound only then), and the screen as text in the
// page's live region for screen readers. A wait gives the page back to the
// browser (ASYNCIFY) until a key comes or the time is up.
class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  double Now() override;
  double TimeOfDay() override;
  std::optional<DateTime> LocalDateTime() override;
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override;
  void Present(const Screen& screen) override;
  void StartTune(std::span<const TuneNote> notes) override;
  bool Audible() override;
  void Bell() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The course directory in the browser's own storage (localStorage, which
// keeps a file when the call returns and says at once when it cannot).
class BrowserStore : public FileStore {
 public:
  // Whether the browser lets the page keep files at all (not in some
  // private modes, or where the user forbids it).
  static bool Available();

  std::vector<std::string> Names() override;
  std::optional<std::string> Get(const std::string& name) override;
  bool Put(const std::string& name, std::string_view bytes) override;
  void Remove(const std::string& name) override;
  bool ReplaceAll(
      const std::vector<std::pair<std::string, std::string>>& files) override;
};

// The printer: a job, once ended, becomes the certificate's print-ready
// page, which the page offers to print through the browser's dialog.
class WebPrinter : public Printer {
 public:
  void NameJob(std::string_view title) override { title_ = title; }
  bool Send(std::string_view bytes) override;
  bool EndJob() override;

 private:
  std::string title_ = "Certificate";
  std::string job_;
};

// What the page's own links reach: the course directory to download or
// load, the report's web page.
void ServePage(FileStore& store, std::function<std::string()> report_page);
// The program the page's address names to start with (the page
// "index.html?program=final" starts the final test, as `quillowick final`
// does), or an empty string.
std::string PageProgram();
// Says `text` on the page, beside the screen.
void PageNotice(std::string_view text);

}  // namespace qw
