#pragma once

#include <string>

#include <sys/types.h>

namespace zanto::monkey {

// An X server of the monkey's own (Xvfb), so that its windows, focus and clipboard neither
// disturb nor are disturbed by the end-to-end tests that share the suite's server. Started
// before the application, ended with this object.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // ":N", or empty when the server could not be started (then error() says why).
    const std::string &name() const { return m_name; }
    const std::string &error() const { return m_error; }

private:
    pid_t m_server = -1;
    std::string m_name;
    std::string m_error;
};

} // namespace zanto::monkey
