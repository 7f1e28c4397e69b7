#pragma once

namespace driver {
class Driver;
}

// What the page's test reads about the running game, through
// Module._beltworks_inspect(query) (a JSON text):
//   "scene"        the active scene's name
//   "state"        the game state, as `sim --dump-state` prints it (null before the play scene)
//   "ui"           the active widgets, as `sim --dump-ui` lists them
//   "widget PATH"  where the widget's centre is on the logical screen (top-left origin)
//   "world X Y"    where a floor point is on the logical screen (top-left origin)
//   "frames"       the game's own time per frame on the main thread (update and
//                  draw calls), in ms, over the frames since the last ask
class PageInspector {
public:
    static void install(driver::Driver& driver);
    static void frameTook(double milliseconds);
};
