// Force-included into every program and layer target: a program reaches the
// outside world only through the machine, so the ways around it do not
// compile. The system headers that declare them come first, so that the
// standard library itself still compiles; a header included later that uses
// a poisoned name (<fstream>, <iostream>, <thread>) fails, as it should.
// Not <iostream> itself: each file that includes it sets up the standard
// streams, and with them every locale facet, at the start of every run.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The standard streams and their C forms are macros; the names go.
#undef stdin
#undef stdout
#undef stderr

// Console output: the screen is Screen (machine.screen.Print, PrintAt).
#pragma GCC poison printf vprintf puts putchar cout cerr clog wcout wcerr
#pragma GCC poison stdout stderr fprintf perror
// Console input: keys come from Keyboard (machine.keyboard.ReadKey).
#pragma GCC poison cin wcin stdin scanf getchar
// Files and streams: the course directory is Disk (ReadLines and WriteLines
// over machine.disk); the printer is Printer (machine.printer).
#pragma GCC poison FILE fopen freopen fclose tmpfile popen
#pragma GCC poison ifstream ofstream fstream filebuf
#pragma GCC poison basic_ifstream basic_ofstream basic_fstream
// Clocks: time comes from Clock (machine.clock.Now, Stopwatch).
#pragma GCC poison time localtime gmtime
#pragma GCC poison steady_clock system_clock high_resolution_clock
// Sleeps: waiting is machine.clock.Pause, or machine.keyboard.WaitForKey
// for a wait that a key ends.
#pragma GCC poison sleep_for sleep_until sleep usleep nanosleep
// Threads: programs are single-threaded; a tone takes its time through
// Speaker (machine.speaker.Tone).
#pragma GCC poison thread jthread async pthread_create
// Random numbers: the machine's one generator (machine.random).
#pragma GCC poison rand srand random_device
// The environment and other processes: settings come from the command line
// in main.cpp; another program is Machine::StartProgram.
#pragma GCC poison getenv secure_getenv system
// Leaving: the run ends with Machine::End, and an error is the program's own
// error screen.
#pragma GCC poison exit quick_exit _Exit abort
