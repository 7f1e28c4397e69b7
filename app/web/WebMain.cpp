#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Play.h"
#include "engine/backend/sdl/EmojiPainter.h"
#include "engine/backend/sdl/FontMetrics.h"
#include "engine/log/Log.h"

// The page's entry: it runs `beltworks play` with the arguments the page
// gives. main() returns while the game goes on in the browser's loop, so the
// fonts and the emoji painter are kept for the page's lifetime.
int main(int argc, char** argv) {
    CommandLine command;
    try {
        command = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "beltworks: " << e.what() << "\n";
        return 2;
    }
    if (command.mode != CommandLine::Mode::Play) {
        std::cerr << "beltworks: the page runs only `play`\n";
        return 2;
    }
    static engine::FontMetrics metrics;
    static engine::EmojiPainter emoji;
    engine::TextMetrics::install(&metrics);
    engine::GlyphPainter::install(&emoji);
    return runPlay(command);
}
