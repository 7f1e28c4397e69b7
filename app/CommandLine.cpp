#include "app/CommandLine.h"

#include <cmath>
#include <stdexcept>

namespace {

double positiveNumber(const std::string& flag, const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v) && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(flag + " needs a number of zero or more, not '" + text + "'");
}

} // namespace

const char* CommandLine::usage() {
    return "usage:\n"
           "  beltworks play [--data-dir D] [--seed N] [--demo] [--ads never|instant] [--eu yes|no]\n"
           "                 [--script FILE] [--screenshot FILE --quit-after SECONDS]\n"
           "  beltworks sim  [--data-dir D] [--seed N] [--demo] [--ads never|instant] [--eu yes|no]\n"
           "                 [--seconds S | --frames N] [--script FILE]\n"
           "                 [--dump-ui] [--dump-state]\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") return c;
    if (args[0] == "play") c.mode = Mode::Play;
    else if (args[0] == "sim") c.mode = Mode::Sim;
    else throw std::invalid_argument("unknown command '" + args[0] + "'");

    const bool play = c.mode == Mode::Play;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--data-dir") c.dataDir = value();
        else if (flag == "--seed") c.seed = static_cast<unsigned>(positiveNumber(flag, value()));
        else if (flag == "--demo") c.demo = true;
        else if (flag == "--ads") {
            c.ads = value();
            if (*c.ads != "never" && *c.ads != "instant")
                throw std::invalid_argument("--ads takes never or instant, not '" + *c.ads + "'");
        }
        else if (flag == "--eu") {
            const std::string& answer = value();
            if (answer != "yes" && answer != "no")
                throw std::invalid_argument("--eu takes yes or no, not '" + answer + "'");
            c.eu = answer == "yes";
        }
        else if (play && flag == "--screenshot") c.screenshot = value();
        else if (play && flag == "--quit-after") c.quitAfter = positiveNumber(flag, value());
        else if (!play && flag == "--seconds") c.seconds = positiveNumber(flag, value());
        else if (!play && flag == "--frames") c.frames = static_cast<int>(positiveNumber(flag, value()));
        else if (flag == "--script") c.script = value();
        else if (!play && flag == "--dump-ui") c.dumpUi = true;
        else if (!play && flag == "--dump-state") c.dumpState = true;
        else throw std::invalid_argument("unknown option '" + flag + "' for " + args[0]);
    }
    if (c.seconds && c.frames) throw std::invalid_argument("give --seconds or --frames, not both");
    if (c.screenshot && !c.quitAfter) throw std::invalid_argument("--screenshot needs --quit-after SECONDS");
    return c;
}
