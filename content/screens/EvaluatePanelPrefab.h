#pragma once

namespace engine {
class Resources;
}

// The rating panel's template ("Prefabs/UI/EvaluatePanel"): five stars with
// their lit masks, the hints before and after choosing, the next-time and
// continue buttons, and the comment view.
void registerEvaluatePanelPrefab(engine::Resources& res);
