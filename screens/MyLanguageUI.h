#pragma once
#include <map>
#include <string>

#include "uikit/BaseUI.h"

// The language panel: nine buttons, the current one ticked. It is also where
// the first launch picks the device's language, before anything is drawn.
class MyLanguageUI : public BaseUI {
public:
    static constexpr int kLanguageCount = 9;
    static constexpr int kFallbackLanguage = 1; // English
    static constexpr int kCloseText = 34;

    // The one place the language changes: ticks its button, stores it, tells every listener.
    void onClickBtn(int id);
    void updateLanguage(const std::string& str);
    // The language id for a device language name; English when it has none.
    int languageFor(const std::string& deviceLanguage) const;

    std::map<std::string, int> languageNameValue;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void bindButtons();
    void firstStep();
    void stopListening();

    int listening_ = 0;
};
