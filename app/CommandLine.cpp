/*
 * Turns the words after the program name into a CommandLine, or throws std::invalid_argument with
 * a message for the user. CommandLine::parse picks the mode from the first word, leaves save to
 * parseSave, and reads the play and sim options in one shared loop. Rules about combinations are
 * tested after the loop, so the order of options does not matter. Since any error throws, a caller
 * never sees a half-filled result.
 */
#include "app/CommandLine.h"

#include <stdexcept>

#include "driver/PlayerProfile.h"
#include "engine/math/StrictNumber.h"

namespace {

constexpr double kMostHours = 10000; // over a year of play, far past the game's last line

// Zero passes in spite of the name. Callers that store an integer cast the result, which cuts off
// any fraction.
double positiveNumber(const std::string& flag, const std::string& text) {
    if (auto v = engine::strictNumber(text); v && *v >= 0) return *v;
    throw std::invalid_argument(flag + " needs a number of zero or more, not '" + text + "'");
}

// Expects args[0] to be "save" already. The action is read first because it decides which options
// the loop accepts.
CommandLine parseSave(const std::vector<std::string>& args) {
    CommandLine c;
    c.mode = CommandLine::Mode::Save;
    if (args.size() < 2) throw std::invalid_argument("save needs show, check or edit");
    c.saveAction = args[1];
    if (c.saveAction != "show" && c.saveAction != "check" && c.saveAction != "edit")
        throw std::invalid_argument("save takes show, check or edit, not '" + c.saveAction + "'");
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop's own step then goes past it. In save edit f --set
        // level=12, the flag is at index 3, value() returns index 4 and the loop goes on at 5. arg
        // still refers to the flag, so the error names the right option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        // --set may be repeated and its order is kept, while a second --out replaces the first.
        // For show and check both tests fail, and the option ends in the error at the end of the
        // chain.
        if (c.saveAction == "edit" && arg == "--set") c.sets.push_back(value());
        else if (c.saveAction == "edit" && arg == "--out") c.out = value();
        else if (arg == "--data-dir") c.dataDir = value();
        else if (!arg.starts_with("--") && !c.saveFile) c.saveFile = arg;
        else throw std::invalid_argument("unexpected '" + arg + "' for save " + c.saveAction);
    }
    // Only show can do without a file, since it has the data directory's save to fall back on.
    if (c.saveAction != "show" && !c.saveFile) throw std::invalid_argument("save " + c.saveAction + " needs a FILE");
    if (c.saveAction == "edit" && c.sets.empty()) throw std::invalid_argument("save edit needs at least one --set FIELD=VALUE");
    return c;
}

} // namespace

