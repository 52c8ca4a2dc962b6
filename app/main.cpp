// liftshot entry point (placeholder until the frame loop lands).
#include "engine/log/Log.h"
int main() {
    engine::Log::Info("liftshot");
    return 0;
}
