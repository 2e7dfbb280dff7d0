#include <cstdio>

int main() {
  std::puts("engine benchmark: not written yet");
  return 0;
}
