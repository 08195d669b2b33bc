#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

    /// A folder's name: a value that is not empty (an empty one would silently mean "here" or
    /// "nowhere"); nullptr with a message otherwise.
    const char* Folder() {
        const char* s = Value();
        if (s && s[0] == '\0') {
            Fail(std::string(m_flag) + " wants a folder, got ''");
            return nullptr;
        }
        return s;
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

    /// Creates the folder `dir` named by `flag` when it is missing; false with one message when
    /// it cannot be made or something other than a folder has that name.
    static bool MakeFolder(const char* program, const char* flag, const std::string& dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!ec && std::filesystem::is_directory(dir, ec)) return true;
        std::fprintf(stderr, "%s: cannot use %s '%s': %s\n", program, flag, dir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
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
