// Program entry: one engine, its command loop, then shut-down.
#include "engine/engine.h"

int main() {
    auto *engine = new zel::Engine();
    zel::runCommandLoop(*engine);
    delete engine;
    return 0;
}
