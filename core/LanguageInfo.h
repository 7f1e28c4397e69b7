#pragma once
#include <string>
#include <vector>

// One text in the nine languages, indexed by language id (0 Chinese,
// 1 English, 2 Japanese, 3 Korean, 4 German, 5 French, 6 Dutch, 7 Arabic, 8 Russian).
struct LanguageInfo {
    static constexpr int languageCount = 9;

    int Id = 0;
    std::vector<std::string> languageLst;
};
