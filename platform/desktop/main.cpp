#include "engine/log.h"

int main() {
  engine::log("Tumblenest");
  return 0;
}
