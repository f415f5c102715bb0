#pragma once
// Automation scripts: one command a line, '#' starts a comment.
//   frames N | click OBJECT | press OBJECT | release | tap X Y | key NAME
//   hold KEY FRAMES | axis NAME VALUE FRAMES | scene NAME | dump FILE
//   screenshot FILE | sleep SECONDS | resize W H | window EVENT
//   drag X1 Y1 X2 Y2 FRAMES | quit
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind {
    Frames, Click, Press, Release, Tap, Key, Hold, Axis, Scene, Dump, Screenshot, Sleep, Resize, Window, Drag, Quit
  };
  Kind kind;
  std::string arg;  // object, key, axis, scene or file name
  float x = 0, y = 0;
  float value = 0;
  int count = 0;
  int line = 0;
  float x2 = 0, y2 = 0;  // where a drag ends
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "file:line: message" when parsing failed
  bool ok() const { return error.empty(); }
};

// isKeyName tells whether a key name is known (checked at parse time).
ParsedScript ParseScript(const std::string& text, const std::string& fileName,
                         bool (*isKeyName)(const std::string&) = nullptr);

// The keys of a key or hold command: one name, or several joined by '+' that go
// down together in the order written ("LeftControl+Z").
std::vector<std::string> ChordKeys(const std::string& arg);

}  // namespace app
