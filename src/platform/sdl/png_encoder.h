#pragma once
// A PNG of a surface, made in memory, so that it reaches its file in one write
// (or not at all) instead of a file that a full disk leaves cut short.
#include <string>

struct SDL_Surface;

namespace platform {

// False, with `error` saying why, when the surface could not be encoded.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error);

}  // namespace platform
