// The sandbox alone: the login server and the game server for clients on this machine, until interrupted.

#include <csignal>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "sandbox/server.h"

namespace {

// Linux only, since it reads the /proc link of the running process. canonical resolves symlinks,
// so a linked executable still yields the folder of the real file, whatever the working directory.
std::filesystem::path ExecutableFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

}  // namespace

int main(int argc, char** argv) {
    Vorn::Sandbox::ServerOptions options;
    options.loginPort = 8001;
    // Relative, so it follows the working directory, unlike the content paths below, which follow
    // the executable.
    options.dataDir = "sandbox-data";
    // The ".." is folded away as text: an executable in /opt/vorn/bin gives
    // /opt/vorn/content/sandbox.
    options.contentDir = (ExecutableFolder() / ".." / "content" / "sandbox").lexically_normal().string();
    options.animationTable =
        (ExecutableFolder() / ".." / "content" / "battle" / "animations.txt").lexically_normal().string();

    CLI::App app{"The local login and game server of Vorn."};
    // capture_default_str records the value held at this moment for the help text, so defaults
    // must be set before the options are registered.
    app.add_option("--port", options.loginPort, "Port of the login server; 0 takes a free one")->capture_default_str();
    app.add_option("--game-port", options.gamePort, "Port of the game server; 0 takes a free one")
        ->capture_default_str();
    app.add_option("--address", options.address, "Address to listen on")->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Folder of the accounts' file")->capture_default_str();
    app.add_option("--content", options.contentDir, "Folder of the rules and the starting castle")
        ->capture_default_str();
    app.add_option("--animations", options.animationTable, "The battle's animation table, for the raids' fights")
        ->capture_default_str();
    app.add_option("--token-password", options.tokenPassword,
                   "Password that every client's token must carry; login.json of the content holds the usual one");
    app.add_option(
        "--store-key", options.storeReceiptKey,
        "Key that the desktop store signs its receipts with; shop/store.json of the content holds the usual one");
    // Returns from main here on --help or a bad argument, before any signal is blocked or server
    // built.
    CLI11_PARSE(app, argc, argv);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must precede the server: threads inherit the mask of their creator, and sigwait needs the
    // signals blocked. Unblocked, SIGINT would by default end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        Vorn::Sandbox::Server server(options);
        server.Start();
        // Asks the server for the port, as the option may be 0; endl flushes, so a process reading
        // through a pipe sees the line at once.
        std::cout << "login server on " << options.address << ":" << server.LoginPort() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    return 0;
}
