#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log. Lines go to standard error unless a sink is installed
// (tests install one to read what was logged).
class Log {
public:
    enum class Level { Debug = 0, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void debug(std::string_view line) { write(Level::Debug, line); }
    static void info(std::string_view line) { write(Level::Info, line); }
    static void warn(std::string_view line) { write(Level::Warning, line); }
    static void error(std::string_view line) { write(Level::Error, line); }
    static void write(Level level, std::string_view line);

    static void setMinLevel(Level level);
    static Level minLevel();
    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink setSink(Sink sink);
    static const char* levelName(Level level);

    // Outside text as a log line may carry it: quoted, cut to a short prefix
    // (never inside a UTF-8 sequence), with its full size when cut.
    static std::string quote(std::string_view text, std::size_t maxBytes = 64);
};

} // namespace engine
