#pragma once

#include <string>

#include "tmux_session.h"

namespace qw::e2e {

// Types `line` a few keys at a time onto `row` from `column`, waiting for
// each part to stand there, so that no key waits long in the type-ahead;
// then Enter.
::testing::AssertionResult TypeLine(const TmuxSession& session,
                                    int row,
                                    int column,
                                    const std::string& line);

// One line of a history file, "QWR1 " and `fields`, with its checksum as
// the history's reader checks it (FNV-1a over the line before " sum=") and
// its CR LF.
std::string HistoryLine(const std::string& fields);

// At a RAPIDO level's "Press any key to begin exercise..." page: begins the
// test, reads its lines off the screen, types each under its line a few
// keys at a time, and waits for the results page.
::testing::AssertionResult TypeFaultlessTest(const TmuxSession& session);

}  // namespace qw::e2e
