// Connects to $DISPLAY the given number of times, one client right after another has left,
// and names every connection the server did not take: the way a test's program meets a server
// that another client has just left.
//   display_probe TRIES
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A connection the server took answers a request; one it dropped fails on the set-up or here.
bool connectOnce(int& error, int& systemError) {
    errno = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    error = xcb_connection_has_error(connection);
    if (error == 0) {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
            &std::free);
        if (!reply)
            error = xcb_connection_has_error(connection);
    }
    systemError = errno;
    xcb_disconnect(connection);
    return error == 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const int tries = argc == 2 ? std::atoi(argv[1]) : 0;
    if (tries <= 0 || display == nullptr) {
        std::fprintf(stderr, "usage: DISPLAY=:N display_probe TRIES\n");
        return 2;
    }
    int refused = 0;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        int error = 0;
        int systemError = 0;
        if (!connectOnce(error, systemError)) {
            ++refused;
            std::fprintf(stderr, "try %d: display %s refused the client (xcb error %d, %s)\n",
                         attempt, display, error, std::strerror(systemError));
        }
    }
    std::printf("display %s: %d of %d clients refused\n", display, refused, tries);
    return refused == 0 ? 0 : 1;
}
