// Writes the game's icon as a PNG, for the install: app_icon OUT.png [SIZE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: app_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "app_icon: size must be 16 to 1024 pixels\n");
    return 2;
  }
  std::string error;
  if (!content::art::WriteAppIconPng(argv[1], size, error)) {
    std::fprintf(stderr, "app_icon: could not write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
