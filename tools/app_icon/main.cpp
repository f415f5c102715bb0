// Writes the game's icon for the install: app_icon OUT.png [SIZE] draws it SIZE
// pixels square (256 by default); app_icon OUT.svg writes the same drawing as SVG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: app_icon OUT.png [SIZE] | app_icon OUT.svg\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const bool svg = out.extension() == ".svg";
  if (svg && argc == 3) {
    std::fprintf(stderr, "app_icon: an SVG icon has no size in pixels\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "app_icon: size must be 16 to 1024 pixels\n");
    return 2;
  }
  std::string error;
  if (!(svg ? content::art::WriteAppIconSvg(out, error) : content::art::WriteAppIconPng(out, size, error))) {
    std::fprintf(stderr, "app_icon: could not write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
