#include <gmock/gmock.h>

#include "engine/core/main_thread.h"

// Every test program starts here. The thread that runs the tests is the main thread of the game.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    Vorn::Engine::MainThread::BindToThisThread();
    return RUN_ALL_TESTS();
}
