#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qw {

// Square-wave tones through the sound system's default output. The device is
// opened by a thread of its own, so that starting up does not wait for it;
// until it is open (or when it cannot be opened) tones are not heard.
class TonePlayer {
 public:
  TonePlayer();
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Starts a tone and returns at once; it replaces a tone still sounding.
  void Start(double hertz, double seconds);
  // Whether the device is open, so that tones are heard.
  bool ready() const { return ready_.load(); }

 private:
  struct Request {
    double hertz = 0;
    double seconds = 0;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool pending_ = false;
  Request request_;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

}  // namespace qw
