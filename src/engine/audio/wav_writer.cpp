/*
 * Turns float samples into a 16-bit PCM WAV file on disk. Open writes a 44-byte header that claims
 * no data, Write appends samples and counts frames, and Close goes back to rewrite the header from
 * that count. A failed write or seek sets a flag that stays set until the next Open, so the result
 * of Close speaks for the whole file.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {

// WAV numbers are little-endian; writing them byte by byte gives the same file on any host.
void Put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xff);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}
void Put32(unsigned char* p, uint32_t v) {
  Put16(p, v & 0xffff);
  Put16(p + 2, v >> 16);
}

std::array<unsigned char, 44> Header(int rate, int channels, uint64_t frames) {
  const uint64_t dataBytes64 = frames * static_cast<uint64_t>(channels) * 2;
  // A WAV cannot say more than 4 GiB; a longer run keeps the largest size it can.
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(dataBytes64, 0xffffffffu - 36));
  std::array<unsigned char, 44> h{};
  std::copy_n("RIFF", 4, h.begin());
  // The RIFF size counts what follows its own field, 36 header bytes plus the data. The cap above
  // leaves room for those 36, so the sum cannot wrap. One second of 48000 Hz stereo has 192000
  // data bytes and 192036 here.
  Put32(&h[4], 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h.begin() + 8);
  Put32(&h[16], 16);
  Put16(&h[20], 1);  // integer PCM
  Put16(&h[22], static_cast<uint32_t>(channels));
  Put32(&h[24], static_cast<uint32_t>(rate));
  Put32(&h[28], static_cast<uint32_t>(rate * channels * 2));
  Put16(&h[32], static_cast<uint32_t>(channels * 2));
  Put16(&h[34], 16);
  std::copy_n("data", 4, h.begin() + 36);
  Put32(&h[40], dataBytes);
  return h;
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
  Close();
  if (channels < 1 || channels > 2 || sampleRate <= 0) {
    log::Error("WavWriter::Open: unsupported format ({} channels, {} Hz) for \"{}\"", channels, sampleRate, path);
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    log::Error("WavWriter::Open: cannot create \"{}\"", path);
    return false;
  }
  path_ = path;
  channels_ = channels;
  rate_ = sampleRate;
  frames_ = 0;
  failed_ = false;
  const auto h = Header(sampleRate, channels, 0);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  return !failed_;
}

bool WavWriter::Write(const float* interleaved, size_t frames) {
  if (!file_) return false;
  const size_t n = frames * static_cast<size_t>(channels_);
  unsigned char buf[4096];
  size_t fill = 0;
  for (size_t i = 0; i < n; ++i) {
    float s = interleaved[i];
    // A NaN would pass through the clamp unchanged and has no defined integer value.
    if (!(s == s)) s = 0;  // NaN
    s = std::clamp(s, -1.0f, 1.0f);
    const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
    Put16(buf + fill, static_cast<uint16_t>(v));
    fill += 2;
    // Each sample adds 2 bytes and the buffer size is even, so the fill level meets it exactly.
    if (fill == sizeof buf) {
      if (std::fwrite(buf, 1, fill, file_) != fill) failed_ = true;
      fill = 0;
    }
  }
  if (fill && std::fwrite(buf, 1, fill, file_) != fill) failed_ = true;
  frames_ += frames;
  if (failed_) log::Error("WavWriter::Write: writing \"{}\" failed", path_);
  return !failed_;
}

bool WavWriter::Close() {
  // Closing twice is harmless, which lets the destructor call this after an explicit Close.
  if (!file_) return true;
  // Rewrite the header with the final sizes.
  const auto h = Header(rate_, channels_, frames_);
  if (std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  // Buffered bytes may reach the disk only here, so a full disk can first show up in this result.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) log::Error("WavWriter::Close: \"{}\" is incomplete", path_);
  return !failed_;
}

bool WavWriter::WriteFile(const std::string& path, const std::vector<float>& interleaved, int sampleRate,
                          int channels) {
  WavWriter w;
  if (!w.Open(path, sampleRate, channels)) return false;
  // The result can be dropped because Close reports the same failure. Open has already refused a
  // channel count of 0, so the division is sound.
  w.Write(interleaved.data(), interleaved.size() / static_cast<size_t>(channels));
  return w.Close();
}

}  // namespace eng
