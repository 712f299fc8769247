#include <cstdio>

int main() {
  std::puts("brickwave");
  return 0;
}
