#pragma once

#include <string_view>

namespace qw {

// The printer: a byte stream. Every failure while sending is a printer error
// for the program to show; bytes already sent stay sent.
class Printer {
 public:
  virtual ~Printer() = default;
  // Names the job that the next Send begins, up to its EndJob: the name a
  // print spooler lists it by and the title of a page drawn as a PDF
  // (UTF-8, no control character). A job not named has the printer's own
  // default; a device that takes bytes alone has nowhere to put a name.
  virtual void NameJob(std::string_view title) = 0;
  // Sends bytes as they stand; false on a printer error.
  virtual bool Send(std::string_view bytes) = 0;
  // Ends the job so that it prints; false on a printer error.
  virtual bool EndJob() = 0;
};

}  // namespace qw
