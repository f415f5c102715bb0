#pragma once
// Writes 16-bit PCM WAV files: the headless run's audio track, and sound checks.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False (and a log line) when the file cannot be created or the format is odd.
  bool Open(const std::string& path, int sampleRate, int channels);
  // Appends interleaved frames; samples are clamped to -1..1.
  bool Write(const float* interleaved, size_t frames);
  // Finishes the header with the final sizes. Also done by the destructor.
  bool Close();
  bool isOpen() const { return file_ != nullptr; }

  // The whole file at once.
  static bool WriteFile(const std::string& path, const std::vector<float>& interleaved, int sampleRate,
                        int channels);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int channels_ = 0;
  int rate_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace eng
