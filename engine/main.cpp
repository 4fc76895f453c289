// Program entry: one engine, its command loop, then shut-down.
#include "engine/engine.h"

#include <memory>

int main() {
    const auto engine = std::make_unique<zel::Engine>();
    zel::runCommandLoop(*engine);
    return 0;
}
