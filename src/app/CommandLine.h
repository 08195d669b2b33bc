#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

/// Walks a command line flag by flag. Values and numbers are checked here, and a bad one
/// gets one message on stderr naming the program and the flag.
class CommandLine {
public:
    CommandLine(const char* program, int argc, char** argv) : m_program(program), m_argc(argc), m_argv(argv) {}

    /// Moves to the next flag; false at the end.
    bool Next() {
        if (++m_i >= m_argc) return false;
        m_flag = m_argv[m_i];
        return true;
    }
    std::string_view flag() const { return m_flag; }

    /// The value after the current flag, or nullptr (with a message) when there is none.
    const char* Value() {
        if (m_i + 1 >= m_argc) {
            Fail(std::string(m_flag) + " needs a value (try --help)");
            return nullptr;
        }
        return m_argv[++m_i];
    }

    /// A number in [min, max] (a whole one when `whole`); false with a message otherwise.
    bool Number(double min, double max, bool whole, double& out) {
        const char* s = Value();
        if (!s) return false;
        std::string text(s);
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        bool ok = !text.empty() && *end == '\0' && v >= min && v <= max &&
                  (!whole || v == static_cast<double>(static_cast<long long>(v)));
        if (!ok) {
            char range[96];
            std::snprintf(range, sizeof range, "%snumber from %.10g to %.10g", whole ? "whole " : "", min, max);
            Fail(std::string(m_flag) + " wants a " + range + ", got '" + text + "'");
            return false;
        }
        out = v;
        return true;
    }

    /// One message for the current flag.
    void Fail(const std::string& message) const {
        std::fprintf(stderr, "%s: %s\n", m_program, message.c_str());
    }
    void Unknown() const { Fail("unknown option '" + std::string(m_flag) + "' (try --help)"); }

private:
    const char* m_program;
    int m_argc;
    char** m_argv;
    int m_i = 0;
    std::string_view m_flag;
};

}  // namespace app
