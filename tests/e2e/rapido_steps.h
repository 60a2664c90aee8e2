#pragma once

#include "tmux_session.h"

namespace qw::e2e {

// At a RAPIDO level's "Press any key to begin exercise..." page: begins the
// test, reads its lines off the screen, types each under its line a few
// keys at a time, and waits for the results page.
::testing::AssertionResult TypeFaultlessTest(const TmuxSession& session);

}  // namespace qw::e2e
