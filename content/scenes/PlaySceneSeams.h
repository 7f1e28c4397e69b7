#pragma once

class BeltScroll;
class GameUIMgr;

// Who serves each seam: the named interfaces through which a game folder asks
// one above or beside it. Every binding is in PlaySceneSeams.cpp; a seam that
// nothing serves answers with its safe nothing and is named once in the log.
namespace PlaySceneSeams {

// At launch, before the archive's first read: what the archive manager and
// the game state's creation report to the platform helper.
void bindLaunch();

// The play scene's objects that serve seams; null when a scene lacks one.
struct PlayScene {
    BeltScroll* floor = nullptr;
    GameUIMgr* screens = nullptr;
};

// At play-scene start, once its objects exist. Logs the unserved seams in one line.
void bindPlay(const PlayScene& scene);

} // namespace PlaySceneSeams
