#pragma once
// The game's icon for desktop menus: three cards standing as peaks on the felt.
#include <filesystem>
#include <string>

namespace content::art {

// Draws the icon at size x size pixels and writes it as a PNG; false (with the
// reason in `error`) when the file cannot be written.
bool WriteAppIconPng(const std::filesystem::path& file, int size, std::string& error);

// The same drawing as a scalable SVG picture, 256 x 256 units; false (with the
// reason in `error`) when the file cannot be written.
bool WriteAppIconSvg(const std::filesystem::path& file, std::string& error);

}  // namespace content::art
