#pragma once

namespace engine {
class Resources;
}

// The privacy consent's template ("Prefabs/UI/secretUI"): the question view
// "startUI" (the ask "askbg" with its two messages, the second asking
// "reAskbg") and the data view "dataMgrUI" ("btnbg", "collectMsg"). Each
// button passes its fixed number to the panel.
void registerSecretUIPrefab(engine::Resources& res);
