/*
 * Encodes a surface by handing SDL_image a hand-built SDL_RWops whose callbacks treat the caller's
 * string as a stream that only grows at its end.
 */
#include "platform/sdl/png_encoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {
namespace {

std::string& Buffer(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Sint64(Buffer(rw).size()); }

// Writes only ever append; a seek may only ask where the end is.
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  const Sint64 end = Sint64(Buffer(rw).size());
  if (whence == RW_SEEK_CUR && offset == 0) return end;
  if (whence == RW_SEEK_END && offset == 0) return end;
  if (whence == RW_SEEK_SET && offset == end) return end;
  // A seek to anywhere but the end fails, since Write could not honour it: it appends whatever the
  // position.
  return SDL_SetError("a PNG in memory is written from start to end");
}

size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // SDL counts in objects here: size 4 and count 10 append 40 bytes and return 10.
  Buffer(rw).append(static_cast<const char*>(data), size * count);
  return count;
}

int Close(SDL_RWops*) { return 0; }

}  // namespace

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
  png.clear();
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  const bool ok = IMG_SavePNG_RW(surface, rw, /*freedst=*/0) == 0;
  // Frees only the stream struct; the bytes stay in the caller's string.
  SDL_FreeRW(rw);
  if (!ok) {
    error = IMG_GetError();
    // A save that fails midway may already have appended part of the file.
    png.clear();
  }
  return ok;
}

}  // namespace platform
