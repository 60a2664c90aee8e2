#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qw::kit {

// The error page: a cleared screen, " * * *  E R R O R * * * " in black on
// light grey on row 1, and `lines` in red from row 6. The caller waits for
// the key it needs.
void ShowErrorPage(Machine& machine,
                   std::initializer_list<std::string_view> lines);

// What keeps a class's directory or file from this user, as the disk error
// page says it after its first line: which, and what to run to mend it, on
// rows of the screen's width. None for SharingProblem::Kind::kNone.
std::vector<std::string> SharingProblemLines(const SharingProblem& problem);

// The error page of a read that failed, headed by `failure`: what keeps
// this user out of the class's directory or file and how to mend it, then
// `prompt`, where the disk found that; else `drive_lines`, which say where
// the diskette goes and what to press. The caller waits for the key it
// needs.
void ShowReadError(Machine& machine,
                   std::string_view failure,
                   std::initializer_list<std::string_view> drive_lines,
                   std::string_view prompt);

// The disk error pages below tell the sharing problem the disk found at
// its last failure, where it found one, in place of `drive_line`.

// The disk error page headed by `failure`, with `drive_line` telling where
// the diskette goes; returns when a key has been pressed (a key typed ahead
// counts).
void ShowDiskError(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line);

// The disk error page with a way out, headed by `failure`: "Then press any
// key to try again, or [Esc] to leave without saving." True when the key
// asks for another try, false for Esc (a key typed ahead counts).
bool AskToTryAgain(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line);

// Writes `lines` (each with its line end) as the whole of file `name`. A
// step that fails shows the disk error page and is tried again after a key
// until it succeeds; the old file stays whole until the new one is in place.
// A sharing problem, which only the class's owners can mend, offers Esc as
// well, which leaves the old file as it was.
void WriteUntilDone(Machine& machine,
                    std::string_view name,
                    const std::vector<std::string>& lines,
                    std::string_view failure,
                    std::string_view drive_line);
// The same with a way out where the write may never succeed: the error page
// offers another try or Esc. False when Esc gave up; the old file then stays
// as it was.
bool WriteUnlessGivenUp(Machine& machine,
                        std::string_view name,
                        const std::vector<std::string>& lines,
                        std::string_view failure,
                        std::string_view drive_line);

}  // namespace qw::kit
