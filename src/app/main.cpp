#include <cstdio>

int main() {
  std::puts("tripeaks: the game's executable is being built; nothing to start yet.");
  return 0;
}