// The adjacent literals form one string with static storage, so callers must not free it. It is
// written by hand, so an option added to the parser needs its text here as well.
const char* CommandLine::usage() {
    return "usage:\n"
           "  beltworks play [--data-dir D] [--seed N] [--demo] [--ads never|instant|SECONDS] [--eu yes|no]\n"
           "                 [--script FILE] [--screenshot FILE --quit-after SECONDS]\n"
           "  beltworks sim  [--data-dir D] [--seed N] [--demo] [--ads never|instant|SECONDS] [--eu yes|no]\n"
           "                 [--seconds S | --frames N] [--script FILE]\n"
           "                 [--dump-ui] [--dump-state]\n"
           "                 [--autoplay [--player NAME|all] [--seeds N] [--hours H] [--days D] [--report DIR] [--fast]]\n"
           "  beltworks save show [FILE]           the save as JSON (default: the data directory's)\n"
           "  beltworks save check FILE            whether a save is valid, and why not\n"
           "  beltworks save edit FILE --set FIELD=VALUE... [--out FILE2]\n"
           "                 FIELD is an archive field (level, gold, guideIndex, ...) or\n"
           "                 engineDic.ID.FIELD for a line (engineDic.3.earnLv=40)\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Returns the untouched default, whose mode is Help. An empty command line is thus a request
    // for help and not an error.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") return c;
    if (args[0] == "save") return parseSave(args);
    if (args[0] == "play") c.mode = Mode::Play;
    else if (args[0] == "sim") c.mode = Mode::Sim;
    else throw std::invalid_argument("unknown command '" + args[0] + "'");

    // Guards the options that belong to one mode. One used in the wrong mode matches no branch and
    // is refused by name: play --fast gives "unknown option '--fast' for play".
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
            // A delay is kept as text in ads and parsed here only to validate it. The optional is
            // tested before it is dereferenced, as a word such as "never" need not be a number.
            const auto delay = engine::strictNumber(*c.ads);
            if (*c.ads != "never" && *c.ads != "instant" && !(delay && *delay >= 0))
                throw std::invalid_argument("--ads takes never, instant or SECONDS, not '" + *c.ads + "'");
        }
        else if (flag == "--eu") {
            const std::string& answer = value();
            if (answer != "yes" && answer != "no")
                throw std::invalid_argument("--eu takes yes or no, not '" + answer + "'");
            // The field stays empty when the option is not given, so "no" can be told apart from
            // no answer.
            c.eu = answer == "yes";
        }
        else if (play && flag == "--screenshot") c.screenshot = value();
        else if (play && flag == "--quit-after") c.quitAfter = positiveNumber(flag, value());
        else if (!play && flag == "--seconds") c.seconds = positiveNumber(flag, value());
        else if (!play && flag == "--frames") c.frames = static_cast<int>(positiveNumber(flag, value()));
        else if (flag == "--script") c.script = value();
        else if (!play && flag == "--dump-ui") c.dumpUi = true;
        else if (!play && flag == "--dump-state") c.dumpState = true;
        else if (!play && flag == "--autoplay") c.autoplay = true;
        else if (!play && flag == "--hours") {
            c.hours = positiveNumber(flag, value());
            // The limit itself is allowed: 10000 passes and 10001 is refused.
            if (*c.hours > kMostHours)
                throw std::invalid_argument("--hours takes at most " + std::to_string(int(kMostHours)) + " hours of play");
        }
        else if (!play && flag == "--report") c.report = value();
        else if (!play && flag == "--fast") c.fast = true;
        else if (!play && flag == "--player") {
            // Checked here so that a misspelt profile fails before any play begins; "all" is let
            // through separately because it is not looked up as a profile.
            c.player = value();
            if (*c.player != "all" && !driver::PlayerProfile::named(*c.player))
                throw std::invalid_argument("--player takes all or one of " + driver::PlayerProfile::names() + ", not '" +
                                            *c.player + "'");
        }
        else if (!play && flag == "--seeds") c.seeds = static_cast<int>(positiveNumber(flag, value()));
        else if (!play && flag == "--days") c.days = positiveNumber(flag, value());
        else throw std::invalid_argument("unknown option '" + flag + "' for " + args[0]);
    }
    // Each of these sets the length of a sim run, so only one can hold.
    if (c.seconds && c.frames) throw std::invalid_argument("give --seconds or --frames, not both");
    // These options matter only to autoplay, so without it they are refused instead of being
    // silently ignored.
    if ((c.hours || c.report || c.fast || c.player || c.seeds || c.days) && !c.autoplay)
        throw std::invalid_argument("--hours, --days, --report, --fast, --player and --seeds go with --autoplay");
    // --seeds N already stands for the seeds 1 to N, which leaves no place for a single chosen
    // one.
    if (c.seeds && c.seed) throw std::invalid_argument("give --seed or --seeds, not both");
    if (c.autoplay && (c.script || c.seconds || c.frames))
        throw std::invalid_argument("--autoplay plays by itself: no --script, --seconds or --frames");
    // The picture is saved when the play loop ends, and --quit-after sets that moment without
    // anyone closing the window.
    if (c.screenshot && !c.quitAfter) throw std::invalid_argument("--screenshot needs --quit-after SECONDS");
    return c;
}
