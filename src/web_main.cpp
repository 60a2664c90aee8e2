// The course in a web page: the selection page on the page's canvas, the
// course directory in the browser's storage, the certificate printed through
// the browser. Where the browser keeps no files (some private modes, or
// storage forbidden), the page says so and the course runs for a guest.
// The page's address may name the first program, as the command line does:
// index.html?program=final.
#include <string>

#include "platform/machine.h"
#include "platform/web/course_store.h"
#include "platform/web/web_backend.h"
#include "report/report.h"
#include "runner/runner.h"

int main() {
  qw::WebBackend backend;
  qw::BrowserStore store;
  qw::StoreDisk disk(store);
  qw::WebPrinter printer;
  qw::ServePage(store, [&disk] {
    qw::report::LoadError error;
    const std::vector<qw::report::StudentHistory> students =
        qw::report::LoadStudents(disk, "", error);
    return qw::report::ReportHtml(students);
  });
  const bool kept = qw::BrowserStore::Available();
  if (!kept) {
    qw::PageNotice(
        "This browser keeps no files for this page (a private window, or "
        "storage forbidden): the course runs for a guest, and nothing is "
        "saved.");
  }
  // A course program started by name runs for a guest.
  std::string first = qw::PageProgram();
  if (!qw::IsProgramName(first)) {
    first = "SELECT";
  }
  if (!kept && first == "SELECT") {
    first = "SYLLABUS";
  }
  qw::Machine machine(backend, disk, printer);
  try {
    qw::RunPrograms(machine, first);
  } catch (const std::exception& error) {
    qw::PageNotice(std::string("The course stopped: ") + error.what());
    return 1;
  }
  qw::PageNotice("The course has ended. Reload the page to start again.");
  return 0;
}
