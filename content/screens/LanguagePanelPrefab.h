#pragma once

namespace engine {
class Resources;
}

// The language panel's template ("Prefabs/UI/languagePanelUI"): nine buttons
// "Button0" to "Button8", each with its tick plate "gou" and its name "Text",
// and the close button.
void registerLanguagePanelPrefab(engine::Resources& res);
