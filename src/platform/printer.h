#pragma once

#include <string_view>

namespace qw {

// The printer: a byte stream. Every failure while sending is a printer error
// for the program to show; bytes already sent stay sent.
class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes as they stand; false on a printer error.
  virtual bool Send(std::string_view bytes) = 0;
  // Ends the job so that it prints; false on a printer error.
  virtual bool EndJob() = 0;
};

}  // namespace qw
