// Force-included into every program and kernel target: a program reaches the
// outside world only through the machine, so the ways around it do not
// compile. The system headers that declare them come first, so that the
// standard library itself still compiles.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#pragma GCC poison printf puts fopen cout cerr rand srand time
#pragma GCC poison getenv system exit
