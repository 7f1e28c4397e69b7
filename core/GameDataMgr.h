#pragma once
#include <memory>
#include <string>

#include "core/LanguageData.h"
#include "core/LevelData.h"
#include "core/UnitData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// The data loader: survives scene switches, holds the language id, loads the
// three tables from their asset packages one after another and then enters
// the scene "game".
class GameDataMgr : public engine::Component {
public:
    static GameDataMgr* getInst() { return instance.get(); }

    int languageID() const { return curLanguageId; }
    // Not saved here: the language screen stores "languageID" itself.
    void setLanguageID(int id) { curLanguageId = id; }

    // The text in the current language; "" for an unknown id.
    std::string getLanguageTxt(int id) const;
    // Leaves the label unchanged for an unknown id.
    void setLanguageTxt(engine::Text* label, int id) const;

    bool tablesLoaded() const { return languageData && levelData && unitData; }
    // Why the tables could not be loaded (package and reason); empty while all is well.
    const std::string& loadError() const { return loadError_; }

    std::shared_ptr<LanguageData> languageData;
    std::shared_ptr<LevelData> levelData;
    std::shared_ptr<UnitData> unitData;

protected:
    void awake() override;

private:
    engine::Routine LoadGameData();

    inline static engine::Ref<GameDataMgr> instance;
    int curLanguageId = 1;
    std::string loadError_;
};
